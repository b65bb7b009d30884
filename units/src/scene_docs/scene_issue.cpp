#include "lt/units/scene_docs/scene_issue.hpp"

#include "lt/units/motion_keys/closest_name.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::units {

void push_scene_issue(std::vector<SceneIssue>& issues, std::optional<std::string_view> object, std::string path,
                      DesignRefusal refusal) {
  SceneIssue issue{std::move(path), std::move(refusal), std::nullopt};
  if (object) issue.object = std::string(*object);
  issues.push_back(std::move(issue));
}

Json scene_issue_json(const SceneIssue& issue) {
  Json reply = refusal_reply_json(issue.refusal);
  reply["path"] = issue.path;
  if (issue.object) reply["object"] = *issue.object;
  return reply;
}

std::string closest_name_hint(std::string_view word, std::span<const std::string_view> names) {
  const auto found = closest_name(word, names);
  if (!found) return {};
  return "; did you mean " + quoted_text(*found) + "?";
}

}  // namespace lt::units
