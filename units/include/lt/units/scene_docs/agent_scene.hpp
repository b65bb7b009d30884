#pragma once
// Agent scene documents (schema "lumatrope/2.0"): compact JSON descriptions of a composition that an
// agent writes. The reader is the one place the format is enforced; it is a pure function of the
// document and reports every problem at once, in the order found.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "lt/units/json.hpp"
#include "lt/units/object_kind.hpp"
#include "lt/units/scene_docs/scene_issue.hpp"

namespace lt::units {

struct AgentComp {
  std::optional<double> width;
  std::optional<double> height;
  std::optional<double> fps;
  std::optional<Json> duration;  // a time, copied unchanged
};

struct SceneObject {
  std::optional<std::size_t> parent;  // index of the parent in the same flat list
  std::string id;                     // as written; empty when missing or not a string
  std::string type;                   // one of the agent types; empty when missing or refused
  Json style = Json::object();        // design props only, values unchanged
  std::string path;                   // "children[0].children[2]"
  Json extras = Json::object();       // the object's "x-" members
  std::optional<std::string> name;
  std::optional<std::vector<std::string>> tags;
  std::optional<std::string> text;
  std::optional<std::string> d;  // path data as written, or built from pointsPx
  std::optional<Json> keyframes;
  std::optional<Json> stagger;
  std::optional<Json> start;
  std::optional<Json> duration;
};

struct AgentScene {
  std::optional<AgentComp> comp;
  std::vector<SceneObject> objects;  // depth first, parents before children
  Json extras = Json::object();      // the document's "x-" members
};

// Either the scene, or every issue found (never empty).
using AgentSceneResult = std::variant<AgentScene, std::vector<SceneIssue>>;

// Documents nest objects at most this deep; deeper ones are refused, never a stack overflow.
inline constexpr int kMaxSceneDepth = 64;

[[nodiscard]] AgentSceneResult read_agent_scene(const Json& document);

// Reads one object and its subtree into `objects`, appending any issues.
void read_scene_object(const Json& value, const std::string& path, std::optional<std::size_t> parent,
                       std::vector<SceneObject>& objects, std::vector<SceneIssue>& issues, int depth = 1);

// Checks an object's keyframes member; `path` is the object's path.
void check_scene_keyframes(const Json& keyframes, const std::string& path, std::optional<std::string_view> object,
                           std::vector<SceneIssue>& issues);

// The eleven agent types in their published order.
[[nodiscard]] std::span<const std::string_view> agent_type_names();
// The object kind made for an agent type; nothing for an unknown name (names match exactly).
[[nodiscard]] std::optional<ObjectKind> agent_type_kind(std::string_view name);
// The agent type nearest to a misspelt word, by the closest-name rule.
[[nodiscard]] std::optional<std::string_view> closest_agent_type(std::string_view word);
// 1 to 64 bytes: an ASCII letter or "_" first, then ASCII letters, digits, "_" and "-".
[[nodiscard]] bool is_scene_id(std::string_view text);
// {"id":"title","type":"text","text":"Hello","style":{"x":96,"y":820,"fontSize":64}}
[[nodiscard]] Json scene_example_object();

}  // namespace lt::units
