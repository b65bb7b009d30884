#include "layers/object_layers.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "layers/layer_records.hpp"
#include "mattes/matte_merge.hpp"
#include "tracks/param_tracks.hpp"
#include "tracks/plan_track.hpp"

namespace lt::ae {
namespace {

// An object's id: "id", else "clipId" when "id" is absent; a non-string id matches nothing.
std::optional<std::string> list_id(const Json& object) {
  const Json* id = member_of(object, "id");
  if (id == nullptr) id = member_of(object, "clipId");
  if (id == nullptr || !id->is_string()) return std::nullopt;
  return id->get<std::string>();
}

std::vector<std::string> link_sources(const Json& object) {
  std::vector<std::string> out;
  const Json* links = member_of(object, "param_links");
  if (links == nullptr || !links->is_array()) return out;
  for (const Json& link : *links) {
    const Json* from_clip = member_of(link, "from_clip");
    if (from_clip != nullptr && from_clip->is_string()) out.push_back(from_clip->get<std::string>());
  }
  return out;
}

void collect_wire_sources(const Json& objects, PlanBuild& build) {
  for (const Json& object : objects) {
    const Json* links = member_of(object, "param_links");
    if (links == nullptr || !links->is_array()) continue;
    for (const Json& link : *links) {
      const Json* from_clip = member_of(link, "from_clip");
      if (from_clip == nullptr || !from_clip->is_string()) continue;
      const Json* from = member_of(link, "from");
      build.wire_sources[from_clip->get<std::string>()].insert(
          from != nullptr && from->is_string() ? from->get<std::string>() : std::string());
    }
  }
}

// Link sources are built before their readers, so a reader sees its sender's layer.
std::vector<std::optional<Json>> build_in_source_order(const PlanFrame& frame, PlanBuild& build, const Json& objects) {
  const std::size_t n = objects.size();
  std::vector<std::optional<std::string>> ids;
  std::vector<std::vector<std::string>> sources;
  for (const Json& object : objects) {
    ids.push_back(list_id(object));
    sources.push_back(link_sources(object));
  }
  std::vector<std::optional<Json>> results(n);
  std::vector<bool> built(n, false);
  std::size_t left = n;
  for (std::size_t pass = 0; pass < n + 2 && left > 0; ++pass) {
    for (std::size_t i = 0; i < n; ++i) {
      if (built[i]) continue;
      const auto waits_on_unbuilt = [&](const std::string& source) {
        for (std::size_t j = 0; j < n; ++j) {
          if (j != i && !built[j] && ids[j] && *ids[j] == source) return true;
        }
        return false;
      };
      if (pass < n && std::any_of(sources[i].begin(), sources[i].end(), waits_on_unbuilt)) continue;
      results[i] = build.objects->build_layer(objects[i], frame, build, i);
      built[i] = true;
      --left;
    }
  }
  return results;
}

std::string layer_id(const Json& layer) {
  const Json* id = member_of(layer, "id");
  return id != nullptr && id->is_string() ? id->get<std::string>() : std::string();
}

double first_value(const Json* track, std::size_t index, double fallback) {
  const Json* value = track != nullptr ? member_of(*track, "value") : nullptr;
  if (value == nullptr || !value->is_array() || value->size() <= index || !(*value)[index].is_number())
    return fallback;
  return (*value)[index].get<double>();
}

bool is_keyed(const Json* track) { return track != nullptr && track->is_object() && track->contains("keys"); }

constexpr std::array<std::string_view, 5> kCopyMembers{"dx", "dy", "rot", "scale", "opacity"};

Json make_copy(const PlanFrame& frame, PlanBuild& build, const std::string& id, const Json& layer, const Json& entry,
               std::size_t n, double sx, double sy, double angle) {
  if (entry.is_object()) {
    std::vector<std::string> unknown =
        member_names_except(entry, std::vector<std::string_view>(kCopyMembers.begin(), kCopyMembers.end()));
    if (!unknown.empty()) {
      std::stable_sort(unknown.begin(), unknown.end());
      push_report_note_owned(build.report, id,
                             fmt::format("copy {}: {} not read by the Fusion generator (it takes dx, dy, rot, scale, "
                                         "opacity), so Resolve ignores it; not applied",
                                         n, fmt::join(unknown, ", ")));
    }
  }
  const Json empty = Json::object();
  const Json& e = entry.is_object() ? entry : empty;
  const double x = number_or(e, "dx", 0.0) * frame.width * sx;
  const double y = number_or(e, "dy", 0.0) * frame.height * sy;
  const double rot = number_or(e, "rot", 0.0);
  const double s = number_or(e, "scale", 1.0);
  const double o = number_or(e, "opacity", 1.0);
  Json copy = layer;
  if (copy.is_object()) copy["id"] = fmt::format("{}_copy{}", id, n);
  if (!copy.is_object() || !copy.contains("transform") || !copy["transform"].is_object()) return copy;
  Json& transform = copy["transform"];
  shift_position_tracks(transform, x * std::cos(angle) - y * std::sin(angle), y * std::cos(angle) + x * std::sin(angle));
  if (transform.contains("scale")) scale_track_values(transform["scale"], {s, s, 1.0});
  if (!(rot == 0.0)) {
    if (transform.contains("rotation")) {
      offset_track_values(transform["rotation"], rot);
    } else {
      transform["rotation"] = static_track({rot});
    }
  }
  if (!(o == 1.0)) {
    if (transform.contains("opacity")) {
      scale_track_values(transform["opacity"], {o});
    } else {
      transform["opacity"] = static_track({o * 100.0});
    }
  }
  return copy;
}

// The extra layers an object's copies become; the first entry is the object itself.
std::vector<Json> build_copies(const PlanFrame& frame, PlanBuild& build, const Json& object, const Json& layer) {
  std::vector<Json> out;
  const Json* copies = member_of(object, "copies");
  if (copies == nullptr || !copies->is_array() || copies->size() <= 1) return out;
  const std::string id = layer_id(layer);
  if (const Json* domain = member_of(object, "copy_domain"); domain != nullptr && *domain == "geometry") {
    push_report_note(build.report, id, "copies in the geometry domain not mapped yet");
    return out;
  }
  if (const Json* type = member_of(layer, "type"); type != nullptr && *type == "adjustment") {
    push_report_note(build.report, id, "copies of an adjustment layer not mapped");
    return out;
  }
  const Json* transform = member_of(layer, "transform");
  const Json* scale = transform != nullptr ? member_of(*transform, "scale") : nullptr;
  const Json* rotation = transform != nullptr ? member_of(*transform, "rotation") : nullptr;
  double sx = 1.0, sy = 1.0, angle = 0.0;
  if (is_keyed(scale) || is_keyed(rotation)) {
    push_report_note(build.report, id,
                     "copies: the object's scale or rotation is animated, so the offsets are not turned with it");
  } else {
    sx = first_value(scale, 0, 100.0) / 100.0;
    sy = first_value(scale, 1, 100.0) / 100.0;
    angle = first_value(rotation, 0, 0.0) * std::numbers::pi / 180.0;
  }
  if (layer.is_object() && (layer.contains("pivot") || layer.contains("parent_id")))
    push_report_note(build.report, id,
                     "copies of an object with a pivot or a parent: turned and scaled about the layer anchor, offsets "
                     "not carried through the parent");
  if (const Json* mode = member_of(object, "apply_mode"); mode != nullptr && mode->is_string() && *mode != "Normal")
    push_report_note(build.report, id,
                     "copies with an apply mode: each copy is blended on its own (Fusion blends the finished cluster)");
  for (std::size_t n = 1; n < copies->size(); ++n)
    out.push_back(make_copy(frame, build, id, layer, (*copies)[n], n, sx, sy, angle));
  return out;
}

bool is_true_member(const Json& object, std::string_view name) {
  const Json* value = member_of(object, name);
  return value != nullptr && value->is_boolean() && value->get<bool>();
}

}  // namespace

Json soft_edge_blur_effect(double soft_edge, double comp_width, int axis) {
  Json props = Json::object();
  props["ADBE Gaussian Blur 2-0001"] = static_track({soft_edge * comp_width / 2.563 * 3.55});
  if (axis != 0) props["ADBE Gaussian Blur 2-0002"] = plan_number(axis);
  props["ADBE Gaussian Blur 2-0003"] = plan_number(0.0);
  return Json{{"match_name", "ADBE Gaussian Blur 2"}, {"props", std::move(props)}};
}

Json build_object_layers(const PlanFrame& frame, PlanBuild& build, const Json& objects) {
  if (!objects.is_array() || objects.empty()) return Json::array();
  collect_wire_sources(objects, build);
  std::vector<std::optional<Json>> results = build_in_source_order(frame, build, objects);

  LayerListState list;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const Json& object = objects[i];
    if (!results[i]) {
      list.mapped_below = false;
      continue;
    }
    Json& layer = *results[i];
    if (is_true_member(object, "is_mask") || is_true_member(object, "use_as_matte")) {
      attach_matte(frame, build, object, std::move(layer), list);
      continue;
    }
    const MergeOutcome merged = apply_merge_operator(frame, build, object, layer, list);
    if (merged != MergeOutcome::kNormal) continue;
    std::vector<Json> copies = build_copies(frame, build, object, layer);
    if (!copies.empty() && i + 1 < objects.size() && is_true_member(objects[i + 1], "is_mask"))
      push_report_note(build.report, layer_id(layer), "a mask after an object with copies: it mattes the last copy only");
    list.out.push_back(finish_layer_record(std::move(layer), frame, build));
    for (Json& copy : copies) list.out.push_back(finish_layer_record(std::move(copy), frame, build));
    list.mapped_below = true;
  }
  apply_parenting(frame.width, frame.height, build, list.out);
  return std::move(list.out);
}

}  // namespace lt::ae
