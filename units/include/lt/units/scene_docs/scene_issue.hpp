#pragma once
// One problem found in an agent scene document. The reader never stops at the first problem: it
// collects every issue with the path of the member it is about.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

struct SceneIssue {
  std::string path;                   // "children[0].style.fontSize", "schema", "$"
  DesignRefusal refusal;
  std::optional<std::string> object;  // the scene id of the object the member belongs to, as written
};

void push_scene_issue(std::vector<SceneIssue>& issues, std::optional<std::string_view> object, std::string path,
                      DesignRefusal refusal);

// The refusal reply, then "path", then "object" when the issue has one.
[[nodiscard]] Json scene_issue_json(const SceneIssue& issue);

// "; did you mean "name"?" when closest_name finds a near name in the list, else empty.
[[nodiscard]] std::string closest_name_hint(std::string_view word, std::span<const std::string_view> names);

}  // namespace lt::units
