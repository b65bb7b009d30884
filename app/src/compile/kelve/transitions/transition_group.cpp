#include <algorithm>
#include <cmath>
#include <numbers>

#include "../key_tracks.hpp"
#include "../payload_numbers.hpp"
#include "kelve_transitions.hpp"
#include "lt/engine/transitions/transition_timing.hpp"

namespace lt::app::kelve {
namespace {

constexpr const char* kPeakedParams[] = {"length", "amount", "strength", "size"};
constexpr size_t kMostPeakIntervals = 24;

Json transition_params(const engine::TransitionSpec& spec) {
  Json params = Json::object();
  params["angle"] = double_json(engine::transition_param_number(spec, "angle"));
  params["soft"] = double_json(engine::transition_param_number(spec, "soft"));
  params["dir"] = engine::transition_param_text(spec, "dir");
  params["over"] = engine::transition_param_bool(spec, "over").value_or(false);
  params["shape"] = engine::transition_param_text(spec, "shape");
  params["cx"] = double_json(engine::transition_param_number(spec, "cx"));
  params["cy"] = double_json(engine::transition_param_number(spec, "cy"));
  params["amount"] = double_json(engine::transition_param_number(spec, "amount"));
  params["blur"] = double_json(engine::transition_param_number(spec, "blur"));
  return params;
}

Json peak_keys(double peak, double visible_length, double offset, double full, const std::string& ease,
               std::vector<std::string>& sentences, const std::string& id) {
  const auto steps = static_cast<size_t>(std::min<double>(std::max(visible_length, 2.0), kMostPeakIntervals));
  Json keys = Json::array();
  for (size_t k = 0; k <= steps; ++k) {
    const double t = static_cast<double>(k) * visible_length / static_cast<double>(steps);
    const double progress = std::clamp((offset + t) / full, 0.0, 1.0);
    const double eased = engine::transition_ease_at(ease, progress);
    keys.push_back(sampled_key_json(round_i64(t), double_json(peak * std::sin(std::numbers::pi * eased))));
  }
  if (const size_t dropped = keep_later_key_per_frame(keys)) {
    sentences.push_back(same_frame_note("transition:" + id, "peak", dropped));
  }
  return keys;
}

}  // namespace

Json transition_group_object(const PlacedTransition& placed, const engine::TransitionSpec& spec, Json children,
                             double visible_start, double visible_length, double full, double offset,
                             const std::string& track_id, std::vector<std::string>& sentences) {
  Json record = Json::object();
  record["id"] = spec.id;
  record["type"] = spec.type;
  record["frames"] = full;
  record["offset"] = offset;
  record["ease"] = spec.ease;
  const engine::EaseHandles handles = engine::transition_ease_handles(spec.ease);
  record["ease_handles"] = json_number_quad({handles.x1, handles.y1, handles.x2, handles.y2});
  record["hold"] = spec.ease == "hold";
  record["has_a"] = placed.a.has_value();
  record["has_b"] = placed.b.has_value();
  record["params"] = transition_params(spec);
  record["extras"] = spec.extras.is_array() ? spec.extras : Json::array();

  Json object = Json::object();
  object["kind"] = "group";
  object["crop_to_frame"] = false;
  object["id"] = "transition:" + spec.id;
  object["children"] = std::move(children);
  object["transition"] = std::move(record);
  object["start_frame"] = int_json(round_i64(visible_start));
  object["duration_frames"] = int_json(round_i64(visible_length));
  object["source_in"] = int_json(0);
  object["track_id"] = track_id;

  Json items = spec.extras.is_array() ? spec.extras : Json::array();
  const double blur = engine::transition_param_number(spec, "blur");
  if (spec.type == "zoom" && blur > 0) {
    Json zoom = Json::object();
    zoom["cap"] = "zoomblur";
    zoom["params"] = Json::object({{"amount", blur * 0.375}, {"x", 0.5}, {"y", 0.5}});
    zoom["peak"] = true;
    items.push_back(std::move(zoom));
  }
  Json nodes = Json::array();
  Json connections = Json::array();
  std::string previous = "source";
  for (size_t i = 0; i < items.size(); ++i) {
    const Json& item = items[i];
    if (!item.is_object() || !item.contains("cap") || !item["cap"].is_string()) continue;
    const std::string cap = item["cap"].get<std::string>();
    const std::string id = fmt::format("tx{}", i);
    Json params = item.contains("params") && item["params"].is_object() ? item["params"] : Json::object();
    if (cap == "zoomblur") params["kind"] = 3u;
    if (cap == "dirblur") params["kind"] = 2u;
    Json tracks = Json::object();
    if (item.value("peak", Json()) == Json(true)) {
      for (const char* name : kPeakedParams) {
        if (!params.contains(name) || !params[name].is_number()) continue;
        tracks[name] =
            peak_keys(params[name].get<double>(), visible_length, offset, full, spec.ease, sentences, spec.id);
        params[name] = 0.0;
      }
    }
    Json node = Json::object();
    node["id"] = id;
    node["type"] = cap;
    node["params"] = std::move(params);
    if (!tracks.empty()) node["paramKeyframes"] = std::move(tracks);
    nodes.push_back(std::move(node));
    connections.push_back(Json::object({{"from", previous}, {"to", id}}));
    previous = id;
  }
  if (!nodes.empty()) {
    Json graph = Json::object();
    graph["nodes"] = std::move(nodes);
    graph["connections"] = std::move(connections);
    object["node_graph"] = std::move(graph);
  }
  return object;
}

}  // namespace lt::app::kelve
