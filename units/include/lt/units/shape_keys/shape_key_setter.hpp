#pragma once
// Setting one of the fourteen shape design keys: the key, its JSON value and the object's shape
// values at the frame go in; the ordered stored writes, the effects the object must carry first and
// extra reply members come out, or a refusal. Nothing is written here: the command applies it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/shape_keys/design_write.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

// An object's shape values at one frame, assembled by the command layer from its shape entries.
struct ShapeDesignValues {
  std::optional<double> outline_length;        // px of the drawn outline, when measured
  std::optional<std::array<double, 3>> trim;   // start, end, offset of a trim effect already present
  std::string kind;                            // rectangle, ellipse, ngon, star, path, line; empty: not a shape
  std::string fill_paint = "solid";
  std::string stroke_paint = "none";
  std::string cap = "butt";
  std::string corners = "sharp";
  std::string align = "centered";
  std::string line = "solid";
  std::optional<Json> fill_gradient;
  std::optional<Json> stroke_gradient;
  double frame_width = 1920;
  double frame_height = 1080;
  double box_width = 0;
  double box_height = 0;
  double corner_radius = 0;
  double count = 5;
  double inner_radius = 0.37;
  double soft_edge = 0;     // fraction of the frame width
  double stroke_width = 0;  // fraction of the frame width
  double dash_length = 0.02;
  double dash_gap = 0.012;
  bool stroked = true;
};

struct ShapeKeyWrites {
  std::vector<DesignWrite> writes;           // in the order to apply
  std::vector<std::string> effects_to_add;   // only ever "trim"
  Json reply = Json::object();               // clamped, softEdge, deprecated, dashEffective, trimOrigin
};

[[nodiscard]] ShapeDesignValues default_shape_design_values();

// `key` is a shape key code (see shape_key_kind).
[[nodiscard]] DesignResult<ShapeKeyWrites> set_shape_key(std::uint8_t key, const Json& value,
                                                         const ShapeDesignValues& values);

// "shape.fill.paint" (param "fill") or "shape.stroke.paint" (any other) = "solid" when that paint
// is not solid yet; nothing otherwise.
[[nodiscard]] std::optional<DesignWrite> solid_paint_write(std::string_view param, const ShapeDesignValues& values);

// Refusal builders shared by the shape keys.
[[nodiscard]] DesignRefusal not_settable_refusal(std::string_view key, std::string_view message, const Json& example);
// "<key>: <value> is outside <low>..<high>", valid {range: [low, high]} as texts.
[[nodiscard]] DesignRefusal shape_out_of_range(std::string_view key, std::string_view value, std::string_view low,
                                               std::string_view high, const Json& example);
// The shorter side of the box, or needs-box when it is not a positive finite number.
[[nodiscard]] DesignResult<double> shape_short_side(double width, double height, std::string_view key);

// The trim start text of a shape kind, shared by the setter's reply and the read-back.
[[nodiscard]] std::string_view trim_origin_text(std::string_view kind);

}  // namespace lt::units
