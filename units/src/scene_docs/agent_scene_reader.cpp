#include <charconv>
#include <cmath>
#include <set>

#include "lt/units/scene_docs/agent_scene.hpp"
#include "lt/units/text_helpers.hpp"
#include "scene_docs/scene_members.hpp"

namespace lt::units {
namespace {

constexpr std::string_view kTopLevelNames[] = {"schema", "comp", "children"};
constexpr std::string_view kCompNames[] = {"width", "height", "fps", "duration"};

DesignRefusal scene_refusal(std::string_view code, std::string why, Json valid, Json example) {
  return DesignRefusal{code, std::move(why), std::move(valid), std::move(example)};
}

Json keys_json(std::span<const std::string_view> names) {
  Json keys = Json::array();
  for (auto name : names) keys.push_back(name);
  return Json{{"keys", keys}};
}

Json schema_form() { return Json{{"schema", "lumatrope/2.0"}}; }

// An unsigned 32-bit decimal with at most one leading "+".
std::optional<std::uint32_t> read_version_part(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void check_schema(const Json& schema, std::vector<SceneIssue>& issues) {
  constexpr std::string_view prefix = "lumatrope/";
  if (!schema.is_string() || !schema.get_ref<const std::string&>().starts_with(prefix)) {
    push_scene_issue(issues, std::nullopt, "schema",
                     scene_refusal(refusal_codes::bad_scene, "schema must be the string \"lumatrope/2.0\"",
                                   schema_form(), schema_form()));
    return;
  }
  const std::string_view version = std::string_view(schema.get_ref<const std::string&>()).substr(prefix.size());
  const auto dot = version.find('.');
  std::optional<std::uint32_t> major;
  std::optional<std::uint32_t> minor;
  if (dot != std::string_view::npos) {
    major = read_version_part(version.substr(0, dot));
    const std::string_view after = version.substr(dot + 1);
    minor = read_version_part(after.substr(0, after.find('.')));
  }
  const std::string written = compact_json_text(schema);
  if (!major || !minor || *major != 2) {
    push_scene_issue(issues, std::nullopt, "schema",
                     scene_refusal(refusal_codes::bad_scene,
                                   "schema " + written + " is not one this app reads; it reads lumatrope/2.0",
                                   schema_form(), schema_form()));
  } else if (*minor > 0) {
    push_scene_issue(issues, std::nullopt, "schema",
                     scene_refusal(refusal_codes::newer_schema,
                                   "this scene is " + written +
                                       ", newer than this app's lumatrope/2.0; update Lumatrope or remove the newer "
                                       "members",
                                   schema_form(), schema_form()));
  }
}

std::optional<AgentComp> read_comp(const Json& comp, std::vector<SceneIssue>& issues) {
  const Json comp_example = Json{{"comp", {{"width", 1920}, {"height", 1080}, {"fps", 30}}}};
  if (!comp.is_object()) {
    push_scene_issue(issues, std::nullopt, "comp",
                     scene_refusal(refusal_codes::bad_scene, "comp is {width, height, fps, duration}", Json::object(),
                                   comp_example));
    return std::nullopt;
  }
  AgentComp result;
  for (auto it = comp.begin(); it != comp.end(); ++it) {
    const std::string& name = it.key();
    const Json& value = it.value();
    std::optional<double>* slot = name == "width"    ? &result.width
                                  : name == "height" ? &result.height
                                  : name == "fps"    ? &result.fps
                                                     : nullptr;
    if (slot != nullptr) {
      const bool positive = value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() > 0;
      if (positive) {
        *slot = value.get<double>();
      } else {
        const Json valid = name == "fps" ? Json{{"unit", "frames per second"}} : Json{{"unit", "px"}};
        push_scene_issue(
            issues, std::nullopt, "comp." + name,
            scene_refusal(refusal_codes::bad_number, "comp." + name + " is a positive number", valid, comp_example));
      }
    } else if (name == "duration") {
      result.duration = value;
    } else {
      Json example = comp_example;
      example["comp"]["duration"] = "4s";
      push_scene_issue(
          issues, std::nullopt, "comp." + name,
          scene_refusal(refusal_codes::bad_scene, "comp has width, height, fps and duration, not " + quoted_text(name),
                        keys_json(kCompNames), std::move(example)));
    }
  }
  return result;
}

void check_unique_ids(const std::vector<SceneObject>& objects, std::vector<SceneIssue>& issues) {
  std::set<std::string, std::less<>> seen;
  for (const auto& object : objects) {
    if (seen.insert(object.id).second) continue;
    push_scene_issue(issues, object.id, object.path + ".id",
                     scene_refusal(refusal_codes::duplicate_id,
                                   "the id " + quoted_text(object.id) + " is used twice; ids are unique in a scene",
                                   Json{{"id", "letters, digits, _ and -, unique"}}, Json{{"id", object.id + "_2"}}));
  }
}

}  // namespace

AgentSceneResult read_agent_scene(const Json& document) {
  std::vector<SceneIssue> issues;
  if (!document.is_object()) {
    Json example = {{"schema", "lumatrope/2.0"}, {"children", Json::array({scene_example_object()})}};
    push_scene_issue(issues, std::nullopt, "$",
                     scene_refusal(refusal_codes::bad_scene, "the scene is one JSON object {schema, comp, children}",
                                   keys_json(kTopLevelNames), std::move(example)));
    return issues;
  }
  AgentScene scene;
  for (auto it = document.begin(); it != document.end(); ++it) {
    const std::string& name = it.key();
    if (is_extension_name(name)) {
      scene.extras[name] = it.value();
    } else if (name != "schema" && name != "comp" && name != "children") {
      push_scene_issue(
          issues, std::nullopt, name,
          scene_refusal(refusal_codes::bad_scene,
                        "the scene has no member " + quoted_text(name) + closest_name_hint(name, kTopLevelNames) +
                            "; it has schema, comp and children (extras go under an `x-` name)",
                        keys_json(kTopLevelNames), Json{{"schema", "lumatrope/2.0"}, {"children", Json::array()}}));
    }
  }
  if (const auto schema = document.find("schema"); schema != document.end()) check_schema(*schema, issues);
  if (const auto comp = document.find("comp"); comp != document.end()) scene.comp = read_comp(*comp, issues);
  if (const auto children = document.find("children"); children != document.end()) {
    if (!children->is_array()) {
      push_scene_issue(issues, std::nullopt, "children",
                       scene_refusal(refusal_codes::bad_scene, "children is a list of objects", Json::object(),
                                     Json{{"children", Json::array({scene_example_object()})}}));
    } else {
      for (std::size_t i = 0; i < children->size(); ++i) {
        read_scene_object((*children)[i], "children[" + std::to_string(i) + "]", std::nullopt, scene.objects, issues);
      }
    }
  }
  check_unique_ids(scene.objects, issues);
  if (!issues.empty()) return issues;
  return scene;
}

}  // namespace lt::units
