#pragma once
// Every object of the open composition as a selector candidate, with the facts a selector tests,
// and the id filters of the scene commands.
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lt/engine/read_model/scene_model.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

// One row of the open composition's object list.
struct SceneObjectRow {
  std::string id;
  std::string label;
  std::optional<std::string> parent_id;
};

struct SceneCandidate {
  std::optional<std::size_t> parent;  // index of the parent's candidate in the same list
  std::string id;
  std::optional<std::string> scene_id;
  std::string label;
  std::string type;
  std::vector<std::string> tags;
  std::optional<std::string> text;  // the clip's text in the read scene
  bool selected = false;
};

// `provenance` maps object ids to the scene entry that made them ("/x-scene/id", "/x-scene/type",
// "/x-scene/tags" are read); a missing record gives nothing.
[[nodiscard]] std::vector<SceneCandidate> scene_candidates(const std::vector<SceneObjectRow>& objects,
                                                           const std::vector<std::string>& selected,
                                                           const Json* provenance, const engine::SceneModel& scene);
// The ids in the set, in order; all of them without a set.
[[nodiscard]] std::vector<std::string> ids_in_set(const std::vector<std::string>& ids,
                                                  const std::optional<std::set<std::string>>& allowed);
// The first id at or after `cursor` that is not excluded; the cursor moves past it.
[[nodiscard]] std::optional<std::string> next_id_not_in(const std::vector<std::string>& ids, std::size_t& cursor,
                                                        const std::vector<std::string>& excluded);

}  // namespace lt::app
