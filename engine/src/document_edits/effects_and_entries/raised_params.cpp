#include <algorithm>

#include "document_edits/list_helpers/list_pruning.hpp"
#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"
#include "lt/engine/document_edits/reading/clip_location.hpp"

namespace lt::engine {

EditOutcome set_param_raised(Json& scene, std::string_view clip_id, std::string_view key, bool raise) {
  const auto path = find_clip_path(scene, clip_id);
  if (!path) return refuse_edit(sentences::kNoSuchClip);
  Json* clip = clip_at_path_mut(scene, *path);
  if (clip == nullptr) return refuse_edit(sentences::kClipMoved);
  const Json* existing = find_member(*clip, "raisedUp");
  if (existing != nullptr && !existing->is_array()) return refuse_edit("raisedUp is not an array");
  const bool held = existing != nullptr && std::any_of(existing->begin(), existing->end(), [&](const Json& item) {
                      return item.is_string() && item.get_ref<const std::string&>() == key;
                    });
  if (raise == held) return refuse_edit("already in that state");
  Json& raised = fields::ensure_member(*clip, "raisedUp", Json::array());
  if (raise)
    raised.push_back(std::string(key));
  else
    drop_text_items(raised, key);
  return edit_done();
}

}  // namespace lt::engine
