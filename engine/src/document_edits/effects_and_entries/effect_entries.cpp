#include <algorithm>
#include <set>

#include "document_edits/list_helpers/list_pruning.hpp"
#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"
#include "lt/engine/document_edits/reading/clip_location.hpp"
#include "lt/engine/document_edits/reading/document_access.hpp"

namespace lt::engine {
namespace {

constexpr std::string_view kNoSuchEntry = "no such entry on this clip";
constexpr std::string_view kStaggerStaysFirst =
    "the Stagger stays at the top of the effects -- what is in its slots decides what plays part by part, not its "
    "place in the chain";

bool is_stagger(const Json& entry) {
  const std::string* cap = fields::text_member(entry, "cap");
  return cap != nullptr && *cap == "stagger";
}

bool holds_text(const Json* list, std::string_view text) {
  if (list == nullptr || !list->is_array()) return false;
  return std::any_of(list->begin(), list->end(),
                     [&](const Json& item) { return item.is_string() && item.get_ref<const std::string&>() == text; });
}

}  // namespace

std::string new_effect_entry_id(const Json& clip, std::string_view cap) {
  std::string part(cap);
  if (part.starts_with("effects.")) part.erase(0, 8);
  std::replace(part.begin(), part.end(), '.', '_');
  const std::string base = "e_fx_" + part + "_" + fields::text_or(clip, "id", "");
  std::set<std::string> in_use;
  if (const Json* containers = fields::object_member(clip, "containers")) {
    for (const auto& [name, container] : containers->items()) {
      const Json* entries = fields::array_member(container, "entries");
      if (entries == nullptr) continue;
      for (const Json& entry : *entries) {
        if (const std::string* id = fields::text_member(entry, "id")) in_use.insert(*id);
      }
    }
  }
  if (!in_use.contains(base)) return base;
  for (int n = 2;; ++n) {
    std::string candidate = base + "_" + std::to_string(n);
    if (!in_use.contains(candidate)) return candidate;
  }
}

EditOutcome add_effect_entry(Json& scene, std::string_view clip_id, std::string_view cap, const EffectParams& params) {
  if (cap.empty()) return refuse_edit("an effect needs a cap");
  if (cap.starts_with("transform.")) {
    return refuse_edit("that cap is a transform, and a clip has exactly one -- move the object with its own transform");
  }
  const auto path = find_clip_path(scene, clip_id);
  if (!path) return refuse_edit(sentences::kNoSuchClip);
  Json* clip = clip_at_path_mut(scene, *path);
  if (clip == nullptr) return refuse_edit(sentences::kClipMoved);

  // Everything is tested before the first write.
  const Json* containers = find_member(*clip, "containers");
  if (containers != nullptr && !containers->is_object()) return refuse_edit("containers is not an object");
  const Json* effects = containers != nullptr ? find_member(*containers, "effects") : nullptr;
  const Json* entries = effects != nullptr ? find_member(*effects, "entries") : nullptr;
  if ((effects != nullptr && !effects->is_object()) || (entries != nullptr && !entries->is_array())) {
    return refuse_edit("effects entries is not an array");
  }
  const Json* properties = find_member(*clip, "properties");
  if (properties != nullptr && !properties->is_object()) return refuse_edit(sentences::kPropertiesNotObject);

  std::string id = new_effect_entry_id(*clip, cap);
  Json& chain_owner = fields::ensure_member(fields::ensure_member(*clip, "containers", Json::object()), "effects",
                                            Json{{"entries", Json::array()}, {"promoted", Json::array()}});
  Json& chain = fields::ensure_member(chain_owner, "entries", Json::array());
  Json entry = Json::object();
  entry["id"] = id;
  entry["cap"] = std::string(cap);
  entry["on"] = true;
  chain.push_back(std::move(entry));
  Json& stored = fields::ensure_member(*clip, "properties", Json::object());
  for (const auto& [name, value] : params) store_static_property(stored, "fx." + id + "." + name, value);
  return edit_done(std::move(id));
}

EditOutcome remove_effect_entry(Json& scene, std::string_view clip_id, std::string_view entry_id) {
  const auto path = find_clip_path(scene, clip_id);
  if (!path) return refuse_edit(sentences::kNoSuchClip);
  Json* clip = clip_at_path_mut(scene, *path);
  if (clip == nullptr) return refuse_edit(sentences::kClipMoved);
  Json* chain = json_at_pointer(*clip, "/containers/effects/entries");
  if (chain == nullptr || !chain->is_array()) return refuse_edit(kNoSuchEntry);
  const std::size_t before = chain->size();
  Json kept = Json::array();
  for (Json& entry : *chain) {
    const std::string* id = fields::text_member(entry, "id");
    if (id == nullptr || *id != entry_id) kept.push_back(std::move(entry));
  }
  if (kept.size() == before) {
    return refuse_edit(kNoSuchEntry);
  }
  *chain = std::move(kept);

  const std::string prefix = "fx." + std::string(entry_id) + ".";
  if (Json* properties = fields::object_member(*clip, "properties")) {
    Json rest = Json::object();
    for (auto& [key, value] : properties->items()) {
      if (!std::string_view(key).starts_with(prefix)) rest[key] = std::move(value);
    }
    *properties = std::move(rest);
  }
  if (Json* effects = json_at_pointer(*clip, "/containers/effects"); effects != nullptr && effects->is_object()) {
    if (Json* promoted = fields::array_member(*effects, "promoted")) drop_text_items_with_prefix(*promoted, prefix);
    if (Json* lowered = fields::array_member(*effects, "lowered")) drop_text_items_with_prefix(*lowered, prefix);
  }
  if (Json* links = fields::array_member(*clip, "paramLinks")) drop_links_touching_prefix(*links, prefix);
  return edit_done();
}

EditOutcome move_effect_entry(Json& scene, std::string_view clip_id, std::string_view entry_id, std::int32_t step) {
  const auto path = find_clip_path(scene, clip_id);
  if (!path) return refuse_edit(sentences::kNoSuchClip);
  Json* clip = clip_at_path_mut(scene, *path);
  if (clip == nullptr) return refuse_edit(sentences::kClipMoved);
  Json* chain = json_at_pointer(*clip, "/containers/effects/entries");
  if (chain == nullptr || !chain->is_array() || chain->empty()) return refuse_edit(kNoSuchEntry);
  const auto at = clip_position_by_id(*chain, entry_id);
  if (!at) return refuse_edit(kNoSuchEntry);
  const auto n = static_cast<std::int64_t>(chain->size());
  const std::int64_t target = std::clamp<std::int64_t>(static_cast<std::int64_t>(*at) + step, 0, n - 1);
  if (is_stagger((*chain)[*at])) return refuse_edit(kStaggerStaysFirst);
  if (target == 0 && is_stagger((*chain)[0])) return refuse_edit(kStaggerStaysFirst);
  if (target == static_cast<std::int64_t>(*at)) return refuse_edit("already at the end of the chain");
  Json moved = std::move((*chain)[*at]);
  chain->erase(chain->begin() + static_cast<std::ptrdiff_t>(*at));
  chain->insert(chain->begin() + static_cast<std::ptrdiff_t>(target), std::move(moved));
  return edit_done();
}

EditOutcome set_param_promoted(Json& scene, std::string_view clip_id, std::string_view key, bool promote,
                               const std::optional<Json>& value) {
  const auto split = split_property_key(key);
  if (!split) return refuse_edit("not a property path (prefix.entry.param)");
  const auto container_name = container_of_prefix(split->prefix);
  if (!container_name) return refuse_edit("unknown prefix");
  const auto path = find_clip_path(scene, clip_id);
  if (!path) return refuse_edit(sentences::kNoSuchClip);
  Json* clip = clip_at_path_mut(scene, *path);
  if (clip == nullptr) return refuse_edit(sentences::kClipMoved);
  const std::string container_pointer = "/containers/" + std::string(*container_name);
  const Json* entries = json_at_pointer(*clip, container_pointer + "/entries");
  if (entries == nullptr || !clip_position_by_id(*entries, split->entry_id)) return refuse_edit(kNoSuchEntry);
  Json* container = json_at_pointer(*clip, container_pointer);
  if (container == nullptr || !container->is_object()) return refuse_edit("the container is not an object");
  const Json* promoted = find_member(*container, "promoted");
  if (promoted != nullptr && !promoted->is_array()) return refuse_edit("promoted[] is not an array");
  const Json* lowered = find_member(*container, "lowered");
  if (lowered != nullptr && !lowered->is_array()) return refuse_edit("lowered[] is not an array");

  const bool was_promoted = holds_text(promoted, key);
  const bool was_lowered = holds_text(lowered, key);
  if ((promote && was_promoted && !was_lowered) || (!promote && !was_promoted && was_lowered)) {
    return refuse_edit("already in that state");
  }
  Json& promoted_list = fields::ensure_member(*container, "promoted", Json::array());
  drop_text_items(promoted_list, key);
  if (promote) promoted_list.push_back(std::string(key));
  Json& lowered_list = fields::ensure_member(*container, "lowered", Json::array());
  drop_text_items(lowered_list, key);
  if (!promote) lowered_list.push_back(std::string(key));

  if (promote && value) {
    Json& properties = fields::ensure_member(*clip, "properties", Json::object());
    if (properties.is_object() && !fields::has_member(properties, key)) store_static_property(properties, key, *value);
  }
  return edit_done();
}

}  // namespace lt::engine
