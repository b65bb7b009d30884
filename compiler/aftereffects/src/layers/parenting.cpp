#include <fmt/format.h>

#include "layers/layer_records.hpp"
#include "tracks/plan_track.hpp"

namespace lt::ae {
namespace {

double number_element(const Json& array, std::size_t i) {
  return array.is_array() && i < array.size() && array[i].is_number() ? array[i].get<double>() : 0.0;
}

void add_to_first(Json& values, double d) {
  if (values.is_array() && !values.empty()) values[0] = plan_number(number_element(values, 0) + d);
}

std::string id_of(const Json& layer) {
  const Json* id = member_of(layer, "id");
  return id != nullptr && id->is_string() ? id->get<std::string>() : std::string();
}

}  // namespace

void offset_track_values(Json& track, double d) {
  if (!track.is_object()) return;
  if (const auto it = track.find("value"); it != track.end()) add_to_first(*it, d);
  if (const auto it = track.find("keys"); it != track.end() && it->is_array()) {
    for (Json& key : *it) {
      if (key.is_object() && key.contains("v")) add_to_first(key["v"], d);
    }
  }
}

void shift_position_tracks(Json& transform, double dx, double dy) {
  if (!transform.is_object()) return;
  if (const auto it = transform.find("position_x"); it != transform.end()) offset_track_values(*it, dx);
  if (const auto it = transform.find("position_y"); it != transform.end()) offset_track_values(*it, dy);
  const auto path = transform.find("position_path");
  if (path == transform.end() || !path->is_object() || !path->contains("keys") || !(*path)["keys"].is_array()) return;
  for (Json& key : (*path)["keys"]) {
    if (!key.is_object() || !key.contains("v")) continue;
    Json& v = key["v"];
    if (!v.is_array() || v.size() != 2) continue;
    v = Json::array({plan_number(number_element(v, 0) + dx), plan_number(number_element(v, 1) + dy)});
  }
}

void apply_parenting(double width, double height, PlanBuild& build, Json& layers) {
  if (!layers.is_array()) return;
  std::set<std::string, std::less<>> gathered;
  std::map<std::string, Json, std::less<>> anchors;
  for (const Json& layer : layers) {
    const Json* id = member_of(layer, "id");
    if (id == nullptr || !id->is_string()) continue;
    const Json* gather = member_of(layer, "gather");
    if (gather != nullptr && gather->is_boolean() && gather->get<bool>()) gathered.insert(id->get<std::string>());
    if (const Json* anchor = member_of(layer, "base_anchor")) anchors[id->get<std::string>()] = *anchor;
  }
  for (Json& layer : layers) {
    const Json* parent = member_of(layer, "parent_id");
    if (parent == nullptr || !parent->is_string()) continue;
    const std::string p = parent->get<std::string>();
    const std::string child = id_of(layer);
    if (gathered.contains(p)) {
      push_report_note_owned(build.report, child,
                             fmt::format("parent {} is a gradient with effects, gathered into a precomp: not parented "
                                         "(the child keeps its own position and does not follow the parent's motion)",
                                         p));
      continue;
    }
    const auto anchor = anchors.find(p);
    if (anchor == anchors.end()) {
      push_report_note_owned(build.report, child,
                             fmt::format("parent {} is not a layer of this comp: not parented", p));
      continue;
    }
    if (anchor->second.is_null()) {
      push_report_note(build.report, child, "parent is footage (its anchor is After Effects' own): not parented");
      continue;
    }
    const double ax = number_element(anchor->second, 0);
    const double ay = number_element(anchor->second, 1);
    if (layer.contains("transform")) shift_position_tracks(layer["transform"], ax - width / 2, ay - height / 2);
    layer["parent"] = p;
  }
}

}  // namespace lt::ae
