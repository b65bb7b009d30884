#pragma once
// Small pieces the scene commands and the post-edit refresh share: the change log of a scene
// apply, the order style keys are applied in, an object's scene type, the nesting of exported
// objects into `children`, the masks acting on an object's track and its effective mask inversion.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/read_model/scene_model.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

struct SceneChangeLog {
  std::vector<std::string> touched;  // object ids, in order of first touch, no repeats
  std::vector<Json> entries;         // in the order recorded
};

// An object entry gets "object" and "path" (replaced in place or appended) and loses "changed"
// (its last member moves into the gap); any other entry is kept as it is.
void record_scene_change(SceneChangeLog& log, std::string_view object_id, std::string_view path, Json entry);

// Style keys are applied in ascending group order (a stable sort): font choice 0, wrapping 1, font
// measures 2, size 3, alignment 4, anything else 5, position 9 last.
[[nodiscard]] int style_key_group(std::string_view key);

// "rect", "ellipse", "path", "video", "comp" ... as the scene documents name the kinds of objects.
[[nodiscard]] std::string scene_type_of_object(const engine::ClipModel& clip);

// The objects of `ids` in order, each taken out of `objects` (so placed once) with its children,
// built the same way, under "children" when there are any.
[[nodiscard]] std::vector<Json> nest_scene_objects(const std::vector<std::string>& ids, std::map<std::string, Json>& objects,
                                                   const std::map<std::string, std::vector<std::string>>& children);

// The masks (other than the object itself) whose targets name the track holding the object, in
// scene order; empty when no track holds it.
[[nodiscard]] std::vector<std::reference_wrapper<const engine::ClipModel>> masks_on_track(
    const engine::SceneModel& scene, std::string_view object_id);

// A mask's own inversion; for any other object, whether masks act on its track and all are inverted.
[[nodiscard]] bool effective_mask_invert(const engine::ClipModel& clip, const engine::SceneModel& scene);

}  // namespace lt::app
