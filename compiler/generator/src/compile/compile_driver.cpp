#include <fmt/format.h>

#include "lt/fusion/colour_science.hpp"
#include "lt/fusion/compile_fusion.hpp"
#include "lt/fusion/node_layout.hpp"
#include "lt/fusion/object_preparation.hpp"
#include "lt/fusion/scene.hpp"

namespace lt::fusion {
namespace {

bool is_name_start(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool is_name_char(char c) { return is_name_start(c) || (c >= '0' && c <= '9'); }
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool is_tool_line_rest(const std::string& text, size_t at) {
  if (text.compare(at, 3, " = ") != 0) return false;
  at += 3;
  const size_t type_start = at;
  while (at < text.size() && is_name_char(text[at])) ++at;
  return at > type_start && text.compare(at, 2, " {") == 0;
}

}  // namespace

std::string write_media_out(const std::string& tools, const std::string& output_tool) {
  return fmt::format(
      "{{\n\tTools = ordered() {{\n{}\t\tMediaOut1 = MediaOut {{\n\t\t\tInputs = {{\n"
      "\t\t\t\tIndex = Input {{ Value = 0, }},\n\t\t\t\tInput = Input {{\n\t\t\t\t\tSourceOp = \"{}\",\n"
      "\t\t\t\t\tSource = \"Output\",\n\t\t\t\t}},\n\t\t\t}},\n\t\t}}\n\t}},\n\tActiveTool = \"MediaOut1\",\n"
      "\tPrefs = {{\n\t\tComp = {{\n\t\t\tFrameFormat = {{\n\t\t\t\tDepthFull = 3,\n\t\t\t\tDepthPreview = 3,\n"
      "\t\t\t\tDepthInteractive = 3,\n\t\t\t}},\n\t\t}}\n\t}}\n}}\n",
      tools, output_tool);
}

std::string clear_frame_format_settings(const std::string& text) {
  static const std::string word = "UseFrameFormatSettings";
  std::string out = text;
  size_t at = 0;
  while ((at = out.find(word, at)) != std::string::npos) {
    at += word.size();
    const size_t value = out.find("Value", at);
    if (value == std::string::npos || out.find('\n', at) < value) continue;
    size_t p = value + 5;
    while (p < out.size() && (out[p] == ' ' || out[p] == '\t')) ++p;
    if (p < out.size() && out[p] == '=') {
      ++p;
      while (p < out.size() && (out[p] == ' ' || out[p] == '\t')) ++p;
    }
    if (p < out.size() && out[p] == '1') out[p] = '0';
    at = p;
  }
  return out;
}

std::vector<std::string> find_unusable_tool_names(const std::string& text) {
  std::vector<std::string> names;
  size_t at = 0;
  while ((at = text.find("\n\t\t", at)) != std::string::npos) {
    const size_t start = at + 3;
    at = start;
    if (start >= text.size() || text[start] == '\t') continue;
    size_t end = start;
    while (end < text.size() && !is_space(text[end])) ++end;
    if (end == start || !is_tool_line_rest(text, end)) continue;
    const std::string name = text.substr(start, end - start);
    bool usable = is_name_start(name[0]);
    for (const char c : name) usable = usable && is_name_char(c);
    if (!usable) names.push_back(name);
  }
  return names;
}

tl::expected<FusionCompileOutput, FusionSceneError> drive_fusion_compile(const Json& objects,
                                                                         const FusionCompileSettings& settings,
                                                                         const SceneEmitters& emitters) {
  FusionCompileOutput output;
  Json list = objects;
  if (settings.colour_target) {
    const auto science = colour_science_from_name(*settings.colour_target);
    if (science && *science != ColourScience::Scene709) convert_scene_space(list, *science);
  }
  Json prepared = prepare_scene_objects(list, 0, settings.trim_start, output.warnings);
  if (settings.color_science) {
    for (auto& object : prepared) {
      if (object.is_object() && !object.contains("color_science")) object["color_science"] = *settings.color_science;
    }
  }
  const SceneContext context{emitters, output.warnings};
  auto scene = build_fusion_scene(prepared, settings, "", context);
  if (!scene) return tl::unexpected(scene.error());
  std::string tools = std::move(scene->text);
  if (settings.has_target && settings.target_width > 0 && settings.target_height > 0 &&
      (settings.target_width != settings.frame_width || settings.target_height != settings.frame_height)) {
    tools = clear_frame_format_settings(tools);
  }
  output.text = write_media_out(tools, scene->output);
  if (auto names = find_unusable_tool_names(output.text); !names.empty()) {
    return tl::unexpected<FusionSceneError>(UnusableToolNames{std::move(names)});
  }
  output.text = apply_node_layout(output.text);
  output.output_node = scene->output;
  return output;
}

}  // namespace lt::fusion
