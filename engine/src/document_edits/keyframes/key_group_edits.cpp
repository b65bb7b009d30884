#include <algorithm>
#include <cmath>
#include <limits>

#include "document_edits/keyframes/key_group_lists.hpp"
#include "document_edits/list_helpers/list_ordering.hpp"
#include "document_edits/reading/track_access.hpp"
#include "lt/engine/animation/key_groups.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"
#include "lt/engine/document_edits/keyframes.hpp"

namespace lt::engine {
namespace {

constexpr std::string_view kSelectTwo = "Select two or more keyframes to group.";

const KeyGroup* group_by_id(const std::vector<KeyGroup>& groups, std::string_view id) {
  for (const KeyGroup& group : groups) {
    if (group.id == id) return &group;
  }
  return nullptr;
}

void write_groups(Json& clip, const std::vector<KeyGroup>& groups) {
  fields::set_member(clip, "keyGroups", key_groups_json(groups));
}

bool span_holds_key(const Json& clip, const KeySpan& span) {
  const std::vector<double> frames = property_key_frames(clip, span.property);
  return std::any_of(frames.begin(), frames.end(), [&](double f) { return f >= span.start && f <= span.end; });
}

}  // namespace

EditOutcome group_keyframes(Json& scene, std::string_view clip_id, const SelectedKeys& selection, std::size_t fewest) {
  if (selection.size() < std::max<std::size_t>(fewest, 1)) return refuse_edit(kSelectTwo);
  auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return refuse_edit(found.refusal);
  const auto resolved = resolve_span_keys(selection, *found.clip);
  std::vector<KeyGroup> groups = read_key_groups(*found.clip);
  const std::vector<KeySpan> spans = spans_from_keyframes(resolved);
  for (const KeySpan& span : spans) {
    if (auto property = key_group_overlap(groups, span.property, span.start, span.end)) {
      return refuse_edit("Those keyframes overlap an existing group on " + *property + ".");
    }
  }
  KeyGroup group;
  group.id = next_key_group_id(groups);
  group.color = new_key_group_color(groups.size());
  group.spans = spans;
  groups.push_back(group);
  write_groups(*found.clip, groups);
  EditOutcome outcome = edit_done();
  outcome.id = group.id;
  return outcome;
}

EditOutcome group_keyframes_two_or_more(Json& scene, std::string_view clip_id, const SelectedKeys& selection) {
  return group_keyframes(scene, clip_id, selection, 2);
}

EditOutcome regroup_keyframes(Json& scene, std::string_view clip_id, const SelectedKeys& selection,
                              std::size_t fewest) {
  if (selection.size() < std::max<std::size_t>(fewest, 1)) return refuse_edit(kSelectTwo);
  auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return refuse_edit(found.refusal);
  const auto resolved = resolve_span_keys(selection, *found.clip);
  const std::vector<KeySpan> spans = spans_from_keyframes(resolved);
  const std::vector<std::string> dissolved = overlapping_key_group_ids(read_key_groups(*found.clip), spans);
  // Tried on a copy, so a refused regroup leaves the old groups in place.
  Json work = scene;
  for (const std::string& id : dissolved) remove_key_group(work, clip_id, id);
  EditOutcome outcome = group_keyframes(work, clip_id, selection, fewest);
  if (!outcome.done()) return outcome;
  scene = std::move(work);
  outcome.names = dissolved;
  return outcome;
}

double move_key_group(Json& scene, std::string_view clip_id, std::string_view group_id, double offset) {
  auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return 0;
  std::vector<KeyGroup> groups = read_key_groups(*found.clip);
  const KeyGroup* moving = group_by_id(groups, group_id);
  if (moving == nullptr) return 0;
  const double duration = fields::number_or(*found.clip, "duration", 0.0);
  double lowest = -std::numeric_limits<double>::infinity();
  double highest = std::numeric_limits<double>::infinity();
  for (const KeySpan& span : moving->spans) {
    const std::vector<double> frames = property_key_frames(*found.clip, span.property);
    const auto [low, high] = key_group_move_range(*moving, span.property, frames, groups, duration);
    lowest = std::max(lowest, low);
    highest = std::min(highest, high);
  }
  if (!(lowest <= highest)) return 0;
  const double shift = keying_frame(std::clamp(offset, lowest, highest));
  if (shift == 0 || !std::isfinite(shift)) return 0;

  Json* properties = fields::object_member(*found.clip, "properties");
  KeyGroup& group = *std::find_if(groups.begin(), groups.end(), [&](const KeyGroup& g) { return g.id == group_id; });
  for (KeySpan& span : group.spans) {
    Json* property =
        properties == nullptr ? nullptr : find_member(*properties, clip_param_key(*found.clip, span.property));
    Json* keys = property == nullptr ? nullptr : fields::array_member(*property, "keyframes");
    if (keys != nullptr) {
      for (Json& key : *keys) {
        const auto frame = fields::number_member(key, "frame");
        if (frame && *frame >= span.start - 1e-9 && *frame <= span.end + 1e-9) {
          fields::set_member(key, "frame", *frame + shift);
        }
      }
      sort_keyframes_by_frame(*keys);
    }
    span.start += shift;
    span.end += shift;
  }
  write_groups(*found.clip, groups);
  return shift;
}

bool remove_key_group(Json& scene, std::string_view clip_id, std::string_view group_id) {
  auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return false;
  const std::vector<KeyGroup> groups = read_key_groups(*found.clip);
  if (group_by_id(groups, group_id) == nullptr) return false;
  write_groups(*found.clip, drop_key_group_by_id(groups, group_id));
  return true;
}

std::size_t prune_key_groups(Json& scene, std::string_view clip_id) {
  auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return 0;
  const std::vector<KeyGroup> groups = read_key_groups(*found.clip);
  std::vector<KeyGroup> kept;
  for (const KeyGroup& group : groups) {
    if (std::any_of(group.spans.begin(), group.spans.end(),
                    [&](const KeySpan& span) { return span_holds_key(*found.clip, span); })) {
      kept.push_back(group);
    }
  }
  if (kept.size() == groups.size()) return 0;
  write_groups(*found.clip, kept);
  return groups.size() - kept.size();
}

std::vector<std::pair<std::string, double>> keys_in_key_group(const Json& scene, std::string_view clip_id,
                                                              std::string_view group_id) {
  std::vector<std::pair<std::string, double>> keys;
  const Json* clip = find_clip(scene, clip_id);
  if (clip == nullptr) return keys;
  const std::vector<KeyGroup> groups = read_key_groups(*clip);
  const KeyGroup* group = group_by_id(groups, group_id);
  if (group == nullptr) return keys;
  for (const KeySpan& span : group->spans) {
    for (double frame : property_key_frames(*clip, span.property)) {
      if (frame >= span.start && frame <= span.end) keys.emplace_back(span.property, frame);
    }
  }
  return keys;
}

SimplifyOutcome simplify_property_keys(Json& scene, std::string_view clip_id, std::string_view name,
                                       std::optional<double> first, std::optional<double> last,
                                       SimplifyTolerance tolerance) {
  SimplifyOutcome result;
  auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) {
    result.outcome = refuse_edit(found.refusal);
    return result;
  }
  const auto key = property_key_for(*found.clip, name);
  if (!key) {
    result.outcome = refuse_edit("no such property");
    return result;
  }
  Json* properties = fields::object_member(*found.clip, "properties");
  Json* property = properties == nullptr ? nullptr : find_member(*properties, *key);
  Json* keys = property == nullptr ? nullptr : fields::array_member(*property, "keyframes");
  if (keys != nullptr && std::any_of(keys->begin(), keys->end(), [](const Json& k) {
        return fields::has_member(k, "spatialIn") || fields::has_member(k, "spatialOut");
      })) {
    result.outcome = refuse_edit("a curved motion path cannot be simplified");
    return result;
  }
  if (keys == nullptr) {
    result.outcome = refuse_edit("that property has no keyframes");
    return result;
  }
  sort_keyframes_by_frame(*keys);
  const double from = first ? *first - 1e-9 : -std::numeric_limits<double>::infinity();
  const double to = last ? *last + 1e-9 : std::numeric_limits<double>::infinity();
  const auto inside = [&](const Json& k) {
    const double frame = fields::number_or(k, "frame", 0.0);
    return frame >= from && frame <= to;
  };
  std::vector<Json> run;
  Json outside = Json::array();
  for (const Json& k : *keys) {
    if (inside(k)) {
      run.push_back(k);
    } else {
      outside.push_back(k);
    }
  }
  if (run.size() < 3) {
    result.outcome = refuse_edit("fewer than three keys in the run");
    return result;
  }
  SimplifyReport report = simplify_keys(run, tolerance);
  if (report.after < report.before) {
    for (Json& k : report.keys) outside.push_back(std::move(k));
    sort_keyframes_by_frame(outside);
    *keys = std::move(outside);
    report.keys = Json::array();
    result.outcome = edit_done();
    result.report = std::move(report);
    return result;
  }
  result.outcome = refuse_edit("nothing to remove");
  result.simplifier_message = report.message;
  report.keys = Json::array();
  result.report = std::move(report);
  return result;
}

}  // namespace lt::engine
