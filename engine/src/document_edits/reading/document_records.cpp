#include "lt/engine/document_edits/reading/document_records.hpp"

#include <algorithm>
#include <cmath>

#include "document_edits/reading/json_fields.hpp"

namespace lt::engine {
namespace {

std::vector<std::string> member_texts(const Json& array, std::string_view name) {
  std::vector<std::string> out;
  if (!array.is_array()) return out;
  for (const Json& element : array) {
    if (const std::string* text = fields::text_member(element, name)) out.push_back(*text);
  }
  return out;
}

}  // namespace

std::optional<BinRecord> read_bin_record(const Json& element) {
  const std::string* id = fields::text_member(element, "id");
  if (id == nullptr) return std::nullopt;
  BinRecord bin{*id, fields::text_or(element, "name", "Bin"), std::nullopt};
  if (const std::string* parent = fields::text_member(element, "parent")) bin.parent = *parent;
  return bin;
}

std::vector<BinRecord> read_bin_records(const Json& project) {
  std::vector<BinRecord> bins;
  if (const Json* elements = fields::array_member(project, "bins")) {
    for (const Json& element : *elements) {
      if (auto bin = read_bin_record(element)) bins.push_back(std::move(*bin));
    }
  }
  return bins;
}

std::vector<std::string> bin_ids(const std::vector<BinRecord>& bins) {
  std::vector<std::string> ids;
  for (const BinRecord& bin : bins) ids.push_back(bin.id);
  return ids;
}

std::vector<std::string> child_bin_names(const std::vector<BinRecord>& bins, const std::optional<std::string>& parent) {
  std::vector<std::string> names;
  for (const BinRecord& bin : bins) {
    if (bin.parent == parent) names.push_back(bin.name);
  }
  return names;
}

std::vector<LaneMergeGroup> read_lane_merge_groups(const Json& lane_merges) {
  std::vector<LaneMergeGroup> groups;
  if (!lane_merges.is_array()) return groups;
  for (const Json& inner : lane_merges) {
    if (!inner.is_array()) continue;
    LaneMergeGroup group = array_strings(inner);
    if (group.size() >= 2) groups.push_back(std::move(group));
  }
  return groups;
}

std::vector<LaneMergeGroup> lane_merge_groups_to_write(const std::vector<LaneMergeGroup>& groups) {
  std::vector<LaneMergeGroup> kept;
  std::copy_if(groups.begin(), groups.end(), std::back_inserter(kept), [](const auto& g) { return g.size() >= 2; });
  return kept;
}

Json lane_merge_arrays(const std::vector<LaneMergeGroup>& groups) {
  Json out = Json::array();
  for (const LaneMergeGroup& group : groups) {
    Json inner = Json::array();
    for (const std::string& key : group) inner.push_back(key);
    out.push_back(std::move(inner));
  }
  return out;
}

std::vector<FrameRange> read_frame_ranges(const Json& ranges, RangeReading reading) {
  std::vector<FrameRange> out;
  if (!ranges.is_array()) return out;
  for (const Json& range : ranges) {
    double start = fields::number_or(range, "start", 0.0);
    double end = fields::number_or(range, "end", 0.0);
    if (reading == RangeReading::as_stored) {
      out.emplace_back(start, end);
      continue;
    }
    start = std::max(std::floor(start + 0.5), 0.0);
    end = std::floor(end + 0.5);
    if (end > start) out.emplace_back(start, end);
  }
  return out;
}

Json range_objects(const std::vector<FrameRange>& ranges) {
  Json out = Json::array();
  for (const auto& [start, end] : ranges) {
    Json range = Json::object();
    range["start"] = fields::float_value(start);
    range["end"] = fields::float_value(end);
    out.push_back(std::move(range));
  }
  return out;
}

std::vector<std::shared_ptr<const Json>> shared_history_entries(const Json& values) {
  std::vector<std::shared_ptr<const Json>> out;
  if (!values.is_array()) return out;
  for (const Json& value : values) out.push_back(std::make_shared<const Json>(value));
  return out;
}

std::vector<std::optional<std::string>> read_history_labels(const Json& labels) {
  std::vector<std::optional<std::string>> out;
  if (!labels.is_array()) return out;
  for (const Json& label : labels) {
    out.push_back(label.is_string() ? std::optional<std::string>(label.get<std::string>()) : std::nullopt);
  }
  return out;
}

std::vector<std::int64_t> integer_items(const Json& values) {
  std::vector<std::int64_t> out;
  if (!values.is_array()) return out;
  for (const Json& value : values) {
    if (value.is_number_unsigned()) {
      const auto v = value.get<std::uint64_t>();
      if (v <= static_cast<std::uint64_t>(INT64_MAX)) out.push_back(static_cast<std::int64_t>(v));
    } else if (value.is_number_integer()) {
      out.push_back(value.get<std::int64_t>());
    }
  }
  return out;
}

std::vector<std::string> array_strings(const Json& array) {
  std::vector<std::string> out;
  if (!array.is_array()) return out;
  for (const Json& element : array) {
    if (element.is_string()) out.push_back(element.get<std::string>());
  }
  return out;
}

std::vector<std::string> collect_member_ids(const Json& array) { return member_texts(array, "id"); }
std::vector<std::string> collect_member_names(const Json& array) { return member_texts(array, "name"); }

std::vector<std::string> read_av_link_ids(const Json& av_links, std::string_view own_id) {
  std::vector<std::string> out;
  for (std::string& id : array_strings(av_links)) {
    if (!id.empty() && id != own_id) out.push_back(std::move(id));
  }
  return out;
}

std::vector<std::string> texts_except(const std::vector<std::string>& texts, std::string_view text) {
  std::vector<std::string> out;
  std::copy_if(texts.begin(), texts.end(), std::back_inserter(out), [&](const std::string& t) { return t != text; });
  return out;
}

std::vector<Json*> scenes_with_tracks(Json& timelines) {
  std::vector<Json*> out;
  if (!timelines.is_array()) return out;
  for (Json& element : timelines) {
    Json* scene = find_member(element, "scene");
    if (scene != nullptr && fields::has_member(*scene, "tracks")) out.push_back(scene);
  }
  return out;
}

std::vector<double> read_keyframe_frames(const Json& keyframes) {
  std::vector<double> out;
  if (!keyframes.is_array()) return out;
  for (const Json& key : keyframes) {
    if (auto frame = fields::number_member(key, "frame")) out.push_back(*frame);
  }
  return out;
}

std::optional<PortRecord> read_port_record(const Json& element) {
  const std::string* id = fields::text_member(element, "id");
  if (id == nullptr) return std::nullopt;
  return PortRecord{*id, fields::text_or(element, "name", ""), fields::text_or(element, "clip", ""),
                    fields::text_or(element, "path", "")};
}

std::vector<PortRecord> parse_port_records(const Json& in_ports) {
  std::vector<PortRecord> out;
  if (!in_ports.is_array()) return out;
  for (const Json& element : in_ports) {
    if (auto port = read_port_record(element)) out.push_back(std::move(*port));
  }
  return out;
}

const PortRecord* find_port_by_id(const std::vector<PortRecord>& ports, std::string_view id) {
  auto it = std::find_if(ports.begin(), ports.end(), [&](const PortRecord& p) { return p.id == id; });
  return it == ports.end() ? nullptr : &*it;
}

const PortRecord* find_port_by_source(const std::vector<PortRecord>& ports, std::string_view clip_id,
                                      std::string_view path) {
  auto it = std::find_if(ports.begin(), ports.end(),
                         [&](const PortRecord& p) { return p.clip == clip_id && p.path == path; });
  return it == ports.end() ? nullptr : &*it;
}

std::optional<LinkPair> read_link_pair(const Json& element) {
  const std::string* from = fields::text_member(element, "from");
  const std::string* to = fields::text_member(element, "to");
  if (from == nullptr || to == nullptr) return std::nullopt;
  return LinkPair{*from, *to};
}

std::vector<LinkPair> fan_out_link_pairs(const std::vector<std::string>& driving,
                                         const std::vector<std::string>& driven) {
  std::vector<LinkPair> out;
  if (driving.size() != 1) return out;
  for (const std::string& key : driven) out.emplace_back(driving.front(), key);
  return out;
}

std::vector<std::string> component_keys(std::string_view path, std::size_t first, std::size_t last) {
  std::vector<std::string> out;
  for (std::size_t i = first; i < last; ++i) out.push_back(std::string(path) + "#" + std::to_string(i));
  return out;
}

std::vector<std::string> node_names_on_clip(const std::vector<std::string>& keys, std::string_view clip_id) {
  std::vector<std::string> out;
  for (const std::string& key : keys) out.push_back(std::string(clip_id) + "/" + key);
  return out;
}

std::vector<LinkPair> links_not_into(const Json& param_links, std::string_view target) {
  std::vector<LinkPair> out;
  if (!param_links.is_array()) return out;
  for (const Json& link : param_links) {
    auto pair = read_link_pair(link);
    if (pair && pair->second != target) out.push_back(std::move(*pair));
  }
  return out;
}

std::vector<Json> values_for_ids(const std::vector<std::string>& keys, const Json& map) {
  std::vector<Json> out;
  for (const std::string& key : keys) {
    if (const Json* value = find_member(map, key)) out.push_back(*value);
  }
  return out;
}

bool is_shape_size_key(std::string_view key) {
  for (std::string_view ending : {".width", ".height", ".cornerRadius", ".sides", ".innerRadius", ".angle"}) {
    if (key.ends_with(ending)) return true;
  }
  return false;
}

std::optional<std::string> find_shape_size_key(const Json& properties, std::size_t& from) {
  if (!properties.is_object()) return std::nullopt;
  std::size_t position = 0;
  for (const auto& [key, value] : properties.items()) {
    if (position++ < from) continue;
    if (key.find("shape_geometry") != std::string::npos && is_shape_size_key(key)) {
      from = position;
      return key;
    }
  }
  from = position;
  return std::nullopt;
}

std::array<double, 4> ease_handle_numbers(const Json& handles, std::array<std::size_t, 4> positions) {
  std::array<double, 4> out{};
  for (std::size_t i = 0; i < 4; ++i) out[i] = fields::number_or(fields::element(&handles, positions[i]), 0.0);
  return out;
}

}  // namespace lt::engine
