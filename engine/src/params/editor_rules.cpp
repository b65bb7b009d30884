#include "lt/engine/params/editor_rules.hpp"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "lt/engine/animation/document_readers.hpp"

namespace lt::engine {
namespace {

const Json* first_def_with_key(const Json& defs, std::string_view key) {
  if (!defs.is_array()) return nullptr;
  for (const Json& def : defs) {
    const Json* k = find_member(def, "key");
    if (k != nullptr && k->is_string() && k->get_ref<const std::string&>() == key) return &def;
  }
  return nullptr;
}

std::optional<std::string> text_of(const Json* value) {
  if (value != nullptr && value->is_string()) return value->get<std::string>();
  return std::nullopt;
}

}  // namespace

bool json_truthy(const Json* value) {
  if (value == nullptr || value->is_null()) return false;
  if (value->is_boolean()) return value->get<bool>();
  if (value->is_number()) return value->get<double>() != 0.0;
  if (value->is_string()) return !value->get_ref<const std::string&>().empty();
  return true;
}

Json read_param_defs(const Json& properties) {
  const Json* defs = find_member(properties, "defs");
  return defs != nullptr && defs->is_array() ? *defs : Json::array();
}

Json param_rest_value(const Json& defs, std::string_view key) {
  const Json* def = first_def_with_key(defs, key);
  const Json* rest = def == nullptr ? nullptr : find_member(*def, "rest");
  return rest == nullptr ? Json(0) : *rest;
}

std::optional<bool> param_is_scalar(const Json& defs, std::string_view key) {
  const Json* def = first_def_with_key(defs, key);
  const Json* scalar = def == nullptr ? nullptr : find_member(*def, "scalar");
  if (scalar != nullptr && scalar->is_boolean()) return scalar->get<bool>();
  return std::nullopt;
}

Json blank_properties(const Json& defs) {
  Json out = Json::object();
  if (!defs.is_array()) return out;
  for (const Json& def : defs) {
    const auto key = text_of(find_member(def, "key"));
    if (!key) continue;
    out[*key] = Json{{"keyframes", Json::array()}, {"static", param_rest_value(defs, *key)}};
  }
  return out;
}

bool clip_crops(const Json& clip) { return clip.is_object() && json_truthy(find_member(clip, "nestedTimelineId")); }

namespace {

std::optional<std::string> type_output(const Json& node, const Json& node_types) {
  const auto type = text_of(find_member(node, "type"));
  if (!type) return std::nullopt;
  const Json* spec = find_member(node_types, type->c_str());
  return text_of(spec == nullptr ? nullptr : find_member(*spec, "out"));
}

// The output type of each node id, decided by the first node of that id, read once for a walk.
using OutputIndex = std::map<std::string, std::optional<std::string>, std::less<>>;

OutputIndex index_outputs(const Json& nodes, const Json& node_types) {
  OutputIndex index;
  for (const Json& node : nodes) {
    auto id = text_of(find_member(node, "id"));
    if (id && !index.contains(*id)) index.emplace(std::move(*id), type_output(node, node_types));
  }
  return index;
}

std::optional<std::string> indexed_output(const OutputIndex& index, std::string_view id) {
  const auto found = index.find(id);
  return found == index.end() ? std::nullopt : found->second;
}

}  // namespace

std::optional<std::string> node_output_type(const Json& graph, const Json& node_types, std::string_view node_id) {
  const Json* nodes = find_member(graph, "nodes");
  if (nodes == nullptr || !nodes->is_array()) return std::nullopt;
  for (const Json& node : *nodes) {
    const auto id = text_of(find_member(node, "id"));
    if (id && *id == node_id) return type_output(node, node_types);
  }
  return std::nullopt;
}

std::vector<std::string> node_chain(const Json& graph, const Json& node_types) {
  std::vector<std::string> result;
  const Json* nodes = find_member(graph, "nodes");
  if (nodes == nullptr || !nodes->is_array()) return result;

  std::map<std::string, std::string> upstream;
  std::map<std::string, std::vector<std::string>> downstream;
  if (const Json* connections = find_member(graph, "connections"); connections != nullptr && connections->is_array()) {
    for (const Json& c : *connections) {
      const auto from = text_of(find_member(c, "from"));
      const auto to = text_of(find_member(c, "to"));
      if (!from || !to || from->empty() || to->empty()) continue;
      // Parameter and mask inputs feed a node but are not part of its chain.
      if (json_truthy(find_member(c, "toParam")) || json_truthy(find_member(c, "toMask"))) continue;
      upstream[*to] = *from;
      downstream[*from].push_back(*to);
    }
  }

  const OutputIndex outputs = index_outputs(*nodes, node_types);
  for (const char* output : {"shape", "glyphs", "image"}) {
    std::deque<std::string> queue;
    for (const Json& node : *nodes) {
      const auto id = text_of(find_member(node, "id"));
      if (!id || type_output(node, node_types) != output) continue;
      const auto up = upstream.find(*id);
      if (up != upstream.end() && indexed_output(outputs, up->second) == output) continue;
      queue.push_back(*id);
    }
    std::set<std::string> visited;
    while (!queue.empty()) {
      std::string id = std::move(queue.front());
      queue.pop_front();
      if (!visited.insert(id).second) continue;
      // A node's type decides; ids that name no node have none and stop the walk.
      if (indexed_output(outputs, id) != output) continue;
      result.push_back(id);
      if (const auto down = downstream.find(id); down != downstream.end()) {
        queue.insert(queue.end(), down->second.begin(), down->second.end());
      }
    }
  }
  return result;
}

Json merge_ranges(const Json& ranges) {
  // (start, end) pairs of whole frames.
  std::vector<FrameRange> kept = read_frame_ranges(ranges, RangeReading::whole_frames);
  std::stable_sort(kept.begin(), kept.end(),
                   [](const FrameRange& a, const FrameRange& b) { return a.first < b.first; });
  std::vector<FrameRange> merged;
  for (const FrameRange& r : kept) {
    if (!merged.empty() && merged.back().second >= r.first) {
      merged.back().second = std::max(merged.back().second, r.second);
    } else {
      merged.push_back(r);
    }
  }
  Json out = Json::array();
  for (const FrameRange& r : merged) out.push_back(Json{{"start", r.first}, {"end", r.second}});
  return out;
}

void collect_used_colours(const Json& clips, std::vector<std::string>& used) {
  if (!clips.is_array()) return;
  for (const Json& clip : clips) {
    if (const Json* targets = find_member(clip, "maskTargets"); targets != nullptr && targets->is_array()) {
      for (const Json& target : *targets) {
        if (auto colour = text_of(find_member(target, "colour"))) used.push_back(std::move(*colour));
      }
    }
    if (auto colour = text_of(find_member(clip, "parentColour"))) used.push_back(std::move(*colour));
    if (const Json* tracks = find_member(clip, "tracks"); tracks != nullptr && tracks->is_array()) {
      for (const Json& track : *tracks) {
        if (const Json* nested = find_member(track, "clips")) collect_used_colours(*nested, used);
      }
    }
  }
}

std::string pick_track_colour(const Json& doc, const std::vector<std::string>& also_used) {
  std::vector<std::string> used;
  if (const Json* tracks = find_member(doc, "tracks"); tracks != nullptr && tracks->is_array()) {
    for (const Json& track : *tracks) {
      if (const Json* clips = find_member(track, "clips")) collect_used_colours(*clips, used);
    }
  }
  used.insert(used.end(), also_used.begin(), also_used.end());
  if (used.empty()) return kTrackPalette[0];
  std::string best;
  std::size_t best_count = 0;
  for (const char* colour : kTrackPalette) {
    const auto count = static_cast<std::size_t>(std::count(used.begin(), used.end(), colour));
    if (best.empty() || count < best_count) {
      best = colour;
      best_count = count;
    }
  }
  return best;
}

Json fuse_mask_targets(Json& clip) {
  const Json* targets = find_member(clip, "maskTargets");
  const Json source = targets != nullptr && targets->is_array() ? *targets : Json::array();
  std::vector<std::string> group_order;
  std::map<std::string, Json> entries;
  for (const Json& target : source) {
    const Json* track_id = find_member(target, "trackId");
    std::string group = "null";
    if (track_id != nullptr)
      group = track_id->is_string() ? track_id->get<std::string>() : compact_json_text(*track_id);
    const Json* ranges_member = find_member(target, "ranges");
    const Json ranges = ranges_member != nullptr && ranges_member->is_array() ? *ranges_member : Json::array();
    auto found = entries.find(group);
    if (found == entries.end()) {
      Json entry = Json::object();
      entry["trackId"] = track_id != nullptr ? *track_id : Json(nullptr);
      if (const Json* colour = find_member(target, "colour"); colour != nullptr && !colour->is_null())
        entry["colour"] = *colour;
      entry["ranges"] = merge_ranges(ranges);
      entries.emplace(group, std::move(entry));
      group_order.push_back(group);
    } else {
      Json combined = found->second["ranges"];
      for (const Json& r : ranges) combined.push_back(r);
      found->second["ranges"] = merge_ranges(combined);
    }
  }
  Json fused = Json::array();
  for (const std::string& group : group_order) fused.push_back(entries[group]);
  if (clip.is_object()) clip["maskTargets"] = fused;
  return fused;
}

}  // namespace lt::engine
