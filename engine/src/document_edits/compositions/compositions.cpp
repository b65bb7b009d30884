#include "lt/engine/document_edits/compositions.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "document_edits/clips/clip_walk.hpp"
#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/document_edits/bins_and_pool.hpp"
#include "lt/engine/document_edits/reading/document_records.hpp"
#include "lt/engine/document_edits/reading/json_kind_equal.hpp"

namespace lt::engine {
namespace {

constexpr std::string_view kNoSuchComposition = "no such composition";

const BinRecord* find_bin(const std::vector<BinRecord>& bins, std::string_view id) {
  for (const BinRecord& bin : bins) {
    if (bin.id == id) return &bin;
  }
  return nullptr;
}

Json* first_with_id(Json& project, std::string_view list, std::string_view id) {
  Json* items = fields::array_member(project, list);
  if (items == nullptr) return nullptr;
  for (Json& item : *items) {
    const std::string* item_id = fields::text_member(item, "id");
    if (item_id != nullptr && *item_id == id) return &item;
  }
  return nullptr;
}

Json optional_text(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

// "tl_<n>": n from the number of compositions plus one, rising while taken.
std::string next_composition_id(const Json& timelines) {
  std::set<std::string> ids;
  for (const Json& item : timelines) {
    if (const std::string* id = fields::text_member(item, "id")) ids.insert(*id);
  }
  std::size_t n = timelines.size() + 1;
  while (ids.contains("tl_" + std::to_string(n))) ++n;
  return "tl_" + std::to_string(n);
}

bool places_composition(const Json& clip, std::string_view composition_id) {
  const Json* reference = find_member(clip, "timelineId");
  if (reference == nullptr) reference = find_member(clip, "nestedTimelineId");
  const std::string* id = fields::text(reference);
  return id != nullptr && *id == composition_id;
}

}  // namespace

EditOutcome create_bin(Json& project, const std::optional<std::string>& parent_id) {
  const std::vector<BinRecord> bins = read_bin_records(project);
  if (parent_id && find_bin(bins, *parent_id) == nullptr) return refuse_edit("no such bin to put it in");
  if (!project.is_object()) return refuse_edit("this project cannot hold bins");
  const std::vector<std::string> siblings = child_bin_names(bins, parent_id);
  const auto taken = [&](const std::string& name) {
    return std::find(siblings.begin(), siblings.end(), name) != siblings.end();
  };
  std::string name = "Bin";
  for (std::size_t k = 2; taken(name); ++k) name = "Bin " + std::to_string(k);
  std::size_t n = bins.size() + 1;
  while (find_bin(bins, "bin_" + std::to_string(n)) != nullptr) ++n;
  std::string id = "bin_" + std::to_string(n);

  if (fields::array_member(project, "bins") == nullptr) fields::set_member(project, "bins", Json::array());
  Json bin = Json::object();
  bin["id"] = id;
  bin["name"] = name;
  bin["parent"] = optional_text(parent_id);
  project["bins"].push_back(std::move(bin));
  return edit_done(std::move(id));
}

EditOutcome move_bin(Json& project, std::string_view bin_id, const std::optional<std::string>& parent_id) {
  const std::vector<BinRecord> bins = read_bin_records(project);
  if (find_bin(bins, bin_id) == nullptr) return refuse_edit("no such bin");
  if (parent_id) {
    if (*parent_id == bin_id) return refuse_edit("a bin cannot contain itself");
    if (find_bin(bins, *parent_id) == nullptr) return refuse_edit("no such bin to move it into");
    if (bin_is_within(project, *parent_id, bin_id)) return refuse_edit("a bin cannot be moved inside itself");
  }
  Json* bin = first_with_id(project, "bins", bin_id);
  fields::set_member(*bin, "parent", optional_text(parent_id));
  return edit_done();
}

EditOutcome move_composition_to_bin(Json& project, std::string_view composition_id,
                                    const std::optional<std::string>& bin_id) {
  if (!composition_name(project, composition_id)) return refuse_edit(kNoSuchComposition);
  if (bin_id && find_bin(read_bin_records(project), *bin_id) == nullptr) return refuse_edit("no such bin");
  fields::set_member(*first_with_id(project, "timelines", composition_id), "bin", optional_text(bin_id));
  return edit_done();
}

std::optional<std::string> add_composition(Json& project, std::string_view name, Json scene) {
  Json* timelines = fields::array_member(project, "timelines");
  if (timelines == nullptr) return std::nullopt;
  std::string id = next_composition_id(*timelines);
  Json composition = Json::object();
  composition["id"] = id;
  composition["name"] = std::string(name);
  composition["scene"] = std::move(scene);
  timelines->push_back(std::move(composition));
  return id;
}

EditOutcome duplicate_composition(Json& project, std::string_view composition_id) {
  const auto name = composition_name(project, composition_id);
  if (!name) return refuse_edit(kNoSuchComposition);
  Json& timelines = project["timelines"];
  std::set<std::string> names;
  for (const Json& item : timelines) {
    if (const std::string* taken = fields::text_member(item, "name")) names.insert(*taken);
  }
  std::string copy_name = *name + " copy";
  for (std::size_t k = 2; names.contains(copy_name); ++k) copy_name = *name + " copy " + std::to_string(k);
  Json copy = *first_with_id(project, "timelines", composition_id);
  std::string id = next_composition_id(timelines);
  copy["id"] = id;
  copy["name"] = copy_name;
  timelines.push_back(std::move(copy));
  return edit_done(std::move(id));
}

std::vector<std::string> compositions_using(const Json& project, std::string_view composition_id) {
  std::vector<std::string> users;
  const Json* timelines = fields::array_member(project, "timelines");
  if (timelines == nullptr) return users;
  for (const Json& item : *timelines) {
    const std::string* id = fields::text_member(item, "id");
    if (id == nullptr || *id == composition_id) continue;
    const Json* scene = find_member(item, "scene");
    if (scene == nullptr) continue;
    // An instance inside a group or on an audio track holds the composition as much as one on top.
    bool uses = false;
    for_each_clip(*scene, [&](const Json& clip) { uses = uses || places_composition(clip, composition_id); });
    if (uses) users.push_back(fields::text_or(item, "name", *id));
  }
  return users;
}

EditOutcome remove_composition(Json& project, std::string_view composition_id) {
  if (!composition_name(project, composition_id)) return refuse_edit(kNoSuchComposition);
  Json& timelines = project["timelines"];
  if (timelines.size() <= 1) return refuse_edit("a project keeps at least one composition");
  std::vector<std::string> users = compositions_using(project, composition_id);
  if (!users.empty()) {
    std::string sentence = "another composition uses this one inside it -- it is placed in ";
    for (std::size_t i = 0; i < users.size(); ++i) {
      if (i > 0) sentence += i + 1 == users.size() ? " and " : ", ";
      sentence += "\"" + users[i] + "\"";
    }
    return refuse_edit(std::move(sentence), std::move(users));
  }
  Json kept = Json::array();
  for (Json& item : timelines) {
    const std::string* id = fields::text_member(item, "id");
    if (id == nullptr || *id != composition_id) kept.push_back(std::move(item));
  }
  timelines = std::move(kept);
  return edit_done();
}

EditOutcome set_tool_default(Json& project, std::string_view key, const std::optional<Json>& value) {
  if (key.empty()) return refuse_edit("a default needs a key");
  if (!project.is_object()) return refuse_edit("the document is not an object");
  const Json* defaults = find_member(project, "toolDefaults");
  if (defaults != nullptr && !defaults->is_object()) return refuse_edit("toolDefaults is not an object");
  const Json* current = defaults == nullptr ? nullptr : find_member(*defaults, key);
  if (!value) {
    if (current == nullptr) return refuse_edit("the project did not say");
    remove_member_moving_last(project["toolDefaults"], key);
    return edit_done();
  }
  if (current != nullptr && json_kind_equal(*current, *value)) return refuse_edit("it is already that");
  fields::set_member(fields::ensure_member(project, "toolDefaults", Json::object()), key, *value);
  return edit_done();
}

EditOutcome set_comp_start_frame(Json& scene, double frame) {
  if (!std::isfinite(frame)) return refuse_edit("not a number");
  const double start = std::max(std::round(frame), 0.0);
  if (fields::number_or(scene, "startFrame", 0.0) == start) return refuse_edit("the comp already starts there");
  if (!scene.is_object()) return refuse_edit("the document is not an object");
  fields::set_member(scene, "startFrame", start);
  return edit_done();
}

}  // namespace lt::engine
