#include <algorithm>
#include <cmath>

#include "key_tracks.hpp"
#include "kind_compiles.hpp"
#include "lt/engine/read_model/model_values.hpp"
#include "payload_numbers.hpp"

namespace lt::app::kelve {
namespace {

using engine::ClipModel;
using engine::EffectStackEntry;

struct Blocks {
  std::uint32_t h = 1;
  std::uint32_t v = 1;
  friend bool operator==(const Blocks&, const Blocks&) = default;
};

std::uint32_t block_count(double value) {
  const double rounded = std::max(std::round(value), 1.0);
  return static_cast<std::uint32_t>(std::min(rounded, 4294967295.0));
}

Blocks blocks_of(double size, double width, double height) {
  const double s = std::clamp(std::isnan(size) ? 1.0 : size, 1.0, 200.0);
  return {block_count(1920.0 / s), block_count(height * 1920.0 / (std::max(width, 1.0) * s))};
}

Blocks blocks_at(const ClipModel& clip, const std::string& id, double frame, double width, double height) {
  double size = 16.0;
  for (const EffectStackEntry& entry : engine::effect_stack_at(clip, frame)) {
    if (entry.id == id) {
      size = engine::effect_param_number(entry, "size", 16.0);
      break;
    }
  }
  return blocks_of(size, width, height);
}

Json block_tracks(const ClipModel& clip, const std::string& id, double width, double height, double frame_cap,
                  std::vector<std::string>& notes) {
  auto it = clip.properties.find("fx." + id + ".size");
  if (it == clip.properties.end() || it->second.keyframes.empty()) return nullptr;
  double lo_frame = INFINITY, hi_frame = -INFINITY;
  for (const auto& key : it->second.keyframes) {
    lo_frame = std::min(lo_frame, key.frame);
    hi_frame = std::max(hi_frame, key.frame);
  }
  const std::int64_t lo = saturate_i64(std::floor(lo_frame));
  std::int64_t hi = saturate_i64(std::ceil(hi_frame));
  if (static_cast<double>(hi) - static_cast<double>(lo) > frame_cap) {
    notes.push_back(fmt::format("{}: the pixelate block tracks were cut after {} frames", clip.id,
                                static_cast<std::int64_t>(frame_cap)));
    hi = lo + static_cast<std::int64_t>(frame_cap);
  }
  std::vector<std::pair<std::int64_t, Blocks>> samples;
  Blocks current = blocks_at(clip, id, static_cast<double>(lo), width, height);
  samples.emplace_back(lo, current);
  for (std::int64_t f = lo + 1; f <= hi; ++f) {
    const Blocks next = blocks_at(clip, id, static_cast<double>(f), width, height);
    if (next == current) continue;
    if (samples.back().first != f - 1) samples.emplace_back(f - 1, current);
    samples.emplace_back(f, next);
    current = next;
  }
  if (samples.back().first != hi) samples.emplace_back(hi, current);
  Json h = Json::array(), v = Json::array();
  for (const auto& [frame, blocks] : samples) {
    h.push_back(sampled_key_json(frame, Json(blocks.h)));
    v.push_back(sampled_key_json(frame, Json(blocks.v)));
  }
  Json tracks = Json::object();
  tracks["hblocks"] = std::move(h);
  tracks["vblocks"] = std::move(v);
  return tracks;
}

Json secondary_glow_params(const EffectStackEntry& glow) {
  Json params = Json::object();
  params["amount"] = double_json(engine::effect_param_number(glow, "secondaryAmount", 0.5));
  params["size"] = double_json(engine::effect_param_number(glow, "secondarySize", 40));
  params["blend"] = double_json(engine::effect_param_number(glow, "secondaryBlend", 0.2));
  params["colorScale"] = true;
  params["redScale"] = double_json(engine::effect_param_number(glow, "secondaryRed", 1));
  params["greenScale"] = double_json(engine::effect_param_number(glow, "secondaryGreen", 1));
  params["blueScale"] = double_json(engine::effect_param_number(glow, "secondaryBlue", 1));
  return params;
}

}  // namespace

std::optional<Json> effect_node_graph(const ClipModel& clip, double width, double height, double frame_cap,
                                      std::vector<std::string>& notes) {
  const std::vector<EffectStackEntry> entries = engine::effect_stack_at(clip, 0.0);
  if (entries.empty()) return std::nullopt;
  Json nodes = Json::array();
  Json connections = Json::array();
  std::string previous = "source";
  const auto link = [&](const std::string& to) {
    Json connection = Json::object();
    connection["from"] = previous;
    connection["to"] = to;
    connections.push_back(std::move(connection));
    previous = to;
  };
  for (size_t i = 0; i < entries.size(); ++i) {
    const EffectStackEntry& entry = entries[i];
    const std::string id = fmt::format("fx{}", i);
    Json node = Json::object();
    node["id"] = id;
    node["type"] = entry.kind;
    if (entry.kind == "fill" || entry.kind == "stroke") {
      node["params"] = entry.params;
      nodes.push_back(std::move(node));
      link(id);
      continue;
    }
    const bool secondary = entry.kind == "glow" && engine::effect_param_number(entry, "secondary", 0) > 0.5;
    Json params = Json::object();
    for (const auto& [name, value] : entry.params.items()) {
      if (name.starts_with("secondary") || name.starts_with("_")) continue;
      params[name] = value;
    }
    Json tracks = Json::object();
    if (entry.kind == "grain") params["monochrome"] = false;
    if (entry.kind == "dirblur") params["kind"] = 2u;
    if (entry.kind == "zoomblur") params["kind"] = 3u;
    if (entry.kind == "pixelate") {
      const Blocks blocks = blocks_of(engine::effect_param_number(entry, "size", 16.0), width, height);
      remove_member_moving_last(params, "size");
      params["hblocks"] = blocks.h;
      params["vblocks"] = blocks.v;
      Json blocks_keys = block_tracks(clip, entry.id, width, height, frame_cap, notes);
      if (!blocks_keys.is_null()) tracks = std::move(blocks_keys);
    } else {
      const std::string prefix = "fx." + entry.id + ".";
      for (auto it = clip.properties.lower_bound(prefix); it != clip.properties.end() && it->first.starts_with(prefix);
           ++it) {
        if (it->second.keyframes.empty()) continue;
        const std::string name = it->first.substr(prefix.size());
        auto member = params.find(name);
        if (member == params.end()) continue;
        if (!member->is_number() && !(entry.kind == "tint" && member->is_array())) continue;
        if (auto track = param_keys_to_json(clip, it->first, std::nullopt, &notes)) tracks[name] = std::move(*track);
      }
    }
    node["params"] = std::move(params);
    if (!tracks.empty()) node["paramKeyframes"] = std::move(tracks);
    nodes.push_back(std::move(node));
    link(id);
    if (secondary) {
      const std::string second = id + "b";
      Json glow = Json::object();
      glow["id"] = second;
      glow["type"] = "glow";
      glow["params"] = secondary_glow_params(entry);
      nodes.push_back(std::move(glow));
      link(second);
    }
  }
  Json graph = Json::object();
  graph["nodes"] = std::move(nodes);
  graph["connections"] = std::move(connections);
  return graph;
}

}  // namespace lt::app::kelve
