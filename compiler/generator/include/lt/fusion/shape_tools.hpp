#pragma once
// Shape objects as Fusion shape tools: the primitive (rectangle, ellipse, polygon, star, path) with its
// geometry, fill colour and alpha; repeaters and effects; the render; the outline chain of the stroke
// (expand, dashes, trims) merged over the fill; soft edges. Also the pieces the chain is built from.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "lt/fusion/scene.hpp"
#include "lt/fusion/tool_text.hpp"
#include "lt/units/json.hpp"

namespace lt::fusion {

// `shape` is the object's "shape" member; the output is the tool standing for the shape.
[[nodiscard]] SceneResult compile_shape_tools(const Json& shape, int64_t frame_width, int64_t frame_height,
                                              const std::string& shape_name, const std::string& render_name,
                                              const Json& object, FusionWarnings& warnings);

// Geometry of one primitive tool: inputs appended to `inputs`, splines of keyed ones to `modifiers`.
struct ShapeGeometryContext {
  std::string kind;
  std::vector<std::string> keyable_ids;
  const Json& object;
  std::string tool;
  std::vector<std::string>& modifiers;
  std::vector<std::string>& inputs;
  const Json& params;
};
void write_shape_geometry_input(ShapeGeometryContext& context, const std::string& id, const std::string& fallback);

// Nominal width and height of a shape (its params), for placing gradient end points.
[[nodiscard]] std::pair<double, double> shape_extent(const Json& shape);
[[nodiscard]] std::string write_polyline_point(const Json& point, const std::string& indent, double aspect);
[[nodiscard]] std::string write_polyline_value(const Json& points, bool closed, const std::string& indent,
                                               double aspect);
// None when a key has no numeric frame or no value, or there are no keys.
[[nodiscard]] std::optional<std::string> write_path_keyframes_spline(const std::string& name, const Json& keys,
                                                                     size_t contour, double aspect);
[[nodiscard]] std::string write_shape_merge(const std::string& name, const std::vector<std::string>& tools);

// One colour channel: a number text, or the spline that keys it.
struct ChannelSpline {
  std::string name;
};
using ChannelValue = std::variant<std::string, ChannelSpline>;
[[nodiscard]] std::vector<ChannelValue> shape_colour_values(const std::string& tool, const std::vector<double>& colour,
                                                            const Json* keys,
                                                            const std::optional<std::string>& science,
                                                            std::string& splines);
[[nodiscard]] std::string write_fill_channel_input(const std::string& input, const ChannelValue& value);
[[nodiscard]] InputBinding stroke_channel_binding(const ChannelValue& value);

struct StrokeStyle {
  bool has_dash = false;
  int64_t dash_count = 0;
  double dash_fraction = 0.0;
  std::optional<InputBinding> trim_position;
  std::optional<InputBinding> trim_length;
  std::optional<int64_t> cap;
  bool trim_keyed = false;
};
[[nodiscard]] std::optional<int64_t> join_style_code(std::string_view corners);
[[nodiscard]] StrokeStyle read_stroke_style(const Json& stroke, const Json& object, const std::string& tool,
                                            std::string& splines);
// The four sOutline tools that hold the trim window (empty text without a trim).
[[nodiscard]] std::string write_trim_controls(const std::string& base, const StrokeStyle& style);
[[nodiscard]] std::vector<FusionInput> dash_segment_inputs(int64_t index, int64_t count, double fraction,
                                                           const std::optional<std::string>& base,
                                                           const std::string& width_input, const std::string& width,
                                                           const std::optional<std::string>& width_expression);
[[nodiscard]] std::string write_outline_style_inputs(std::optional<int64_t> join, std::optional<int64_t> cap,
                                                     const std::vector<FusionInput>& more);

// The gradient of a paint composited into the rendered shape `shape_tool`; none when the paint is not
// a linear or radial gradient with stops. w, h: the shape's extent; a: the frame aspect.
[[nodiscard]] std::optional<std::string> write_shape_gradient(const Json& gradient, const std::string& shape_tool,
                                                              const std::string& bg, const std::string& mix, double w,
                                                              double h, double a, int64_t frame_width,
                                                              int64_t frame_height, int64_t x0, int64_t y0, int64_t x1,
                                                              int64_t y1, FusionWarnings* warnings = nullptr);
// The eased value of the member's key list at a frame, or `fallback` without usable keys.
[[nodiscard]] double sample_eased_keys(const Json& object, const std::string& member, double frame, double fallback);

// A "background" shape: one Background tool named `shape_name`, solid or a gradient.
[[nodiscard]] SceneResult write_background_shape(const Json& fill, const Json& object, int64_t frame_width,
                                                 int64_t frame_height, const std::string& shape_name,
                                                 const std::vector<ChannelValue>& channels, const std::string& side);

// A Blur of `input` when the paint has a soft edge (or keys one); the tool that now carries the image.
[[nodiscard]] std::string write_shape_soft_edge(const std::string& input, const std::string& blur, const Json& paint,
                                                const Json& object, const std::string& keys_member,
                                                std::string& tools);
// The repeat, grid, jitter and expand modifiers of the object's `effects`; the chain's last tool.
[[nodiscard]] std::string write_shape_repeaters(const Json& object, const std::string& shape_name, std::string& tools);

}  // namespace lt::fusion
