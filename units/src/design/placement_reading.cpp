#include "lt/units/design/placement_reading.hpp"

#include <cmath>

#include "lt/units/design/colour_values.hpp"
#include "lt/units/design/origin_values.hpp"
#include "lt/units/design/placement_geometry.hpp"
#include "lt/units/text_keys/text_key_reading.hpp"
#include "lt/units/text_keys/text_origin.hpp"

namespace lt::units {
namespace {

std::string transform_origin_text(const ObjectDesignValues& values) {
  const Anchor anchor{values.anchor.x, values.anchor.y};
  if (auto text = text_anchor_to_transform_origin(anchor, values)) return *std::move(text);
  double ax = anchor.x;
  double ay = anchor.y;
  const auto [w, h] = values.box_size;
  // A content box's anchor is stored from its anchor base; the origin is shown from its content centre.
  if (values.content_box && values.has_box && w > 0 && h > 0) {
    ax = ax - 2 * (values.content_centre.x - values.anchor_base.x) / w;
    ay = ay + 2 * (values.content_centre.y - values.anchor_base.y) / h;
  }
  return anchor_to_origin_text({ax, ay});
}

void put_colour(Json& object, const char* name, const std::optional<Json>& stored) {
  if (!stored) return;
  if (const auto colour = read_stored_colour(*stored)) object[name] = colour_to_css(*colour);
}

}  // namespace

Json read_placement_keys(const ObjectDesignValues& values) {
  Json keys = Json::object();
  const auto [w, h] = values.box_size;
  const double sx = values.size * values.scaleX;
  const double sy = values.size * values.scaleY;
  if (values.has_box) {
    if (!values.xy_note) {
      const DesignVec2 xy = design_xy(values).value_or(DesignVec2{});
      keys["x"] = six_decimal(xy.x);
      keys["y"] = six_decimal(xy.y);
    }
    keys["width"] = six_decimal(values.content_box ? std::fabs(sx) * w : w);
    keys["height"] = six_decimal(values.content_box ? std::fabs(sy) * h : h);
    if (values.content_box) {
      keys["naturalWidth"] = six_decimal(w);
      keys["naturalHeight"] = six_decimal(h);
    }
  }
  keys["rotate"] = six_decimal(-values.rotation);
  keys["scale"] = std::fabs(sx - sy) < 1e-12 ? six_decimal(sx) : Json::array({six_decimal(sx), six_decimal(sy)});
  keys["opacity"] = six_decimal(values.opacity);
  keys["transformOrigin"] = transform_origin_text(values);
  // Text keys follow transformOrigin; one already present keeps its place.
  const Json text_keys = read_text_keys(values);
  for (const auto& [name, value] : text_keys.items()) keys[name] = value;
  put_colour(keys, "fill", values.fill_colour);
  put_colour(keys, "stroke", values.stroke_colour);
  return keys;
}

Json placement_values_reply(const ObjectDesignValues& values) {
  Json reply = Json::object();
  reply["system"] = "design/1";
  reply["space"] =
      "px, origin at the frame's top-left, y down; rotate in degrees clockwise; opacity 0-1; colour as "
      "displayed (sRGB hex)";
  Json frame = Json::object();
  frame["width"] = values.frame_size.x;
  frame["height"] = values.frame_size.y;
  frame["fps"] = values.fps;
  reply["frame"] = std::move(frame);
  reply["box"] = values.box_label;
  if (values.relative_id) reply["relativeTo"] = *values.relative_id;
  reply["values"] = read_placement_keys(values);
  return reply;
}

}  // namespace lt::units
