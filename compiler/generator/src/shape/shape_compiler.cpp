// One shape object as Fusion tools: side tools (splines, carriers), the primitive, repeaters and
// effects, the render, the deferred fill opacity, soft edges and the outline chain of the stroke.
#include <fmt/format.h>

#include <cctype>

#include "lt/fusion/merge_tools.hpp"
#include "lt/fusion/node_expansion.hpp"
#include "lt/fusion/node_params.hpp"
#include "lt/fusion/number_format.hpp"
#include "lt/fusion/shape_tools.hpp"
#include "lt/fusion/splines.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::fusion {
namespace {

const Json kEmpty = Json::object();

const Json& object_member(const Json& object, const char* name) {
  const Json* member = find_member(object, name);
  return member != nullptr && member->is_object() ? *member : kEmpty;
}

double number_or(const Json& object, const char* name, double fallback) {
  const Json* member = find_member(object, name);
  return member != nullptr && member->is_number() ? member->get<double>() : fallback;
}

std::string text_or(const Json& object, const char* name, const char* fallback) {
  const Json* member = find_member(object, name);
  return member != nullptr && member->is_string() ? member->get<std::string>() : fallback;
}

// A key list with at least `least` keys, else null.
const Json* key_list(const Json& object, const char* name, size_t least) {
  const Json* member = find_member(object, name);
  return member != nullptr && member->is_array() && member->size() >= least ? member : nullptr;
}

// A numeric member as its value text (a text or other kind gives `fallback`).
std::string value_text_or(const Json& object, const char* name, const char* fallback) {
  const Json* member = find_member(object, name);
  return member != nullptr && (member->is_number() || member->is_boolean()) ? format_fusion_value(*member) : fallback;
}

std::vector<double> read_colour(const Json& paint, double missing) {
  const Json* list = find_member(paint, "color");
  if (list == nullptr || !list->is_array() || list->size() < 3) return {missing, missing, missing};
  std::vector<double> out;
  for (size_t i = 0; i < 3; ++i) out.push_back((*list)[i].is_number() ? (*list)[i].get<double>() : missing);
  return out;
}

tl::unexpected<FusionSceneError> refuse(std::string text) {
  return tl::unexpected<FusionSceneError>(NotPorted{std::move(text)});
}

struct KindRow {
  const char* kind;
  const char* tool;
  std::vector<const char*> keyable;
};
const KindRow* kind_row(const std::string& kind) {
  static const std::vector<KindRow> kRows = {
      {"rectangle", "sRectangle", {"shape_width", "shape_height", "shape_corner"}},
      {"line", "sRectangle", {"shape_width", "shape_height", "shape_corner"}},
      {"ellipse", "sEllipse", {"shape_width", "shape_height"}},
      {"ngon", "sNGon", {"shape_width", "shape_height", "shape_sides"}},
      {"star", "sStar", {"shape_width", "shape_height", "shape_sides", "shape_depth"}},
      {"path", "sPolygon", {}},
  };
  for (const KindRow& row : kRows) {
    if (kind == row.kind) return &row;
  }
  return nullptr;
}

struct Block {
  std::string type;
  std::vector<std::string> geometry;  // input lines without line feeds
  std::string angle;
  std::string solid;  // Solid (and BorderWidth) lines
  std::string colour;
  std::string alpha;
};

std::string write_block(const std::string& name, const Block& block, const std::string& extra_inputs) {
  std::string out = "\t\t" + name + " = " + block.type + " {\n\t\t\tInputs = {\n" + extra_inputs;
  for (const std::string& line : block.geometry) out += line + "\n";
  out += "\t\t\t\tAngle = Input { Value = " + block.angle + ", },\n";
  out += block.solid + block.colour + block.alpha;
  out += "\t\t\t},\n\t\t\tViewInfo = OperatorInfo { Pos = { 110, 100 } },\n\t\t},\n";
  return out;
}

std::string polyline_input_from_value(const std::string& polyline) {
  return "\t\t\t\tPolyline = Input {\n\t\t\t\t\tValue = " + polyline + ",\n\t\t\t\t},";
}

std::string colour_inputs(const std::vector<ChannelValue>& channels) {
  static constexpr const char* kNames[] = {"Red", "Green", "Blue"};
  std::string out;
  for (size_t c = 0; c < 3; ++c) out += write_fill_channel_input(kNames[c], channels[c]);
  return out;
}

// Several contours: one polygon each, joined left to right by Xor booleans; the last is `shape_name`.
std::optional<std::string> write_contours(const std::string& shape_name, const Json& contours, const Json* path_keys,
                                          const std::vector<ChannelValue>& fill, const std::string& alpha_text,
                                          double aspect) {
  std::string out;
  const size_t n = contours.size();
  for (size_t i = 1; i <= n; ++i) {
    const std::string name = fmt::format("{}Contour{}", shape_name, i);
    const Json& contour = contours[i - 1];
    std::string polyline;
    if (path_keys != nullptr) {
      auto spline = write_path_keyframes_spline(name + "Polyline", *path_keys, i - 1, aspect);
      if (!spline) return std::nullopt;
      out += *spline;
      polyline = connect_input_to_value("Polyline", name + "Polyline");
    } else {
      const Json* points = find_member(contour, "points");
      const Json* closed = find_member(contour, "closed");
      polyline = polyline_input_from_value(write_polyline_value(points != nullptr ? *points : Json(),
                                                                closed == nullptr || *closed != Json(false),
                                                                "\t\t\t\t\t", aspect));
    }
    out += "\t\t" + name + " = sPolygon {\n\t\t\tInputs = {\n" + polyline + "\n" +
           "\t\t\t\tSolid = Input { Value = 1, },\n" + colour_inputs(fill) + "\t\t\t\tAlpha = Input { Value = 1, },\n" +
           fmt::format("\t\t\t}},\n\t\t\tViewInfo = OperatorInfo {{ Pos = {{ {}, 100 }} }},\n\t\t}},\n", 80 * (i - 1));
  }
  std::string source = shape_name + "Contour1";
  for (size_t j = 1; j < n; ++j) {
    const std::string name = j == n - 1 ? shape_name : fmt::format("{}Boolean{}", shape_name, j);
    out += "\t\t" + name + " = sBoolean {\n\t\t\tInputs = {\n" +
           "\t\t\t\tOperation = Input { Value = FuID { \"Xor\" }, },\n" +
           "\t\t\t\tStyleMode = Input { Value = FuID { \"Replace\" }, },\n" +
           fmt::format("\t\t\t\tInput1 = Input {{ SourceOp = {}, Source = \"Output\", }},\n", quote_fusion_text(source)) +
           fmt::format("\t\t\t\tInput2 = Input {{ SourceOp = {}, Source = \"Output\", }},\n",
                       quote_fusion_text(fmt::format("{}Contour{}", shape_name, j + 1))) +
           colour_inputs(fill) + "\t\t\t\tAlpha = Input { Value = " + alpha_text + ", },\n" +
           fmt::format("\t\t\t}},\n\t\t\tViewInfo = OperatorInfo {{ Pos = {{ {}, 100 }} }},\n\t\t}},\n", 80 * (j + n));
    source = name;
  }
  return out;
}

struct Stroke {
  double width = 0.0;
  std::string width_text = "0.0";
  double opacity = 1.0;
  std::string opacity_text = "1.0";
  std::optional<std::string> expression;  // drives the width (a carrier of its keys)
  std::vector<ChannelValue> channels;
  const Json* opacity_keys = nullptr;
  std::optional<int64_t> join;
};

std::string guarded_width(const Stroke& stroke) {
  const std::string term = stroke.expression ? "(" + *stroke.expression + ")" : stroke.width_text;
  return "iif(WriteLength > 0, " + term + ", 0)";
}

InputBinding width_binding(const Stroke& stroke, const StrokeStyle& style, const std::string& cap_text) {
  if (style.trim_keyed && cap_text != "butt")
    return ExpressionBinding{guarded_width(stroke), InputValue(RawValue{stroke.width_text})};
  if (stroke.expression) return ExpressionBinding{*stroke.expression, InputValue(RawValue{stroke.width_text})};
  return InputValue(RawValue{stroke.width_text});
}

// The outline of a closed shape's stroke, coloured by an sBoolean named "{shape}Stroke".
std::string write_outline_chain(const std::string& shape_name, const std::string& source, const Json& shape_stroke,
                                const Json& object, const Stroke& stroke, std::string& side) {
  const std::string outline = shape_name + "Outline";
  const StrokeStyle style = read_stroke_style(shape_stroke, object, outline, side);
  const std::string cap_text = text_or(shape_stroke, "cap", "");
  std::string out;
  std::string input = source;
  std::string align = text_or(shape_stroke, "align", "center");
  for (char& c : align) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (align == "inside" || align == "outside") {
    const bool inside = align == "inside";
    const double amount = inside ? -stroke.width : stroke.width;
    InputBinding binding = InputValue(amount);
    if (stroke.expression)
      binding = ExpressionBinding{(inside ? "-(" : "(") + *stroke.expression + ")", InputValue(amount)};
    std::vector<FusionInput> inputs = {{"Amount", binding}};
    if (stroke.join) inputs.push_back({"JoinStyle", InputValue(RawValue{std::to_string(*stroke.join)})});
    inputs.push_back({"Input", connect_input_to_output(input)});
    ToolExtras extras;
    extras.position = std::pair{InputValue(250.0), InputValue(40.0)};
    out += write_fusion_tool(shape_name + "Expand", "sExpand", inputs, extras);
    input = shape_name + "Expand";
  }
  ToolExtras at_outline;
  at_outline.position = std::pair{InputValue(330.0), InputValue(40.0)};
  const auto style_inputs = [&](std::vector<FusionInput>& inputs) {
    if (stroke.join) inputs.push_back({"JoinStyle", InputValue(RawValue{std::to_string(*stroke.join)})});
    if (style.cap) inputs.push_back({"CapStyle", InputValue(RawValue{std::to_string(*style.cap)})});
    inputs.push_back({"Input", connect_input_to_output(input)});
  };
  if (style.has_dash) {
    const std::string trim = shape_name + "Trim";
    out += write_trim_controls(trim, style);
    std::vector<std::string> pieces;
    for (int64_t i = 0; i < style.dash_count; ++i) {
      auto inputs = dash_segment_inputs(i, style.dash_count, style.dash_fraction,
                                        style.trim_position ? std::optional<std::string>(trim) : std::nullopt,
                                        "Thickness", stroke.width_text, stroke.expression);
      style_inputs(inputs);
      pieces.push_back(fmt::format("{}Dash{}", shape_name, i));
      out += write_fusion_tool(pieces.back(), "sOutline", inputs, at_outline);
    }
    out += write_shape_merge(outline, pieces);
  } else {
    std::vector<FusionInput> inputs = {
        {"Thickness", width_binding(stroke, style, cap_text)},
        {"WritePosition", style.trim_position.value_or(InputValue(0.5))},
        {"WriteLength", style.trim_length.value_or(InputValue(1.0))}};
    style_inputs(inputs);
    out += write_fusion_tool(outline, "sOutline", inputs, at_outline);
  }
  ToolExtras at_boolean;
  at_boolean.position = std::pair{InputValue(330.0), InputValue(100.0)};
  out += write_fusion_tool(
      shape_name + "Stroke", "sBoolean",
      {{"Operation", InputValue(FuIdValue{"Union"})},
       {"Input1", connect_input_to_output(outline)},
       {"Red", stroke_channel_binding(stroke.channels[0])},
       {"Green", stroke_channel_binding(stroke.channels[1])},
       {"Blue", stroke_channel_binding(stroke.channels[2])},
       {"Alpha", InputValue(RawValue{stroke.opacity_keys != nullptr ? std::string("1") : stroke.opacity_text})}},
      at_boolean);
  return out;
}

// An open path drawn as a border by its own polygon, with the stroke's trims and dashes.
std::string write_border_primitive(const std::string& shape_name, Block block, const Json& shape_stroke,
                                   const Json& object, const Stroke& stroke, std::string& side) {
  const StrokeStyle style = read_stroke_style(shape_stroke, object, shape_name, side);
  const std::string cap_text = text_or(shape_stroke, "cap", "");
  const std::string border_line =
      stroke.expression ? write_fusion_input("BorderWidth",
                                             ExpressionBinding{*stroke.expression,
                                                               InputValue(RawValue{format_fusion_number(stroke.width)})},
                                             4)
                        : "\t\t\t\tBorderWidth = Input { Value = " + format_fusion_number(stroke.width) + ", },\n";
  if (style.has_dash) {
    const std::string trim = shape_name + "Trim";
    std::string out = write_trim_controls(trim, style);
    block.solid = "\t\t\t\tSolid = Input { Value = 0, },\n";
    std::vector<std::string> pieces;
    for (int64_t i = 0; i < style.dash_count; ++i) {
      const auto inputs = dash_segment_inputs(i, style.dash_count, style.dash_fraction,
                                              style.trim_position ? std::optional<std::string>(trim) : std::nullopt,
                                              "BorderWidth", format_fusion_number(stroke.width), stroke.expression);
      pieces.push_back(fmt::format("{}Dash{}", shape_name, i));
      out += write_block(pieces.back(), block, write_outline_style_inputs(stroke.join, style.cap, inputs));
    }
    return out + write_shape_merge(shape_name, pieces);
  }
  std::vector<FusionInput> trims;
  if (style.trim_position) {
    trims.push_back({"WritePosition", *style.trim_position});
    trims.push_back({"WriteLength", *style.trim_length});
  }
  block.solid = "\t\t\t\tSolid = Input { Value = 0, },\n" + border_line;
  if (style.trim_keyed && cap_text != "butt") {
    block.solid = "\t\t\t\tSolid = Input { Value = 0, },\n" +
                  write_fusion_input("BorderWidth",
                                     ExpressionBinding{guarded_width(stroke),
                                                       InputValue(RawValue{format_fusion_number(stroke.width)})},
                                     4);
  }
  return write_block(shape_name, block, write_outline_style_inputs(stroke.join, style.cap, trims));
}

}  // namespace

SceneResult compile_shape_tools(const Json& shape, int64_t frame_width, int64_t frame_height,
                                const std::string& shape_name, const std::string& render_name, const Json& object,
                                FusionWarnings& warnings) {
  const std::string kind = text_or(shape, "kind", "rectangle");
  const Json& params = object_member(shape, "params");
  const Json& fill = object_member(shape, "fill");
  const Json& shape_stroke = object_member(shape, "stroke");
  const Json* science_member = find_member(object, "color_science");
  const std::optional<std::string> science =
      science_member != nullptr && science_member->is_string() ? std::optional(science_member->get<std::string>())
                                                               : std::nullopt;
  std::string side;
  std::vector<ChannelValue> fill_channels = shape_colour_values(
      shape_name + "Fill", read_colour(fill, 1.0), find_member(object, "fill_color_keyframes"), science, side);
  if (kind == "background")
    return write_background_shape(fill, object, frame_width, frame_height, shape_name, fill_channels, side);
  const KindRow* row = kind_row(kind);
  if (row == nullptr) return refuse("geometry for shape kind " + units::quoted_text(kind));
  const double fill_opacity = number_or(fill, "opacity", 1.0);
  const Json* fill_opacity_keys = key_list(object, "fill_opacity_keyframes", 2);

  Stroke stroke;
  stroke.width = number_or(shape_stroke, "width", 0.0);
  stroke.width_text = value_text_or(shape_stroke, "width", "0.0");
  stroke.opacity = number_or(shape_stroke, "opacity", 1.0);
  stroke.opacity_text = value_text_or(shape_stroke, "opacity", "1.0");
  stroke.opacity_keys = key_list(object, "stroke_opacity_keyframes", 2);
  stroke.join = join_style_code(text_or(shape_stroke, "corners", ""));
  const bool stroked = stroke.width > 0;
  if (const Json* width_keys = key_list(object, "stroke_width_keyframes", 2); stroked && width_keys != nullptr) {
    const std::string carrier = shape_name + "Width";
    const ParamInputResult thickness =
        write_node_param_input(carrier, "width", 1.0, stroke.width, Json{{"width", *width_keys}}, side);
    ToolExtras extras;
    extras.position = std::pair{InputValue(250.0), InputValue(200.0)};
    const InputBinding binding =
        std::holds_alternative<ParamSpline>(thickness)
            ? connect_input_to_source(std::get<ParamSpline>(thickness).name, "Value")
            : InputBinding(InputValue(RawValue{std::get<ParamValueText>(thickness).text}));
    side += write_fusion_tool(carrier, "sOutline", {{"Thickness", binding}}, extras);
    stroke.expression = carrier + ".Thickness";
  }
  stroke.channels = shape_colour_values(shape_name + "Stroke", read_colour(shape_stroke, 0.0),
                                        find_member(object, "stroke_color_keyframes"), science, side);

  const Json* closed = find_member(params, "closed");
  const bool open_border = kind == "path" && stroked && closed != nullptr && *closed == Json(false);
  const bool deferred = stroked && !open_border && (fill_opacity < 1 || fill_opacity_keys != nullptr);
  double alpha = fill_opacity;
  const Json* alpha_keys = fill_opacity_keys;
  if (open_border && fill_opacity <= 0) {
    fill_channels = stroke.channels;
    alpha = stroke.opacity;
    alpha_keys = stroke.opacity_keys;
  } else if (deferred) {
    alpha = 1.0;
    alpha_keys = nullptr;
  }
  std::string alpha_line = "\t\t\t\tAlpha = Input { Value = " + format_fusion_number(alpha) + ", },\n";
  if (alpha_keys != nullptr) {
    const ParamInputResult keyed = write_node_param_input(shape_name, "alpha", 1.0, alpha, Json{{"alpha", *alpha_keys}},
                                                          side, &warnings);
    alpha_line = write_spline_input("Alpha", keyed, "\t\t\t\t");
  }
  const double aspect = frame_height == 0 ? 1.0 : static_cast<double>(frame_width) / static_cast<double>(frame_height);
  const auto extent = shape_extent(shape);

  // The primitive.
  std::string primitive;
  const Json* contours = find_member(params, "contours");
  const Json* path_keys = key_list(object, "path_keyframes", 1);
  std::optional<std::string> contour_text;
  if (kind == "path" && contours != nullptr && contours->is_array() && contours->size() >= 2)
    contour_text = write_contours(shape_name, *contours, path_keys, fill_channels, format_fusion_number(alpha), aspect);
  if (contour_text) {
    primitive = *contour_text;
  } else {
    std::vector<std::string> modifiers;
    Block block;
    block.type = row->tool;
    ShapeGeometryContext geometry{kind, {row->keyable.begin(), row->keyable.end()}, object, shape_name, modifiers,
                                  block.geometry, params};
    const std::string radius = format_fusion_float(2 * number_or(params, "radius", 0.25));
    if (kind == "rectangle" || kind == "line") {
      write_shape_geometry_input(geometry, "shape_width", "0.4");
      write_shape_geometry_input(geometry, "shape_height", "0.25");
      write_shape_geometry_input(geometry, "shape_corner", "0");
    } else if (kind == "ellipse") {
      write_shape_geometry_input(geometry, "shape_width", "0.3");
      write_shape_geometry_input(geometry, "shape_height", "0.3");
    } else if (kind == "ngon" || kind == "star") {
      write_shape_geometry_input(geometry, "shape_width", radius);
      write_shape_geometry_input(geometry, "shape_height", radius);
      write_shape_geometry_input(geometry, "shape_sides", "5");
      if (kind == "star") write_shape_geometry_input(geometry, "shape_depth", "0.37");
    } else if (path_keys != nullptr) {
      auto spline = write_path_keyframes_spline(shape_name + "Polyline", *path_keys, 0, aspect);
      if (!spline) return refuse("path_keyframes has no valid keys");
      modifiers.push_back(*spline);
      block.geometry.push_back(connect_input_to_value("Polyline", shape_name + "Polyline"));
    } else {
      const Json* points = find_member(params, "points");
      block.geometry.push_back(polyline_input_from_value(write_polyline_value(
          points != nullptr ? *points : Json(), closed == nullptr || *closed != Json(false), "\t\t\t\t\t", aspect)));
    }
    block.angle = value_text_or(params, "angle", "0");
    block.solid = "\t\t\t\tSolid = Input { Value = 1, },\n";
    block.colour = colour_inputs(fill_channels);
    block.alpha = alpha_line;
    for (const std::string& text : modifiers) primitive += text;
    primitive += open_border ? write_border_primitive(shape_name, block, shape_stroke, object, stroke, side)
                             : write_block(shape_name, block, "");
  }

  // The chain.
  std::string chain;
  std::string end = write_shape_repeaters(object, shape_name, chain);
  if (const Json* graph = find_member(object, "node_graph"); graph != nullptr && !graph->is_null()) {
    ChainResult effects = expand_node_chain(*graph, end, shape_name, "shape", frame_width, frame_height, &warnings);
    chain += effects.text;
    end = effects.output;
  }
  const std::string geometry_end = end;
  chain += write_shape_render(render_name, end, 220, frame_width, frame_height);
  end = render_name;
  if (deferred) {
    const auto duration = json_whole_member(object, "duration_frames");
    FusionCompileSettings frame;
    frame.clip_duration = duration ? *duration : 90;
    frame.frame_width = frame_width;
    frame.frame_height = frame_height;
    chain += write_background_tool(render_name + "FadeBG", frame);
    InputBinding blend = InputValue(fill_opacity);
    if (fill_opacity_keys != nullptr) {
      const ParamInputResult keyed = write_node_param_input(render_name + "Fade", "blend", 1.0, fill_opacity,
                                                            Json{{"blend", *fill_opacity_keys}}, chain, &warnings);
      if (const auto* spline = std::get_if<ParamSpline>(&keyed)) blend = connect_input_to_source(spline->name, "Value");
    }
    ToolExtras extras;
    extras.position = std::pair{InputValue(250.0), InputValue(220.0)};
    chain += write_fusion_tool(render_name + "Fade", "Merge",
                               {{"Blend", blend},
                                {"Background", connect_input_to_output(render_name + "FadeBG")},
                                {"Foreground", connect_input_to_output(render_name)},
                                {"PerformDepthMerge", InputValue(0.0)}},
                               extras);
    end = render_name + "Fade";
  }
  const Json& gradient_owner = open_border && fill_opacity <= 0 ? shape_stroke : fill;
  if (const Json* gradient = find_member(gradient_owner, "gradient"); gradient != nullptr && !gradient->is_null()) {
    const Json* keys = find_member(*gradient, "param_keyframes");
    if (keys != nullptr && !keys->is_null()) return refuse("an animated gradient (gradient_needs_engine)");
    if (auto tools = write_shape_gradient(*gradient, end, shape_name + "GradBG", shape_name + "GradMix", extent.first,
                                          extent.second, aspect, frame_width, frame_height, 220, 180, 330, 100,
                                          &warnings)) {
      chain += *tools;
      end = shape_name + "GradMix";
    }
  }
  end = write_shape_soft_edge(end, render_name + "FillSoft", fill, object, "fill_soft_edge_keyframes", chain);
  if (!stroked || open_border) return FusionSceneOutput{side + primitive + chain, end};

  chain += write_outline_chain(shape_name, geometry_end, shape_stroke, object, stroke, side);
  const std::string stroke_render = render_name + "Stroke";
  chain += write_shape_render(stroke_render, shape_name + "Stroke", 440, frame_width, frame_height);
  std::string stroke_end = stroke_render;
  if (const Json* gradient = find_member(shape_stroke, "gradient"); gradient != nullptr && !gradient->is_null()) {
    const Json* keys = find_member(*gradient, "param_keyframes");
    if (keys != nullptr && !keys->is_null())
      warnings.push_back(fmt::format("the keys of the stroke gradient of {} are not carried to Fusion", shape_name));
    if (auto tools = write_shape_gradient(*gradient, stroke_end, shape_name + "StrokeGradBG",
                                          shape_name + "StrokeGradMix", extent.first, extent.second, aspect,
                                          frame_width, frame_height, 440, 260, 500, 180, &warnings)) {
      chain += *tools;
      stroke_end = shape_name + "StrokeGradMix";
    }
  }
  stroke_end =
      write_shape_soft_edge(stroke_end, stroke_render + "Soft", shape_stroke, object, "stroke_soft_edge_keyframes", chain);
  std::vector<FusionInput> merge = {{"Background", connect_input_to_output(end)},
                                    {"Foreground", connect_input_to_output(stroke_end)},
                                    {"PerformDepthMerge", InputValue(0.0)}};
  if (stroke.opacity_keys != nullptr) {
    std::string splines;
    const ParamInputResult keyed = write_node_param_input(shape_name + "Merge", "blend", 1.0, stroke.opacity,
                                                          Json{{"blend", *stroke.opacity_keys}}, splines, &warnings);
    chain += splines;
    merge.push_back({"Blend", std::holds_alternative<ParamSpline>(keyed)
                                  ? connect_input_to_source(std::get<ParamSpline>(keyed).name, "Value")
                                  : InputBinding(InputValue(stroke.opacity))});
  }
  ToolExtras extras;
  extras.position = std::pair{InputValue(550.0), InputValue(100.0)};
  chain += write_fusion_tool(shape_name + "Merge", "Merge", merge, extras);
  return FusionSceneOutput{side + primitive + chain, shape_name + "Merge"};
}

}  // namespace lt::fusion
