#include <algorithm>
#include <cmath>

#include "kind_compiles.hpp"
#include "lt/engine/document_edits/clips.hpp"
#include "payload_numbers.hpp"
#include "track_masks.hpp"
#include "transitions/kelve_transitions.hpp"
#include "working_members.hpp"

namespace lt::app::kelve {
namespace {

using engine::ClipModel;

std::string joined(const std::vector<std::string>& sentences) {
  std::string out;
  for (size_t i = 0; i < sentences.size(); ++i) out += (i ? "; " : "") + sentences[i];
  return out;
}

// One child compiled, then the mask copies of its track.
void add_child(const ClipModel& clip, const std::string& track_id, const std::vector<engine::TrackModel>& tracks,
               const CompileArgs& child_args, Json& children, std::vector<std::string>& refusals, Json& held) {
  auto compiled = compile_object(clip, child_args);
  if (!compiled) {
    refusals.push_back(fmt::format("{}: {}", clip.id, compiled.error()));
    return;
  }
  const auto push = [&](Json value) {
    lift_working_members(value, held);
    if (value.is_object()) value["track_id"] = track_id;
    children.push_back(std::move(value));
  };
  push(std::move(*compiled));
  for (MaskItem& item : track_mask_copies(track_id, tracks, child_args)) {
    if (auto* sentence = std::get_if<std::string>(&item))
      refusals.push_back(std::move(*sentence));
    else
      push(std::move(std::get<Json>(item)));
  }
}

Json group_object(bool crop, std::optional<Json> source_frame, Json children, Json held) {
  Json object = Json::object();
  object["kind"] = "group";
  object["crop_to_frame"] = crop;
  if (source_frame) object["source_frame"] = std::move(*source_frame);
  object["children"] = std::move(children);
  lift_working_members(held, object);
  return object;
}

}  // namespace

Compiled compile_group(const ClipModel& clip, const CompileArgs& args) {
  if (clip.tracks.empty()) return failure("Kelve refused: a group with no inner tracks (a nested timeline?)");
  const CompileArgs child_args = args.deeper();
  Json children = Json::array();
  Json held = Json::object();
  std::vector<std::string> refusals;
  for (const engine::TrackModel& track : clip.tracks) {
    for (TrackItem& item : kelve_transitions(track, child_args, refusals)) {
      if (Json* finished = std::get_if<Json>(&item)) {
        lift_working_members(*finished, held);
        children.push_back(std::move(*finished));
        continue;
      }
      const ClipModel& child = std::get<ClipModel>(item);
      if (child.asMask) continue;
      add_child(child, track.id, clip.tracks, child_args, children, refusals, held);
    }
  }
  if (children.empty()) return failure(fmt::format("every child refused ({})", joined(refusals)));
  return group_object(false, std::nullopt, std::move(children), std::move(held));
}

Compiled compile_nested_comp(const ClipModel& clip, const CompileArgs& args) {
  if (!clip.nestedTimelineId) {
    return failure("Kelve refused: a nested comp with no reference (it would kelve as nothing)");
  }
  const std::string& id = *clip.nestedTimelineId;
  if (std::find(args.chain.begin(), args.chain.end(), id) != args.chain.end()) {
    return failure(fmt::format("cyclic composition reference: {}", id));
  }
  const engine::SceneModel* comp = engine::find_comp_by_id(*args.scene, id);
  if (comp == nullptr) {
    return failure(fmt::format(
        "Kelve refused: the comp this references ({}) is not in the project (it would kelve as nothing)", id));
  }
  const auto overridden = engine::apply_instance_overrides(comp->tracks, clip.faceOverrides);
  const std::vector<engine::TrackModel>& tracks = overridden ? *overridden : comp->tracks;
  const double width = std::max(comp->width, 1.0);
  const double height = std::max(comp->height, 1.0);
  CompileArgs child_args = args.deeper();
  child_args.scope = comp;
  child_args.width = static_cast<float>(width);
  child_args.height = static_cast<float>(height);
  child_args.chain.push_back(id);
  Json children = Json::array();
  Json held = Json::object();
  std::vector<std::string> refusals;
  for (const engine::TrackModel& track : tracks) {
    for (const ClipModel& child : track.clips) {
      if (child.asMask) continue;
      add_child(child, track.id, tracks, child_args, children, refusals, held);
    }
  }
  if (children.empty()) return failure(fmt::format("the comp is empty or every child refused ({})", joined(refusals)));
  Json frame = Json::array({int_json(saturate_i64(std::trunc(width))), int_json(saturate_i64(std::trunc(height)))});
  return group_object(true, std::move(frame), std::move(children), std::move(held));
}

}  // namespace lt::app::kelve
