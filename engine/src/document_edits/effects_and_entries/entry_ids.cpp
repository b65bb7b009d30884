#include <algorithm>

#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"
#include "lt/engine/document_edits/reading/document_records.hpp"

namespace lt::engine {
namespace {

struct EntryRef {
  Json* entry;
  std::string legible;
};

// Rewrites one text holding a property key; counts it and answers true when it changed.
bool rename_text(Json& text, const EntryRenames& renames, IdMigrationCounts& counts) {
  if (!text.is_string()) return false;
  auto renamed = rename_key_entry(text.get_ref<const std::string&>(), renames);
  if (!renamed) return false;
  text = std::move(*renamed);
  ++counts.keysRewritten;
  return true;
}

void rename_list(Json* list, std::string_view list_name, const EntryRenames& renames, IdMigrationCounts& counts) {
  if (list == nullptr || !list->is_array()) return;
  for (Json& item : *list) {
    if (rename_text(item, renames, counts) && list_name == "promoted") ++counts.promotedRewritten;
  }
}

// Member names rewritten in place, values and member order kept.
void rename_member_names(Json* object, const EntryRenames& renames, IdMigrationCounts& counts) {
  if (object == nullptr || !object->is_object()) return;
  Json rebuilt = Json::object();
  for (auto& [name, value] : object->items()) {
    if (auto renamed = rename_key_entry(name, renames)) {
      ++counts.keysRewritten;
      rebuilt[*renamed] = std::move(value);
    } else {
      rebuilt[name] = std::move(value);
    }
  }
  *object = std::move(rebuilt);
}

constexpr const char* kKeyLists[] = {"promoted", "lowered", "raisedUp", "faceRaised", "faceLowered", "faceOrder"};

void rewrite_key_references(Json& clip, const EntryRenames& renames, IdMigrationCounts& counts) {
  for (const char* list : kKeyLists) rename_list(find_member(clip, list), list, renames, counts);
  if (Json* containers = fields::object_member(clip, "containers")) {
    for (auto& [name, container] : containers->items()) {
      for (const char* list : kKeyLists) rename_list(find_member(container, list), list, renames, counts);
    }
  }
  rename_member_names(find_member(clip, "faceOverrides"), renames, counts);
  rename_member_names(find_member(clip, "faceLabels"), renames, counts);
  if (Json* effects = json_at_pointer(clip, "/containers/effects/entries"); effects != nullptr && effects->is_array()) {
    for (Json& entry : *effects) {
      const std::string* cap = fields::text_member(entry, "cap");
      if (cap != nullptr && *cap == "stagger")
        rename_list(find_member(entry, "connected"), "connected", renames, counts);
    }
  }
  if (Json* links = fields::array_member(clip, "paramLinks")) {
    for (Json& link : *links) {
      if (!link.is_object()) continue;
      if (Json* from = find_member(link, "from")) rename_text(*from, renames, counts);
      if (Json* to = find_member(link, "to")) rename_text(*to, renames, counts);
    }
  }
  if (Json* groups = fields::array_member(clip, "keyGroups")) {
    for (Json& group : *groups) {
      Json* spans = fields::array_member(group, "spans");
      if (spans == nullptr) continue;
      for (Json& span : *spans) {
        if (Json* property = find_member(span, "property")) rename_text(*property, renames, counts);
      }
    }
  }
  rename_member_names(find_member(clip, "properties"), renames, counts);
}

template <class Visit>
void for_each_entry(Json& clip, Visit visit) {
  Json* containers = fields::object_member(clip, "containers");
  if (containers == nullptr) return;
  for (auto& [name, container] : containers->items()) {
    Json* entries = fields::array_member(container, "entries");
    if (entries == nullptr) continue;
    for (Json& entry : *entries) visit(name, entry);
  }
}

bool participates(const Json& entry) {
  const std::string* cap = fields::text_member(entry, "cap");
  return fields::text_member(entry, "id") != nullptr && cap != nullptr && !cap->empty();
}

void canonicalize_scene_clips(Json& scene, IdMigrationCounts& counts) {
  Json* tracks = fields::array_member(scene, "tracks");
  if (tracks == nullptr) return;
  for (Json& track : *tracks) {
    if (Json* clips = fields::array_member(track, "clips")) {
      for (Json& clip : *clips) canonicalize_entry_ids(clip, counts);
    }
  }
}

}  // namespace

std::string legible_entry_id(std::string_view container, std::string_view cap, std::string_view clip_id) {
  const std::string_view prefix = container == "transform" ? "tr"
                                  : container == "source"  ? "src"
                                  : container == "effects" ? "fx"
                                                           : "x";
  std::string slug(cap);
  const std::string lead = std::string(container) + ".";
  if (slug.starts_with(lead)) slug.erase(0, lead.size());
  std::replace(slug.begin(), slug.end(), '.', '_');
  return "e_" + std::string(prefix) + "_" + slug + "_" + std::string(clip_id);
}

void canonicalize_entry_ids(Json& clip, IdMigrationCounts& counts) {
  if (!clip.is_object()) return;
  const std::string clip_id = fields::text_or(clip, "id", "clip");

  // Ids that stay as they are: a new id must avoid them as well as the ids met so far, so no two
  // entries of the clip ever end up sharing one.
  std::set<std::string> kept;
  std::vector<EntryRef> refs;
  for_each_entry(clip, [&](const std::string& container, Json& entry) {
    const std::string* id = fields::text_member(entry, "id");
    if (!participates(entry)) {
      if (id != nullptr) kept.insert(*id);
      return;
    }
    std::string legible = legible_entry_id(container, *fields::text_member(entry, "cap"), clip_id);
    if (*id == legible || id->starts_with(legible + "_")) kept.insert(*id);
    refs.push_back({&entry, std::move(legible)});
  });

  std::set<std::string> taken;
  EntryRenames renames;
  std::vector<std::pair<Json*, std::string>> new_ids;
  for (const EntryRef& ref : refs) {
    const std::string& id = *fields::text_member(*ref.entry, "id");
    if (id == ref.legible || id.starts_with(ref.legible + "_")) {
      ++counts.alreadyLegible;
      taken.insert(id);
      continue;
    }
    std::string candidate = ref.legible;
    for (int n = 2; taken.contains(candidate) || kept.contains(candidate); ++n) {
      candidate = ref.legible + "_" + std::to_string(n);
      ++counts.disambiguated;
    }
    taken.insert(candidate);
    renames.emplace_back(id, candidate);
    new_ids.emplace_back(ref.entry, candidate);
  }

  if (!renames.empty()) {
    rewrite_key_references(clip, renames, counts);
    // Entries are renamed by position, so two entries that shared an old id get distinct new ids.
    for (auto& [entry, id] : new_ids) {
      (*entry)["id"] = id;
      ++counts.renamed;
    }
  }
  canonicalize_scene_clips(clip, counts);
}

void rewrite_entry_references(Json& clip, const EntryRenames& renames, IdMigrationCounts& counts) {
  if (renames.empty() || !clip.is_object()) return;
  rewrite_key_references(clip, renames, counts);
  for_each_entry(clip, [&](const std::string&, Json& entry) {
    const std::string* id = fields::text_member(entry, "id");
    if (id == nullptr) return;
    auto it = std::find_if(renames.begin(), renames.end(), [&](const auto& pair) { return pair.first == *id; });
    if (it == renames.end()) return;
    entry["id"] = it->second;
    ++counts.renamed;
  });
}

std::pair<Json, IdMigrationCounts> migrate_entry_ids(const Json& value) {
  Json copy = value;
  IdMigrationCounts counts;
  if (fields::has_member(copy, "tracks")) {
    canonicalize_scene_clips(copy, counts);
  } else if (Json* scene = find_member(copy, "scene"); scene != nullptr && fields::has_member(*scene, "tracks")) {
    canonicalize_scene_clips(*scene, counts);
  } else if (Json* timelines = find_member(copy, "timelines")) {
    for (Json* each : scenes_with_tracks(*timelines)) canonicalize_scene_clips(*each, counts);
  }
  return {std::move(copy), counts};
}

std::string split_clip_id(std::string_view base, const std::set<std::string>& in_use) {
  const std::string b(base);
  for (const char* letter : {"_b", "_c", "_d", "_e"}) {
    if (!in_use.contains(b + letter)) return b + letter;
  }
  for (std::uint64_t n = 2;; ++n) {
    std::string candidate = b + "_split" + std::to_string(n);
    if (!in_use.contains(candidate)) return candidate;
  }
}

}  // namespace lt::engine
