#include "lt/units/text_keys/text_origin.hpp"

#include "lt/units/design/number_values.hpp"

namespace lt::units {
namespace {

// The text block when the object is text with a measured box and a block of positive size.
std::optional<DesignVec2> measured_text_block(const ObjectDesignValues& values) {
  if (!values.is_text() || !values.has_box || !values.text_block_size) return std::nullopt;
  const DesignVec2 block = *values.text_block_size;
  if (!(block.x > 0) || !(block.y > 0)) return std::nullopt;
  return block;
}

double origin_px(const OriginLength& length, double extent) {
  return length.unit == OriginUnit::Percent ? extent * length.value / 100 : length.value;
}

double without_minus_zero(double v) { return v == 0 ? 0.0 : v; }

}  // namespace

DesignResult<Anchor> text_transform_origin_to_anchor(const ParsedOrigin& origin, const ObjectDesignValues& values) {
  if (const auto block = measured_text_block(values)) {
    const auto [bw, bh] = values.box_size;
    const DesignVec2 offset = *values.text_offset;
    const double x = origin_px(origin.x, bw);
    const double y = origin_px(origin.y, bh);
    const double ax = (offset.x - bw * 0.5 + x) / (block->x * 0.5);
    const double ay = -(offset.y - bh * 0.5 + y) / (block->y * 0.5);
    return Anchor{without_minus_zero(ax), without_minus_zero(ay)};
  }
  OriginBox box;
  if (values.has_box) box = OriginBoxSize{values.box_size.x, values.box_size.y};
  return origin_to_anchor(origin, box);
}

std::optional<std::string> text_anchor_to_transform_origin(const Anchor& anchor, const ObjectDesignValues& values) {
  const auto block = measured_text_block(values);
  const auto [bw, bh] = values.box_size;
  if (!block || !(bw > 0) || !(bh > 0)) return std::nullopt;
  const DesignVec2 offset = *values.text_offset;
  const double px = anchor.x * block->x * 0.5 - (offset.x - bw * 0.5);
  const double py = -anchor.y * block->y * 0.5 - (offset.y - bh * 0.5);
  return percent_text(px / bw * 100) + " " + percent_text(py / bh * 100);
}

}  // namespace lt::units
