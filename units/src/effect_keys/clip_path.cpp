#include "lt/units/effect_keys/clip_path.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>

#include "lt/units/effect_keys/effect_value_readers.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::units {
namespace {

namespace rc = refusal_codes;
using Tokens = std::span<const std::string_view>;

constexpr std::string_view kExample = "inset(10px 20px round 12px)";
constexpr std::string_view kPolygonExample = "polygon(50% 0, 100% 100%, 0 100%)";

Json shape_forms() { return Json{{"forms", Json::array({"inset()", "circle()", "ellipse()", "polygon()"})}}; }

DesignRefusal clip_refusal(std::string why, Json valid = shape_forms(), std::string_view code = rc::bad_value) {
  return {code, std::move(why), std::move(valid), kExample};
}

Json form_of(std::string_view form) { return Json{{"form", std::string{form}}}; }

std::ptrdiff_t find_word(Tokens tokens, std::string_view word) {
  const auto found = std::find(tokens.begin(), tokens.end(), word);
  return found == tokens.end() ? -1 : found - tokens.begin();
}

DesignResult<ClipShape> parse_inset(Tokens tokens, double width, double height) {
  const auto offsets_refusal = [] {
    return refused(clip_refusal("clipPath: inset() takes one to four offsets",
                                form_of("inset(top [right [bottom [left]]] [round R])")));
  };
  if (tokens.empty()) return offsets_refusal();
  const std::ptrdiff_t round_at = find_word(tokens, "round");
  const std::size_t offset_count = round_at < 0 ? tokens.size() : static_cast<std::size_t>(round_at);
  if (offset_count < 1 || offset_count > 4) return offsets_refusal();
  if (round_at >= 0 && tokens.size() - offset_count > 2) {
    return refused(clip_refusal("clipPath: one corner radius only (four radii are not supported)",
                                form_of("inset(10px round 12px)")));
  }
  // CSS order: one token for all sides, two for vertical then horizontal, three top, sides, bottom.
  constexpr std::array<std::array<std::size_t, 4>, 4> kSideToken{
      {{0, 0, 0, 0}, {0, 1, 0, 1}, {0, 1, 2, 1}, {0, 1, 2, 3}}};
  std::array<double, 4> sides{};  // top, right, bottom, left
  for (std::size_t side = 0; side < 4; ++side) {
    const double reference = side % 2 == 0 ? height : width;
    auto read = read_length_part(tokens[kSideToken[offset_count - 1][side]], reference, "clipPath inset");
    if (!read) return refused(std::move(read.error()));
    sides[side] = *read;
  }
  double radius = 0;
  if (round_at >= 0 && tokens.size() - offset_count == 2) {
    auto read = read_length_part(tokens[offset_count + 1], std::min(width, height), "clipPath round");
    if (!read) return refused(std::move(read.error()));
    radius = *read;
  }
  const double inner_width = width - sides[3] - sides[1];
  const double inner_height = height - sides[0] - sides[2];
  if (!(inner_width > 0 && inner_height > 0)) {
    return refused(clip_refusal(fmt::format("clipPath: the inset leaves nothing ({}px by {}px)",
                                            sentence_number_text(inner_width), sentence_number_text(inner_height)),
                                Json{{"box", Json::array({width, height})}}, rc::out_of_range));
  }
  return ClipShape{ClipShapeKind::Inset, sides[3], sides[0], inner_width, inner_height, radius, {}};
}

DesignResult<ClipShape> parse_ellipse(Tokens tokens, double width, double height, bool circle) {
  double cx = width / 2;
  double cy = height / 2;
  const std::ptrdiff_t at = find_word(tokens, "at");
  Tokens radii = tokens;
  if (at >= 0) {
    radii = tokens.first(static_cast<std::size_t>(at));
    const Tokens centre = tokens.subspan(static_cast<std::size_t>(at) + 1);
    if (centre.size() == 2) {
      auto x = read_length_part(centre[0], width, "clipPath at");
      if (!x) return refused(std::move(x.error()));
      auto y = read_length_part(centre[1], height, "clipPath at");
      if (!y) return refused(std::move(y.error()));
      cx = *x;
      cy = *y;
    } else if (!centre.empty()) {
      return refused(clip_refusal("clipPath: `at` takes two positions", form_of("circle(100px at 50% 50%)")));
    }
  }
  double rx = 0;
  double ry = 0;
  if (circle) {
    if (radii.size() > 1) return refused(clip_refusal("clipPath: circle() takes one radius", form_of("circle(100px)")));
    if (radii.empty()) {
      rx = std::min({cx, width - cx, cy, height - cy});
    } else {
      auto read = read_length_part(radii[0], std::sqrt((width * width + height * height) / 2), "clipPath circle");
      if (!read) return refused(std::move(read.error()));
      rx = *read;
    }
    ry = rx;
  } else {
    if (radii.size() == 1 || radii.size() > 2) {
      return refused(clip_refusal("clipPath: ellipse() takes two radii", form_of("ellipse(200px 100px)")));
    }
    if (radii.empty()) {
      rx = std::min(cx, width - cx);
      ry = std::min(cy, height - cy);
    } else {
      auto x = read_length_part(radii[0], width, "clipPath ellipse");
      if (!x) return refused(std::move(x.error()));
      auto y = read_length_part(radii[1], height, "clipPath ellipse");
      if (!y) return refused(std::move(y.error()));
      rx = *x;
      ry = *y;
    }
  }
  if (!(rx > 0 && ry > 0)) {
    return refused(clip_refusal("clipPath: the radius must be above 0", Json::object(), rc::out_of_range));
  }
  return ClipShape{ClipShapeKind::Ellipse, cx - rx, cy - ry, 2 * rx, 2 * ry, 0, {}};
}

DesignResult<ClipShape> parse_polygon(Tokens all, double width, double height) {
  std::vector<std::string_view> tokens;
  for (const std::string_view token : all) {
    const std::string lower = ascii_lower(token);
    if (lower != "nonzero" && lower != "evenodd") tokens.push_back(token);
  }
  if (tokens.size() < 6 || tokens.size() % 2 != 0) {
    return refused(DesignRefusal{rc::bad_value, "clipPath: polygon() needs at least three points as x y pairs",
                                 form_of(kPolygonExample), kPolygonExample});
  }
  ClipShape shape{ClipShapeKind::Polygon, 0, 0, 0, 0, 0, {}};
  for (std::size_t i = 0; i < tokens.size(); i += 2) {
    auto x = read_length_part(tokens[i], width, "clipPath polygon");
    if (!x) return refused(std::move(x.error()));
    auto y = read_length_part(tokens[i + 1], height, "clipPath polygon");
    if (!y) return refused(std::move(y.error()));
    shape.points.emplace_back(*x, *y);
  }
  const auto [min_x, max_x] = std::minmax_element(shape.points.begin(), shape.points.end(),
                                                  [](const auto& a, const auto& b) { return a.first < b.first; });
  const auto [min_y, max_y] = std::minmax_element(shape.points.begin(), shape.points.end(),
                                                  [](const auto& a, const auto& b) { return a.second < b.second; });
  shape.x = min_x->first;
  shape.y = min_y->second;
  shape.width = max_x->first - min_x->first;
  shape.height = max_y->second - min_y->second;
  return shape;
}

DesignResult<ClipShape> parse_named_shape(std::string_view name, Tokens tokens, double width, double height) {
  if (name == "inset") return parse_inset(tokens, width, height);
  if (name == "circle" || name == "ellipse") return parse_ellipse(tokens, width, height, name == "circle");
  if (name == "polygon") return parse_polygon(tokens, width, height);
  return refused(clip_refusal(fmt::format("clipPath: {}() is not a basic shape this build knows", name)));
}

bool shape_is_finite(const ClipShape& shape) {
  const auto finite = [](double v) { return std::isfinite(v); };
  return finite(shape.x) && finite(shape.y) && finite(shape.width) && finite(shape.height) && finite(shape.radius) &&
         std::all_of(shape.points.begin(), shape.points.end(),
                     [&](const auto& point) { return finite(point.first) && finite(point.second); });
}

}  // namespace

DesignResult<ClipShape> parse_clip_path(const Json& value, double box_width, double box_height) {
  if (!value.is_string()) {
    return refused(clip_refusal(fmt::format("clipPath: expected a CSS basic shape, got {}", compact_json_text(value))));
  }
  const std::string_view text = trim_white_space(value.get_ref<const std::string&>());
  const std::size_t open = text.find('(');
  if (open == std::string_view::npos) {
    return refused(clip_refusal(fmt::format("clipPath: {} is not a basic shape", quoted_text(text))));
  }
  const std::string name = ascii_lower(trim_white_space(text.substr(0, open)));
  // The whole text is trimmed, so its end is the end of the rest too.
  const std::string_view rest = text.substr(open + 1);
  if (!rest.ends_with(')')) {
    return refused(clip_refusal(fmt::format("clipPath: {} is missing its )", quoted_text(text)), Json::object()));
  }
  const std::vector<std::string_view> tokens = split_value_parts(rest.substr(0, rest.size() - 1));
  if (name == "path") {
    return refused(DesignRefusal{
        rc::unsupported,
        "clipPath: path() is not supported here; make a path object with object.path and send mask: its id",
        shape_forms(), kPolygonExample});
  }
  auto shape = parse_named_shape(name, tokens, box_width, box_height);
  // Each length is finite, but sides, diameters and spans add them up.
  if (shape && !shape_is_finite(*shape)) return refused(too_large_refusal("clipPath", value, Json(kExample)));
  return shape;
}

}  // namespace lt::units
