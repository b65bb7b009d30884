#include "lt/units/design/key_catalogue.hpp"
#include "lt/units/scene_docs/agent_scene.hpp"

namespace lt::units {
namespace {

Json keyframes_example() {
  return Json{{"keyframes",
               {{{"at", "0f"}, {"props", {{"opacity", 0}}}, {"ease", "ease-out"}},
                {{"at", "12f"}, {"props", {{"opacity", 1}}}}}}};
}

Json keyframe_form() { return Json{{"keyframe", "{at, props, ease}"}}; }

}  // namespace

void check_scene_keyframes(const Json& keyframes, const std::string& path, std::optional<std::string_view> object,
                           std::vector<SceneIssue>& issues) {
  const auto refuse = [&](std::string at, std::string why, Json valid) {
    push_scene_issue(issues, object, std::move(at),
                     DesignRefusal{refusal_codes::bad_keys, std::move(why), std::move(valid), keyframes_example()});
  };
  if (!keyframes.is_array() || keyframes.empty()) {
    refuse(path + ".keyframes", "keyframes is a list of {at, props, ease}, at least one", keyframe_form());
    return;
  }
  for (std::size_t i = 0; i < keyframes.size(); ++i) {
    const std::string key_path = path + ".keyframes[" + std::to_string(i) + "]";
    const Json& keyframe = keyframes[i];
    if (!keyframe.is_object()) {
      refuse(key_path, "a keyframe is {at, props, ease}", keyframe_form());
      continue;
    }
    if (!keyframe.contains("at")) {
      refuse(key_path, "a keyframe needs `at`: frames, \"1.5s\" or \"500ms\"",
             Json{{"at", "36 | \"36f\" | \"1.5s\" | \"500ms\""}});
    }
    std::vector<std::string> props;
    if (const auto listed = keyframe.find("props"); listed != keyframe.end()) {
      if (listed->is_object()) {
        for (auto it = listed->begin(); it != listed->end(); ++it) props.push_back(it.key());
      } else {
        refuse(key_path + ".props", "props is an object of design props", Json::object());
      }
    } else {
      for (auto it = keyframe.begin(); it != keyframe.end(); ++it) {
        if (it.key() != "at" && it.key() != "atComp" && it.key() != "ease") props.push_back(it.key());
      }
    }
    if (props.empty()) {
      Json keys = Json::array();
      for (const auto& name : design_key_names()) keys.push_back(name);
      refuse(key_path, "a keyframe sets at least one prop", Json{{"keys", keys}});
    }
    for (const auto& prop : props) {
      if (is_design_key(prop)) continue;
      const std::string prop_path = key_path + ".props." + prop;
      push_scene_issue(issues, object, prop_path, bad_key_refusal(prop, prop_path));
    }
  }
}

}  // namespace lt::units
