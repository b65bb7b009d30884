#include "lt/engine/read_model/property_reading.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lt/engine/links/wire_paths.hpp"
#include "lt/engine/links/wired_values.hpp"
#include "lt/engine/read_model/clip_queries.hpp"
#include "lt/engine/read_model/model_values.hpp"
#include "lt/engine/read_model/scene_model.hpp"

namespace lt::engine {
namespace {

constexpr std::string_view kPaintCaps[] = {"shape.fill", "shape.stroke", "text.fill", "text.outline"};

std::optional<double> number_of(const std::optional<Json>& value) {
  if (!value || !value->is_number()) return std::nullopt;
  return value->get<double>();
}

std::optional<Json> element_of(const std::optional<Json>& value, std::size_t index) {
  if (!value || !value->is_array() || value->size() <= index) return std::nullopt;
  return (*value)[index];
}

const ClipEntryModel* first_entry(const ClipModel& clip, std::string_view cap) {
  for (const ClipEntryModel& entry : clip.entries) {
    if (entry.cap == cap) return &entry;
  }
  return nullptr;
}

bool is_paint_entry(const ClipModel& clip, std::string_view id) {
  return std::any_of(clip.entries.begin(), clip.entries.end(), [&](const ClipEntryModel& entry) {
    return entry.id == id && std::find(std::begin(kPaintCaps), std::end(kPaintCaps), entry.cap) != std::end(kPaintCaps);
  });
}

std::string entry_key(const ClipEntryModel& entry, std::string_view suffix) {
  return std::string(container_prefix(entry.container)) + "." + entry.id + std::string(suffix);
}

bool has_keyframes(const ClipModel& clip, std::string_view key) {
  auto it = clip.properties.find(std::string(key));
  return it != clip.properties.end() && !it->second.keyframes.empty();
}

// The port name of "in.<port>[.<rest>]"; none for any other path.
std::optional<std::string_view> port_name_of(std::string_view path) {
  if (!path.starts_with("in.")) return std::nullopt;
  const std::string_view rest = path.substr(3);
  const std::string_view name = rest.substr(0, rest.find('.'));
  if (name.empty()) return std::nullopt;
  return name;
}

// (path before the last '#', element index) for "path#index"; none when the text has no '#'.
struct IndexedPath {
  std::string_view base;
  std::optional<std::uint64_t> index;
};
std::optional<IndexedPath> split_index(std::string_view path) {
  const auto hash = path.rfind('#');
  if (hash == std::string_view::npos) return std::nullopt;
  return IndexedPath{path.substr(0, hash), parse_element_index(path.substr(hash + 1))};
}

// Reads under way on this thread: (reading clip id, in-port path).
thread_local std::vector<std::pair<std::string, std::string>> reads_in_progress;

struct ReadInProgress {
  ReadInProgress(std::string clip, std::string path) {
    reads_in_progress.emplace_back(std::move(clip), std::move(path));
  }
  ~ReadInProgress() { reads_in_progress.pop_back(); }
  ReadInProgress(const ReadInProgress&) = delete;
  ReadInProgress& operator=(const ReadInProgress&) = delete;
};

bool is_read_in_progress(std::string_view clip, std::string_view path) {
  return std::any_of(reads_in_progress.begin(), reads_in_progress.end(),
                     [&](const auto& pair) { return pair.first == clip && pair.second == path; });
}

}  // namespace

std::optional<std::uint64_t> parse_element_index(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

double json_member_number(const Json& object, std::string_view name, double fallback) {
  if (!object.is_object()) return fallback;
  auto it = object.find(std::string(name));
  if (it == object.end()) return fallback;
  if (it->is_boolean()) return it->get<bool>() ? 1.0 : 0.0;
  return it->is_number() ? it->get<double>() : fallback;
}

bool param_is_keyed(const ClipModel& clip, std::string_view name) {
  const std::string key = model_param_key(clip, name);
  if (has_keyframes(clip, key)) return true;
  if (const auto pair = axis_of_pair_key(clip, key)) return has_keyframes(clip, pair->first);
  if (const auto axes = center_pair_keys(clip, key)) {
    return has_keyframes(clip, axes->first) || has_keyframes(clip, axes->second);
  }
  return false;
}

double stored_axis_number_at(const ClipModel& clip, std::string_view key, double frame) {
  return number_of(clip_value_at(clip, key, frame)).value_or(0.0);
}

std::optional<Json> stored_property_value_at(const ClipModel& clip, std::string_view key, double frame) {
  if (const auto axes = center_pair_keys(clip, key)) {
    return Json::array(
        {stored_axis_number_at(clip, axes->first, frame), stored_axis_number_at(clip, axes->second, frame)});
  }
  const auto pair = axis_of_pair_key(clip, key);
  if (!pair) return clip_value_at(clip, key, frame);
  return element_of(clip_value_at(clip, pair->first, frame), static_cast<std::size_t>(pair->second));
}

std::optional<double> wire_source_number_at(const ClipModel& clip, std::string_view path, double frame) {
  if (const InPortRead port = in_port_value_at(clip, path, frame); port.in_port) return port.value;
  if (const auto indexed = split_index(path)) {
    if (!indexed->index) return std::nullopt;
    const auto value = stored_property_value_at(clip, model_param_key(clip, indexed->base), frame);
    if (!value || !value->is_array() || value->size() <= *indexed->index) return std::nullopt;
    return number_of((*value)[*indexed->index]);
  }
  return number_of(stored_property_value_at(clip, model_param_key(clip, path), frame));
}

std::optional<Json> driven_property_value_at(const ClipModel& clip, std::string_view name, double frame) {
  if (clip.paramLinks.empty()) return std::nullopt;
  const std::string key = model_param_key(clip, name);
  const auto axes = parse_link_target(key);
  std::vector<ParamLinkRecord> links = clip.paramLinks;
  bool meets = false;
  for (ParamLinkRecord& link : links) {
    link.to = model_param_key(clip, link.to);
    for (const std::string& axis : parse_link_target(link.to)) {
      meets = meets || std::find(axes.begin(), axes.end(), axis) != axes.end();
    }
  }
  if (!meets) return std::nullopt;
  const auto numbers = wired_value(
      links, key, [&](std::string_view axis) { return wire_source_number_at(clip, axis, frame); },
      [&](std::string_view to) { return param_is_keyed(clip, to.substr(0, to.rfind('#'))); });
  if (!numbers || numbers->empty()) return std::nullopt;
  if (numbers->size() == 1 && !key.ends_with(".scale")) return number_json(numbers->front());
  auto stored = stored_property_value_at(clip, key, frame);
  Json out = stored && stored->is_array() ? std::move(*stored) : Json::array();
  while (out.size() < numbers->size()) out.push_back(0);
  for (std::size_t i = 0; i < numbers->size(); ++i) out[i] = number_json((*numbers)[i]);
  return out;
}

std::optional<Json> animated_property_value_at(const ClipModel& clip, std::string_view key, double frame) {
  if (auto driven = driven_property_value_at(clip, key, frame)) return driven;
  return stored_property_value_at(clip, key, frame);
}

double axis_number_at(const ClipModel& clip, std::string_view key, double frame) {
  return number_of(animated_property_value_at(clip, key, frame)).value_or(0.0);
}

std::optional<Json> property_value_at(const ClipModel& clip, std::string_view name, double frame) {
  if (auto driven = driven_property_value_at(clip, name, frame)) return driven;
  if (const auto axes = center_pair_keys(clip, name)) {
    return Json::array({axis_number_at(clip, axes->first, frame), axis_number_at(clip, axes->second, frame)});
  }
  const auto pair = axis_of_pair_key(clip, name);
  if (!pair) return clip_value_at(clip, model_param_key(clip, name), frame);
  return element_of(animated_property_value_at(clip, pair->first, frame), static_cast<std::size_t>(pair->second));
}

double property_number_at(const ClipModel& clip, std::string_view name, double frame, double fallback) {
  return number_of(property_value_at(clip, name, frame)).value_or(fallback);
}

std::optional<double> property_number_opt_at(const ClipModel& clip, std::string_view name, double frame) {
  return number_of(property_value_at(clip, name, frame));
}

std::pair<double, double> property_pair_at(const ClipModel& clip, std::string_view name, double frame,
                                           std::pair<double, double> fallback) {
  const auto value = property_value_at(clip, name, frame);
  if (!value || !value->is_array() || value->size() < 2) return fallback;
  const Json& x = (*value)[0];
  const Json& y = (*value)[1];
  return {x.is_number() ? x.get<double>() : fallback.first, y.is_number() ? y.get<double>() : fallback.second};
}

std::optional<std::string> container_param_key(const ClipModel& clip, std::string_view cap, std::string_view suffix) {
  const ClipEntryModel* entry = first_entry(clip, cap);
  if (entry == nullptr) return std::nullopt;
  std::string key = model_param_key(clip, entry_key(*entry, suffix));
  if (!clip.properties.contains(key)) return std::nullopt;
  return key;
}

std::optional<Json> container_param_value_at(const ClipModel& clip, std::string_view cap, std::string_view suffix,
                                             double frame) {
  const auto key = container_param_key(clip, cap, suffix);
  if (!key) return std::nullopt;
  return animated_property_value_at(clip, *key, frame);
}

double container_param_number_at(const ClipModel& clip, std::string_view cap, std::string_view suffix, double frame,
                                 double fallback) {
  return number_of(container_param_value_at(clip, cap, suffix, frame)).value_or(fallback);
}

std::optional<Json> static_param_value(const ClipModel& clip, std::string_view cap, std::string_view suffix) {
  const auto key = container_param_key(clip, cap, suffix);
  if (!key) return std::nullopt;
  return clip.properties.at(*key).static_value;
}

bool paint_is_none(const ClipModel& clip, std::string_view cap) {
  const auto value = static_param_value(clip, cap, ".paint");
  return value && value->is_string() && value->get_ref<const std::string&>() == "none";
}

std::optional<std::string> source_param_key(const ClipModel& clip, std::string_view suffix) {
  for (const auto& [key, property] : clip.properties) {
    if (!key.starts_with("src.") || !key.ends_with(suffix) || key.size() < 4 + suffix.size()) continue;
    const std::string_view rest = std::string_view(key).substr(4);
    const std::string_view entry = rest.substr(0, rest.find('.'));
    if (is_paint_entry(clip, entry)) continue;
    return key;
  }
  return std::nullopt;
}

double source_param_number_at(const ClipModel& clip, std::string_view suffix, double frame, double fallback) {
  const auto key = source_param_key(clip, suffix);
  if (!key) return fallback;
  return number_of(animated_property_value_at(clip, *key, frame)).value_or(fallback);
}

std::array<float, 4> source_param_colour(const ClipModel& clip, std::string_view suffix,
                                         std::array<float, 4> fallback) {
  const auto key = source_param_key(clip, suffix);
  if (!key) return fallback;
  const auto& value = clip.properties.at(*key).static_value;
  if (!value || !value->is_array() || value->size() < 3) return fallback;
  std::array<float, 4> out = fallback;
  for (std::size_t k = 0; k < 3; ++k) {
    if ((*value)[k].is_number()) out[k] = static_cast<float>((*value)[k].get<double>());
  }
  out[3] = value->size() > 3 && (*value)[3].is_number() ? static_cast<float>((*value)[3].get<double>()) : 1.0f;
  return out;
}

std::vector<double> corner_radius_key_frames(const ClipModel& clip) {
  std::vector<double> frames;
  const auto key = source_param_key(clip, ".cornerRadius");
  if (!key) return frames;
  for (const Keyframe& key_frame : clip.properties.at(*key).keyframes) frames.push_back(key_frame.frame);
  return frames;
}

int entry_choice_at(const ClipModel& clip, std::string_view prefix, std::string_view entry_id, std::string_view name,
                    double frame, const std::array<std::string_view, 3>& names) {
  const std::string key =
      model_param_key(clip, std::string(prefix) + "." + std::string(entry_id) + "." + std::string(name));
  const auto value = animated_property_value_at(clip, key, frame);
  if (!value || !value->is_string()) return 0;
  const auto& text = value->get_ref<const std::string&>();
  for (int i = 0; i < 3; ++i) {
    if (text == names[static_cast<std::size_t>(i)]) return i;
  }
  return 0;
}

float entry_number_at(const ClipModel& clip, std::string_view prefix, std::string_view entry_id, std::string_view name,
                      double frame, float fallback) {
  const std::string key =
      model_param_key(clip, std::string(prefix) + "." + std::string(entry_id) + "." + std::string(name));
  const auto value = number_of(animated_property_value_at(clip, key, frame));
  return value ? static_cast<float>(*value) : fallback;
}

double effect_param_number_at(const ClipModel& clip, std::string_view entry_id, std::string_view name, double frame,
                              double fallback) {
  const std::string key = "fx." + std::string(entry_id) + "." + std::string(name);
  return number_of(animated_property_value_at(clip, key, frame)).value_or(fallback);
}

InPortRead in_port_value_at(const ClipModel& clip, std::string_view path, double frame) {
  std::uint64_t index = 0;
  std::string_view port_path = path;
  if (const auto indexed = split_index(path)) {
    port_path = indexed->base;
    index = indexed->index.value_or(0);
  }
  const auto name = port_name_of(port_path);
  if (!name) return {};
  InPortRead answer{true, std::nullopt};
  const auto port =
      std::find_if(clip.inPorts.begin(), clip.inPorts.end(), [&](const InPortModel& p) { return p.id == *name; });
  if (port == clip.inPorts.end()) return answer;
  const auto source = resolve_port_source(*port);
  if (!source) return answer;
  if (is_read_in_progress(clip.id, path)) return answer;
  const ReadInProgress guard(clip.id, std::string(path));
  const auto components = parse_link_target(port->path);
  if (index >= components.size()) return answer;
  const std::string& param = components[index];
  const ClipModel& source_clip = source->first->sources.at(source->second);
  const double ppf = source->first->ppf;
  const double source_frame = comp_to_clip_frame(source_clip, clip_to_comp_frame(clip, frame, ppf), ppf);
  if (const InPortRead inner = in_port_value_at(source_clip, param, source_frame); inner.in_port) return inner;
  if (const auto indexed = split_index(param)) {
    if (!indexed->index) return answer;
    const auto value =
        animated_property_value_at(source_clip, model_param_key(source_clip, indexed->base), source_frame);
    if (value && value->is_array() && value->size() > *indexed->index)
      answer.value = number_of((*value)[*indexed->index]);
    return answer;
  }
  answer.value = number_of(animated_property_value_at(source_clip, model_param_key(source_clip, param), source_frame));
  return answer;
}

std::optional<std::vector<std::optional<double>>> in_port_values_at(const ClipModel& clip, std::string_view path,
                                                                    double frame) {
  if (!port_name_of(path)) return std::nullopt;
  std::vector<std::optional<double>> values;
  for (const std::string& component : parse_link_target(path))
    values.push_back(in_port_value_at(clip, component, frame).value);
  return values;
}

const ClipModel* find_object_in_tree(const std::vector<ClipModel>& clips, std::string_view id) {
  for (const ClipModel& clip : clips) {
    if (clip.id == id) return &clip;
    for (const TrackModel& track : clip.tracks) {
      if (const ClipModel* found = find_object_in_tree(track.clips, id)) return found;
    }
  }
  return nullptr;
}

const ClipModel* find_object_in_timeline(const SceneModel& scene, std::string_view id) {
  for (const TrackModel& track : scene.tracks) {
    if (const ClipModel* found = find_object_in_tree(track.clips, id)) return found;
  }
  return nullptr;
}

}  // namespace lt::engine
