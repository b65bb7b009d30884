#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>

#include "lt/fusion/keyframes.hpp"
#include "lt/fusion/number_format.hpp"
#include "lt/fusion/mask_tools.hpp"
#include "lt/fusion/media_tools.hpp"
#include "lt/fusion/merge_tools.hpp"
#include "lt/fusion/node_expansion.hpp"
#include "lt/fusion/scene.hpp"
#include "lt/fusion/shape_tools.hpp"
#include "lt/fusion/text_plus.hpp"
#include "lt/fusion/tool_text.hpp"
#include "lt/fusion/transform_tools.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::fusion {
namespace {

tl::unexpected<FusionSceneError> not_ported(std::string description) {
  return tl::unexpected<FusionSceneError>(NotPorted{std::move(description)});
}

bool is_true(const Json& object, const char* name) {
  const auto it = object.find(name);
  return it != object.end() && *it == Json(true);
}

SceneResult source_tools(const Json& object, const std::string& kind, const std::string& base,
                         const FusionCompileSettings& settings, const SceneContext& context) {
  if (kind == "text") return context.emitters.text_plus(object, base, settings, context.warnings);
  if (kind == "null") {
    const std::string name = base + "Null";
    return FusionSceneOutput{write_background_tool(name, settings), name};
  }
  if (kind == "media") {
    const auto media = object.find("media");
    const auto science = object.find("color_science");
    const auto loader = write_loader_tool(
        media == object.end() || media->is_null() ? nullptr : &*media, base + "Loader", base + "Gamut",
        science != object.end() && science->is_string() ? std::optional<std::string>(science->get<std::string>())
                                                        : std::nullopt);
    if (!loader) return context.emitters.text_plus(object, base, settings, context.warnings);
    return FusionSceneOutput{loader->text + "\n", loader->output};
  }
  if (kind == "video") {
    if (auto media_in = write_media_in_tool(object, base, settings.clip_duration)) return std::move(*media_in);
    return context.emitters.text_plus(object, base, settings, context.warnings);
  }
  if (kind == "shape") {
    return context.emitters.shape_tools(object, base + "Shape", base + "Render", settings, context.warnings);
  }
  return not_ported("_scene_object_tools for kind " + units::quoted_text(kind));
}

// An adjustment's graph applied to the composite below it, limited to its region, strength and span.
std::string adjustment_tools(const Json& object, const std::string& prefix, const std::string& n, int64_t gate_start,
                             std::optional<int64_t> gate_end, const FusionCompileSettings& settings,
                             std::string& composite, const SceneContext& context) {
  const std::string before = composite;
  std::string current = before;
  std::string text;
  if (const Json* graph = find_member(object, "node_graph"); graph != nullptr && !graph->is_null()) {
    ChainResult chain = expand_node_chain(*graph, before, fmt::format("Obj{}{}Adj", prefix, n), "image",
                                          settings.frame_width, settings.frame_height, &context.warnings);
    if (!chain.text.empty()) {
      text += chain.text;
      current = chain.output;
    }
  }
  if (current == before) return text;
  double strength = 1.0;
  if (const Json* keys = find_member(object, "blend_keyframes"); keys != nullptr && keys->is_array() && !keys->empty()) {
    const Json* value = find_member(keys->front(), "value");
    if (value != nullptr && value->is_number()) strength = value->get<double>();
  }
  const Json* region = find_member(object, "region");
  if ((region != nullptr && region->is_object()) || strength < 0.999999999) {
    const std::string name = fmt::format("{}AdjustmentRegion{}", prefix, n);
    text += write_effect_mask(name, before, current, region != nullptr && region->is_object() ? region : nullptr,
                              strength);
    current = name;
  }
  if (gate_start > 0 || (gate_end && *gate_end < settings.clip_duration)) {
    const std::string name = fmt::format("{}AdjustmentGate{}", prefix, n);
    text += write_adjustment_gate(name, before, current, gate_start, gate_end, settings.clip_duration);
    current = name;
  }
  composite = current;
  return text;
}

std::optional<std::pair<int64_t, int64_t>> read_source_frame(const Json& object) {
  const Json* frame = find_member(object, "source_frame");
  if (frame == nullptr || !frame->is_array() || frame->size() < 2) return std::nullopt;
  const auto side = [](const Json& value) -> std::optional<int64_t> {
    if (!value.is_number_integer()) return std::nullopt;
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(kMaxFrameSide)) return std::nullopt;
    const auto v = value.get<int64_t>();
    // Beyond the compile's frame limit a nested frame would ask Fusion for an image no frame may have.
    return v >= 1 && v <= kMaxFrameSide ? std::optional(v) : std::nullopt;
  };
  const auto width = side((*frame)[0]);
  const auto height = side((*frame)[1]);
  if (!width || !height) return std::nullopt;
  return std::pair{*width, *height};
}

// A group's children built as a scope of their own, framed and cropped as the group asks.
SceneResult group_tools(const Json& object, const std::string& base, const FusionCompileSettings& settings,
                        const SceneContext& context) {
  const Json* transition = find_member(object, "transition");
  if (transition != nullptr && transition->is_object()) return not_ported("transition groups");
  const Json* children = find_member(object, "children");
  const auto frame = read_source_frame(object);
  FusionCompileSettings child = settings;
  if (frame) {
    child.frame_width = frame->first;
    child.frame_height = frame->second;
  }
  auto nested = build_fusion_scene(children != nullptr && children->is_array() ? *children : Json::array(), child,
                                   base + "g", context);
  if (!nested) return nested;
  std::string text = nested->text;
  std::string output = nested->output;
  if (frame) {
    const std::string from = "UseFrameFormatSettings = Input { Value = 1, }";
    const std::string to = "UseFrameFormatSettings = Input { Value = 0, }";
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  }
  if (const Json* crop = find_member(object, "crop_to_frame"); crop != nullptr && *crop == Json(true)) {
    const std::string name = base + "Crop";
    text += write_fusion_tool(
        name, "Crop",
        {{"Input", connect_input_to_output(output)},
         {"XOffset", InputValue(0.0)},
         {"YOffset", InputValue(0.0)},
         {"XSize", ExpressionBinding{base + "gBackground.Width", InputValue(RawValue{std::to_string(settings.frame_width)})}},
         {"YSize",
          ExpressionBinding{base + "gBackground.Height", InputValue(RawValue{std::to_string(settings.frame_height)})}}});
    output = name;
  }
  if (frame) {
    text += write_background_tool(base + "ParentFrame", settings);
    text += write_fusion_tool(base + "SourceFrame", "Merge",
                              {{"Background", connect_input_to_output(base + "ParentFrame")},
                               {"Foreground", connect_input_to_output(output)},
                               {"PerformDepthMerge", InputValue(0.0)}});
    output = base + "SourceFrame";
  }
  return FusionSceneOutput{text, output};
}

const Json* first_present(const Json& object, const char* mask_member, const char* matte_member) {
  const Json* value = find_member(object, mask_member);
  return value != nullptr ? value : find_member(object, matte_member);
}

struct MaskTools {
  std::string text;
  std::optional<PendingEffectMask> pending;
};

// The mask rendered alone, as a BitmapMask that limits the merge of the layer below.
tl::expected<MaskTools, FusionSceneError> mask_tools(const Json& object, const std::string& n,
                                                     const std::string& output, const std::string& prefix,
                                                     const std::string& last_layer, const std::string&,
                                                     int64_t gate_start, std::optional<int64_t> gate_end,
                                                     const FusionCompileSettings& settings,
                                                     const SceneContext& context) {
  if (const Json* targets = find_member(object, "mask_targets"); targets != nullptr && !targets->is_null())
    return tl::unexpected<FusionSceneError>(NotPorted{"a mask with explicit targets (_gated_matte_for_target)"});
  MaskTools out;
  const std::string mask_background = fmt::format("{}MaskBG{}", prefix, n);
  out.text += write_background_tool(mask_background, settings);
  Json copy = object;
  copy.erase("apply_mode");
  copy.erase("merge_operator");
  auto merge = write_merge_tool(copy, n, output, mask_background, prefix, context.warnings);
  out.text += merge.text;
  std::string image = merge.name;
  const std::string matte = fmt::format("{}Matte{}", prefix, n);
  const Json* channel_member = first_present(object, "mask_channel", "matte_channel");
  const std::string channel =
      channel_member != nullptr && channel_member->is_string() ? channel_member->get<std::string>() : "Alpha";
  const Json* invert_member = first_present(object, "mask_invert", "matte_invert");
  const bool invert = invert_member != nullptr && *invert_member == Json(true);
  const Json* soft_member = first_present(object, "mask_soft_edge", "matte_soft_edge");
  const double soft = soft_member != nullptr && soft_member->is_number() ? soft_member->get<double>() : 0.0;
  const int64_t end = gate_end.value_or(settings.clip_duration);
  if (auto spans = read_mask_ranges(object, gate_start, end)) {
    if (spans->empty()) return out;
    const bool whole = std::any_of(spans->begin(), spans->end(),
                                   [&](const auto& span) { return span.first <= gate_start && span.second >= end; });
    if (!whole) {
      auto blend = write_blend_input(fmt::format("{}MaskRange{}", prefix, n), image, mask_background, *spans,
                                     settings.clip_duration, invert, settings.frame_width, settings.frame_height);
      out.text += blend.text;
      image = blend.output;
    }
  }
  out.text += "\t\t" + matte + " = BitmapMask {\n\t\t\tInputs = {\n";
  append_fusion_input(out.text, "Image", connect_input_to_output(image), 4);
  append_fusion_input(out.text, "Channel", InputValue(FuIdValue{channel}), 4);
  if (soft != 0.0) out.text += "\t\t\t\tSoftEdge = Input { Value = " + plain_decimal_text(soft) + ", },\n";
  if (invert) out.text += "\t\t\t\tInvert = Input { Value = 1, },\n";
  out.text += "\t\t\t},\n\t\t\tViewInfo = OperatorInfo { Pos = { 55, 140 } },\n\t\t},\n";
  out.pending = PendingEffectMask{last_layer, matte};
  return out;
}

}  // namespace

SceneResult SceneEmitters::text_plus(const Json& object, const std::string& base,
                                     const FusionCompileSettings& settings, FusionWarnings& warnings) const {
  return write_text_plus(object, base, settings.frame_width, settings.frame_height, warnings);
}

SceneResult SceneEmitters::shape_tools(const Json& object, const std::string& shape_name,
                                       const std::string& render_name, const FusionCompileSettings& settings,
                                       FusionWarnings& warnings) const {
  const Json* shape = find_member(object, "shape");
  auto tools = compile_shape_tools(shape != nullptr ? *shape : Json(), settings.frame_width, settings.frame_height,
                                   shape_name, render_name, object, warnings);
  if (tools) tools->text += "\n";
  return tools;
}

SceneResult SceneEmitters::node_chain(const Json& object, const std::string& input, const std::string& base,
                                      const FusionCompileSettings& settings, FusionWarnings& warnings) const {
  const Json* graph = find_member(object, "node_graph");
  ChainResult chain = expand_node_chain(graph != nullptr ? *graph : Json(), input, base, "image", settings.frame_width,
                                        settings.frame_height, &warnings);
  return FusionSceneOutput{std::move(chain.text), std::move(chain.output)};
}

const SceneEmitters& default_scene_emitters() {
  static const SceneEmitters emitters;
  return emitters;
}

SceneResult build_fusion_scene(const Json& objects, const FusionCompileSettings& settings, const std::string& prefix,
                               const SceneContext& context) {
  if (!objects.is_array() || objects.empty()) return tl::unexpected<FusionSceneError>(EmptyScene{});
  FusionSceneOutput scene;
  const std::string background = prefix + "Background";
  scene.text = write_background_tool(background, settings);
  scene.output = background;
  std::unordered_map<std::string, size_t> object_index;
  for (size_t i = 0; i < objects.size(); ++i) {
    const auto id = objects[i].is_object() ? objects[i].find("id") : objects[i].end();
    if (objects[i].is_object() && id != objects[i].end() && id->is_string())
      object_index.emplace(id->get<std::string>(), i);
  }
  std::optional<std::string> last_layer;
  std::vector<PendingEffectMask> pending;
  for (size_t i = 0; i < objects.size(); ++i) {
    const Json& object = objects[i];
    if (!object.is_object()) continue;
    const std::string n = fmt::format("{}", i + 1);
    const std::string base = "Obj" + prefix + n;
    if (!object.contains("_gate_start")) {
      return not_ported("an unprepared object (prepare::prepare_scene_objects was skipped)");
    }
    const int64_t gate_start = json_whole_member(object, "_gate_start").value_or(0);
    const std::optional<int64_t> gate_end = json_whole_member(object, "_gate_end");
    const auto kind_member = object.find("kind");
    const std::string kind =
        kind_member != object.end() && kind_member->is_string() ? kind_member->get<std::string>() : "text";
    const bool gated = gate_start > 0 || (gate_end && *gate_end < settings.clip_duration);
    if (kind == "adjustment") {
      scene.text += adjustment_tools(object, prefix, n, gate_start, gate_end, settings, scene.output, context);
      continue;
    }
    auto source = kind == "group" ? group_tools(object, base, settings, context)
                                  : source_tools(object, kind, base, settings, context);
    if (!source) return tl::unexpected(source.error());
    scene.text += source->text;
    std::string output = source->output;
    if (const auto graph = object.find("node_graph"); graph != object.end() && !graph->is_null()) {
      if (!graph->is_object()) {
        return tl::unexpected<FusionSceneError>(
            SceneRefusal{fmt::format("the effect graph of object {} is not a JSON object", n)});
      }
      auto chain = context.emitters.node_chain(object, output, base, settings, context.warnings);
      if (!chain) return tl::unexpected(chain.error());
      scene.text += chain->text;
      output = chain->output;
    }
    if (auto copies = write_copy_tools(object, base, output)) {
      scene.text += copies->text;
      output = copies->output;
    }
    const std::string xform = fmt::format("Obj{}{}Xform", prefix, n);
    scene.text += write_transform_keys(xform, output, object);
    output = xform;
    auto parents = write_parent_chain(objects, object_index, i, prefix, output, context.warnings);
    scene.text += parents.text;
    output = parents.output;
    if (kind == "null") continue;
    if (gated) {
      const std::string gate = prefix + "Gate" + n;
      scene.text += write_gate_tool(gate, background, output, gate_start, gate_end, settings.clip_duration);
      output = gate;
    }
    if (is_true(object, "is_mask") || is_true(object, "use_as_matte")) {
      if (!last_layer) continue;
      auto mask = mask_tools(object, n, output, prefix, *last_layer, background, gate_start, gate_end, settings,
                             context);
      if (!mask) return tl::unexpected(mask.error());
      scene.text += mask->text;
      if (mask->pending) pending.push_back(*mask->pending);
      continue;
    }
    auto merge = write_merge_tool(object, n, output, scene.output, prefix, context.warnings);
    scene.text += merge.text;
    scene.output = merge.name;
    last_layer = merge.name;
  }
  scene.text = insert_effect_masks(std::move(scene.text), pending);
  return scene;
}

SceneResult build_scene_with_object(const Json& objects, const Json& extra, const FusionCompileSettings& settings,
                                    const std::string& prefix, const SceneContext& context) {
  Json list = objects.is_array() ? objects : Json::array();
  list.push_back(extra);
  return build_fusion_scene(list, settings, prefix, context);
}

}  // namespace lt::fusion
