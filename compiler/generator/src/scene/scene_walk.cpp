#include <fmt/format.h>

#include <unordered_map>

#include "lt/fusion/keyframes.hpp"
#include "lt/fusion/media_tools.hpp"
#include "lt/fusion/merge_tools.hpp"
#include "lt/fusion/scene.hpp"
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

}  // namespace

SceneResult SceneEmitters::text_plus(const Json&, const std::string&, const FusionCompileSettings&,
                                     FusionWarnings&) const {
  return not_ported("Text+ tools of text objects");
}

SceneResult SceneEmitters::shape_tools(const Json&, const std::string&, const std::string&,
                                       const FusionCompileSettings&, FusionWarnings&) const {
  return not_ported("shape tools of shape objects");
}

SceneResult SceneEmitters::node_chain(const Json& object, const std::string& input, const std::string&,
                                      FusionWarnings& warnings) const {
  const auto id = object.find("id");
  warnings.push_back(fmt::format(
      "the effects of {} are not written to Fusion",
      id != object.end() && id->is_string() ? units::quoted_text(id->get<std::string>()) : std::string("an object")));
  return FusionSceneOutput{"", input};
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
    if (kind == "adjustment") return not_ported("adjustment objects");
    if (kind == "group") return not_ported("group objects");
    auto source = source_tools(object, kind, base, settings, context);
    if (!source) return tl::unexpected(source.error());
    scene.text += source->text;
    std::string output = source->output;
    if (const auto graph = object.find("node_graph"); graph != object.end() && !graph->is_null()) {
      if (!graph->is_object()) {
        return tl::unexpected<FusionSceneError>(
            SceneRefusal{fmt::format("the effect graph of object {} is not a JSON object", n)});
      }
      auto chain = context.emitters.node_chain(object, output, base, context.warnings);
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
    if (gate_start > 0 || (gate_end && *gate_end < settings.clip_duration)) {
      const std::string gate = prefix + "Gate" + n;
      scene.text += write_gate_tool(gate, background, output, gate_start, gate_end, settings.clip_duration);
      output = gate;
    }
    if (is_true(object, "is_mask") || is_true(object, "use_as_matte")) return not_ported("masks and mattes");
    auto merge = write_merge_tool(object, n, output, scene.output, prefix, context.warnings);
    scene.text += merge.text;
    scene.output = merge.name;
  }
  return scene;
}

SceneResult build_scene_with_object(const Json& objects, const Json& extra, const FusionCompileSettings& settings,
                                    const std::string& prefix, const SceneContext& context) {
  Json list = objects.is_array() ? objects : Json::array();
  list.push_back(extra);
  return build_fusion_scene(list, settings, prefix, context);
}

}  // namespace lt::fusion
