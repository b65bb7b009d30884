#include <algorithm>
#include <cmath>
#include <set>

#include "document_edits/clips/clip_params.hpp"
#include "document_edits/reading/track_access.hpp"
#include "lt/engine/document_edits/bins_and_pool.hpp"
#include "lt/engine/document_edits/clips.hpp"
#include "lt/engine/document_edits/links_and_ports.hpp"
#include "lt/engine/document_edits/reading/document_records.hpp"
#include "lt/engine/document_edits/reading/json_kind_equal.hpp"
#include "lt/engine/read_model/clip_model.hpp"

namespace lt::engine {
namespace {

constexpr std::string_view kNotAMask = "it is not a mask";
constexpr std::string_view kAlreadyInState = "already in that state";

bool counts_as_mask(const Json& clip) { return fields::is_true(clip, "isMask") || fields::is_true(clip, "useAsMatte"); }

std::vector<std::string> av_link_texts(const Json& clip) {
  std::vector<std::string> ids;
  if (const Json* links = fields::array_member(clip, "avLinks")) {
    for (const Json& link : *links) {
      if (link.is_string()) ids.push_back(link.get<std::string>());
    }
  }
  return ids;
}

// Changes one side's list; false when the clip cannot be reached.
template <class Change>
bool change_av_links(Json& scene, std::string_view clip_id, Change change, bool& changed) {
  auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return false;
  std::vector<std::string> ids = av_link_texts(*found.clip);
  changed = change(ids);
  return !changed || set_av_links(scene, clip_id, std::move(ids));
}

Json* effects_entries(Json& clip) {
  Json* containers = fields::object_member(clip, "containers");
  Json* effects = containers == nullptr ? nullptr : fields::object_member(*containers, "effects");
  return effects == nullptr ? nullptr : fields::array_member(*effects, "entries");
}

}  // namespace

EditOutcome set_mask(Json& scene, std::string_view clip_id, bool make, const std::vector<MaskTargetInput>& targets) {
  auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return refuse_edit(found.refusal);
  Json& clip = *found.clip;
  if (!make) {
    if (!counts_as_mask(clip)) return refuse_edit(kNotAMask);
    for (const char* member : {"isMask", "useAsMatte", "maskTargets"}) remove_member_moving_last(clip, member);
    return edit_done();
  }
  Json list = Json::array();
  for (const MaskTargetInput& target : targets) {
    const auto ranges = normalize_frame_ranges(target.ranges);
    if (ranges.empty()) continue;
    Json cleaned = Json::array();
    for (const auto& [start, end] : ranges) cleaned.push_back(Json{{"start", start}, {"end", end}});
    auto same = std::find_if(list.begin(), list.end(), [&](const Json& t) { return t["trackId"] == target.track_id; });
    if (same != list.end()) {
      for (Json& range : cleaned) (*same)["ranges"].push_back(std::move(range));
    } else {
      list.push_back(Json{{"trackId", target.track_id}, {"ranges", std::move(cleaned)}});
    }
  }
  fields::set_member(clip, "isMask", true);
  fields::set_member(clip, "useAsMatte", true);
  fields::set_member(clip, "maskTargets", std::move(list));
  return edit_done();
}

EditOutcome set_mask_invert(Json& scene, std::string_view clip_id, bool invert) {
  auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return refuse_edit(found.refusal);
  if (!counts_as_mask(*found.clip)) return refuse_edit(kNotAMask);
  const Json* current = find_member(*found.clip, "maskInvert");
  const bool inverted = current != nullptr && current->is_boolean() && current->get<bool>();
  if (inverted == invert) return refuse_edit("it is already that way");
  if (invert) {
    fields::set_member(*found.clip, "maskInvert", true);
  } else {
    remove_member_moving_last(*found.clip, "maskInvert");
  }
  return edit_done();
}

EditOutcome set_face_label(Json& scene, std::string_view clip_id, std::string_view face_key,
                           const std::optional<std::string>& label) {
  auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return refuse_edit(found.refusal);
  const Json* labels = find_member(*found.clip, "faceLabels");
  if (labels != nullptr && !labels->is_object()) return refuse_edit("faceLabels is not an object");
  const std::string* current = labels == nullptr ? nullptr : fields::text_member(*labels, face_key);
  const std::string_view trimmed = label ? trim_white_space(*label) : std::string_view();
  if (!trimmed.empty()) {
    if (current != nullptr && *current == trimmed) return refuse_edit(kAlreadyInState);
    fields::set_member(fields::ensure_member(*found.clip, "faceLabels", Json::object()), face_key,
                       std::string(trimmed));
    return edit_done();
  }
  if (current == nullptr) return refuse_edit(kAlreadyInState);
  remove_member_moving_last((*found.clip)["faceLabels"], face_key);
  return edit_done();
}

EditOutcome move_face_entry(Json& scene, std::string_view clip_id, std::string_view face_key, std::size_t position) {
  auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return refuse_edit(found.refusal);
  const Json* existing = find_member(*found.clip, "faceOrder");
  if (existing != nullptr && !existing->is_array()) return refuse_edit("faceOrder is not an array");
  Json order = existing == nullptr ? Json::array() : *existing;
  const auto at = std::find(order.begin(), order.end(), Json(face_key));
  if (at != order.end()) {
    const auto index = static_cast<std::size_t>(at - order.begin());
    const std::size_t target = std::min(position, order.size() - 1);
    if (index == target) return refuse_edit(kAlreadyInState);
    order.erase(at);
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(target), Json(face_key));
  } else {
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(std::min(position, order.size())), Json(face_key));
  }
  fields::set_member(*found.clip, "faceOrder", std::move(order));
  return edit_done();
}

EditOutcome set_instance_override(Json& scene, std::string_view clip_id, std::string_view face_key,
                                  const std::optional<Json>& value) {
  auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return refuse_edit(found.refusal);
  if (fields::text_member(*found.clip, "nestedTimelineId") == nullptr) {
    return refuse_edit("only an instance of a comp carries overrides - a group's params are edited where they live");
  }
  const Json* overrides = find_member(*found.clip, "faceOverrides");
  if (overrides != nullptr && !overrides->is_object()) return refuse_edit("faceOverrides is not an object");
  const Json* current = overrides == nullptr ? nullptr : find_member(*overrides, face_key);
  if (value) {
    if (current != nullptr && json_kind_equal(*current, *value))
      return refuse_edit("already that value on this instance");
    fields::set_member(fields::ensure_member(*found.clip, "faceOverrides", Json::object()), face_key, *value);
    return edit_done();
  }
  if (current == nullptr) return refuse_edit("this instance was already following the comp");
  remove_member_moving_last((*found.clip)["faceOverrides"], face_key);
  return edit_done();
}

bool add_av_link(Json& scene, std::string_view a, std::string_view b) {
  if (a == b || !find_clip_path(scene, a) || !find_clip_path(scene, b)) return false;
  // Both sides are checked before either is written, so a failure leaves neither half-linked.
  if (!track_access::reach_clip(scene, a).ok() || !track_access::reach_clip(scene, b).ok()) return false;
  for (const auto& [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
    auto found = track_access::reach_clip(scene, self);
    std::vector<std::string> ids = av_link_texts(*found.clip);
    if (std::find(ids.begin(), ids.end(), other) == ids.end()) ids.emplace_back(other);
    if (!set_av_links(scene, self, std::move(ids))) return false;
  }
  return true;
}

std::vector<std::string> av_linked_clips(const Json& scene, std::string_view clip_id) {
  std::vector<std::string> result{std::string(clip_id)};
  std::vector<std::string> stack{std::string(clip_id)};
  while (!stack.empty()) {
    const std::string id = std::move(stack.back());
    stack.pop_back();
    const Json* clip = find_clip(scene, id);
    if (clip == nullptr) continue;
    for (std::string& linked : av_link_texts(*clip)) {
      if (std::find(result.begin(), result.end(), linked) != result.end()) continue;
      result.push_back(linked);
      stack.push_back(std::move(linked));
    }
  }
  result.erase(result.begin());
  std::sort(result.begin(), result.end());
  return result;
}

bool remove_av_link(Json& scene, std::string_view a, std::string_view b) {
  bool any = false;
  for (const auto& [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
    bool changed = false;
    change_av_links(
        scene, self,
        [other = other](std::vector<std::string>& ids) {
          const auto before = ids.size();
          ids.erase(std::remove(ids.begin(), ids.end(), other), ids.end());
          return ids.size() != before;
        },
        changed);
    any = any || changed;
  }
  return any;
}

std::size_t unlink_av_group(Json& scene, std::string_view clip_id) {
  const std::vector<std::string> linked = av_linked_clips(scene, clip_id);
  for (const std::string& id : linked) remove_av_link(scene, clip_id, id);
  return linked.size();
}

EditOutcome add_param_link(Json& scene, std::string_view clip_id, std::string_view to, double mul, double add) {
  if (!std::isfinite(mul) || !std::isfinite(add)) return refuse_edit("Type");
  if (!find_clip_path(scene, clip_id)) return refuse_edit("Missing");
  if (clip_track_locked(scene, clip_id)) return refuse_edit("Locked");
  Json* clip = find_clip_mut(scene, clip_id);
  Json* links = clip == nullptr ? nullptr : fields::array_member(*clip, "paramLinks");
  if (links == nullptr) return refuse_edit("Missing");
  for (Json& link : *links) {
    const std::string* target = fields::text_member(link, "to");
    if (target == nullptr || *target != to) continue;
    fields::set_member(link, "mul", mul);
    fields::set_member(link, "add", add);
    return edit_done();
  }
  return refuse_edit("Missing");
}

EditOutcome set_effect_entry_on(Json& scene, std::string_view clip_id, std::string_view entry_id, bool on) {
  auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return refuse_edit(found.refusal);
  Json* entries = effects_entries(*found.clip);
  const auto at = entries == nullptr ? std::nullopt : clip_position_by_id(*entries, entry_id);
  if (!at) return refuse_edit("no such entry on this clip");
  Json& entry = (*entries)[*at];
  const Json* flag = find_member(entry, "on");
  const bool is_on = !(flag != nullptr && flag->is_boolean() && !flag->get<bool>());
  if (is_on == on) return refuse_edit(on ? "already enabled" : "already disabled");
  if (!entry.is_object()) return refuse_edit("effect entry is not an object");
  fields::set_member(entry, "on", on);
  return edit_done();
}

bool move_stroke_soft_edge_to_fill(Json& clip) {
  const auto stroke = source_entry_id(clip, "shape.stroke");
  const auto fill = source_entry_id(clip, "shape.fill");
  if (!stroke || !fill) return false;
  Json* properties = fields::object_member(clip, "properties");
  if (properties == nullptr) return false;
  const std::string stroke_key = "src." + *stroke + ".softEdge";
  const std::string fill_key = "src." + *fill + ".softEdge";
  const Json* stroke_value = find_member(*properties, stroke_key);
  if (stroke_value == nullptr) return false;
  const double t = fields::number_or(*stroke_value, "static", 0.0);
  const Json* stroke_keys = fields::array_member(*stroke_value, "keyframes");
  const Json s = stroke_keys == nullptr ? Json::array() : *stroke_keys;
  remove_member_moving_last(*properties, stroke_key);

  const Json* fill_value = find_member(*properties, fill_key);
  Json copy = fill_value != nullptr ? *fill_value : Json{{"keyframes", Json::array()}, {"static", 0.0}};
  const double f = fields::number_or(copy, "static", 0.0);
  const Json* fill_keys = fields::array_member(copy, "keyframes");
  const bool fill_unkeyed = fill_keys == nullptr || fill_keys->empty();
  const bool raised = t > f + 1e-12;
  const bool takes_keys = fill_unkeyed && !s.empty();
  if (copy.is_object()) {
    if (raised) fields::set_member(copy, "static", t);
    if (takes_keys) fields::set_member(copy, "keyframes", s);
  }
  if (t > 0 || !s.empty()) fields::set_member(*properties, fill_key, std::move(copy));
  return raised || takes_keys;
}

}  // namespace lt::engine
