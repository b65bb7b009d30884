#include <cmath>

#include "key_tracks.hpp"
#include "kind_compiles.hpp"
#include "lt/engine/read_model/clip_queries.hpp"
#include "lt/engine/read_model/model_values.hpp"
#include "payload_numbers.hpp"

namespace lt::app::kelve {
namespace {

using engine::ClipModel;

bool has_keys(const ClipModel& clip, const std::optional<std::string>& key) {
  if (!key) return false;
  auto it = clip.properties.find(*key);
  return it != clip.properties.end() && !it->second.keyframes.empty();
}

void insert_keyed(Json& out, const ClipModel& clip, const std::optional<std::string>& key, const char* member,
                  std::vector<std::string>& notes) {
  if (!has_keys(clip, key)) return;
  if (auto track = param_keys_to_json(clip, *key, std::nullopt, &notes)) out[member] = std::move(*track);
}

std::optional<Json> trim_track(const ClipModel& clip, double frame_cap, std::vector<std::string>& notes) {
  const engine::ClipEntryModel* trim = nullptr;
  for (const auto& entry : clip.entries) {
    if (entry.container == "effects" && entry.cap == "trim") {
      trim = &entry;
      break;
    }
  }
  if (trim == nullptr) return std::nullopt;
  const std::string prefix = "fx." + trim->id + ".";
  double lo = INFINITY, hi = -INFINITY;
  for (auto it = clip.properties.lower_bound(prefix); it != clip.properties.end() && it->first.starts_with(prefix);
       ++it) {
    for (const auto& key : it->second.keyframes) {
      if (std::isnan(key.frame)) continue;
      lo = std::min(lo, key.frame);
      hi = std::max(hi, key.frame);
    }
  }
  if (lo > hi) return std::nullopt;
  const std::int64_t first = saturate_i64(std::floor(lo));
  std::int64_t last = std::max(saturate_i64(std::ceil(hi)), first);
  if (static_cast<double>(last) - static_cast<double>(first) > frame_cap) {
    notes.push_back(
        fmt::format("{}: the trim track was cut after {} frames", clip.id, static_cast<std::int64_t>(frame_cap)));
    last = first + static_cast<std::int64_t>(frame_cap);
  }
  Json position = Json::array(), length = Json::array();
  for (std::int64_t f = first; f <= last; ++f) {
    const auto window = engine::active_trim_at(clip, static_cast<double>(f));
    if (!window) return std::nullopt;
    position.push_back(sampled_key_json(f, double_json(window->position)));
    length.push_back(sampled_key_json(f, double_json(window->length)));
  }
  Json track = Json::object();
  track["position"] = std::move(position);
  track["length"] = std::move(length);
  return track;
}

std::optional<Json> opacity_track(const ClipModel& clip, std::string_view cap) {
  if (engine::paint_is_none(clip, cap)) return std::nullopt;
  if (cap == "shape.stroke" && !engine::find_clip_entry(clip, cap)) return std::nullopt;
  const double base = engine::container_param_number_at(clip, cap, ".opacity", 0.0, 1.0);
  const auto colour_key = engine::container_param_key(clip, cap, ".color");
  if (has_keys(clip, colour_key)) {
    Json records = *param_keys_to_json(clip, *colour_key, std::nullopt);
    const auto alpha_of = [](const Json& value) {
      return value.is_array() && value.size() >= 4 && value[3].is_number() ? value[3].get<double>() : 1.0;
    };
    bool differs = false;
    for (const Json& record : records) differs = differs || std::abs(alpha_of(record["value"]) - 1.0) > 1e-6;
    if (differs) {
      for (Json& record : records) {
        const double alpha = alpha_of(record["value"]);
        record["value"] = double_json(alpha < 1.0 ? alpha : base);
      }
      return records;
    }
  }
  const auto opacity_key = engine::container_param_key(clip, cap, ".opacity");
  if (has_keys(clip, opacity_key)) return param_keys_to_json(clip, *opacity_key, std::nullopt);
  return std::nullopt;
}

}  // namespace

Json object_param_tracks(const ClipModel& clip, double frame_cap, std::vector<std::string>& notes) {
  Json out = Json::object();
  static constexpr std::pair<const char*, const char*> kTextRows[] = {{".size", "text_size_keyframes"},
                                                                      {".tracking", "tracking_keyframes"},
                                                                      {".lineSpacing", "line_spacing_keyframes"}};
  static constexpr std::pair<const char*, const char*> kShapeRows[] = {{".width", "shape_width_keyframes"},
                                                                       {".height", "shape_height_keyframes"},
                                                                       {".cornerRadius", "shape_corner_keyframes"},
                                                                       {".sides", "shape_sides_keyframes"},
                                                                       {".innerRadius", "shape_depth_keyframes"}};
  if (clip.objectType == "text") {
    for (const auto& [suffix, member] : kTextRows)
      insert_keyed(out, clip, engine::source_param_key(clip, suffix), member, notes);
    return out;
  }
  if (clip.objectType != "shape") return out;
  for (const auto& [suffix, member] : kShapeRows)
    insert_keyed(out, clip, engine::source_param_key(clip, suffix), member, notes);
  if (auto trim = trim_track(clip, frame_cap, notes)) out["stroke_trim_keyframes"] = std::move(*trim);
  insert_keyed(out, clip, engine::container_param_key(clip, "shape.stroke", ".width"), "stroke_width_keyframes", notes);
  for (auto [cap, member] :
       {std::pair{"shape.fill", "fill_color_keyframes"}, std::pair{"shape.stroke", "stroke_color_keyframes"}}) {
    const auto key = engine::container_param_key(clip, cap, ".color");
    if (!has_keys(clip, key)) continue;
    Json records = *param_keys_to_json(clip, *key, std::nullopt);
    for (Json& record : records) {
      Json& value = record["value"];
      if (value.is_array() && value.size() > 3) value.erase(value.begin() + 3, value.end());
    }
    out[member] = std::move(records);
  }
  for (auto [cap, member] :
       {std::pair{"shape.fill", "fill_opacity_keyframes"}, std::pair{"shape.stroke", "stroke_opacity_keyframes"}}) {
    if (auto track = opacity_track(clip, cap)) out[member] = std::move(*track);
  }
  const auto soft = engine::container_param_key(clip, "shape.fill", ".softEdge");
  if (!has_keys(clip, soft)) return out;
  const Json records = *param_keys_to_json(clip, *soft, std::nullopt);
  if (engine::find_clip_entry(clip, "shape.stroke") && !engine::paint_is_none(clip, "shape.stroke") &&
      engine::container_param_number_at(clip, "shape.stroke", ".width", 0.0, 0.0) > 0) {
    out["stroke_soft_edge_keyframes"] = records;
  }
  if (!engine::paint_is_none(clip, "shape.fill")) out["fill_soft_edge_keyframes"] = records;
  return out;
}

}  // namespace lt::app::kelve
