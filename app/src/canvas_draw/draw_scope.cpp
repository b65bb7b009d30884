// The track walk of one scope and the dispatch by object kind.
#include "lt/app/canvas_draw/draw_scope.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "canvas_draw/object_draw.hpp"
#include "canvas_draw/transition_draw.hpp"

namespace lt::app {
namespace {

using canvas_draw::ObjectDraw;

thread_local std::optional<std::string> held_id;

void draw_by_kind(const ObjectDraw& object) {
  const engine::ClipModel& clip = object.clip;
  const engine::SceneModel* composition = nullptr;
  if (clip.nestedTimelineId) composition = engine::find_comp_by_id(object.scope.root, *clip.nestedTimelineId);
  const std::string& kind = clip.objectType;
  if (composition != nullptr || kind == "group") {
    canvas_draw::draw_group_or_nested(object, composition);
  } else if (kind == "nestedTimeline") {
    object.scope.report.report_skip("a nested composition whose timeline is missing");
  } else if (kind == "media") {
    canvas_draw::draw_media_object(object);
  } else if (kind == "shape" || kind == "slot") {
    canvas_draw::draw_shape_object(object);
  } else if (kind == "text") {
    canvas_draw::draw_text_object(object);
  } else if (kind != "null") {
    object.scope.report.report_skip(fmt::format("{} not drawn yet", kind));
  }
}

void draw_object(const DrawScope& scope, const ScopeCall& call, const engine::ClipModel& clip, double ppf,
                 double fps) {
  const DrawFilter& filter = call.filter;
  if (filter.one_object() && clip.id != filter.id) return;
  if (!filter.one_object() && clip.asMask) return;
  const double start = clip.left / ppf;
  const double end = start + std::max(clip.duration, 1.0);
  const bool active = start <= call.frame && call.frame < end;
  if (!active && !(held_id && *held_id == clip.id)) return;
  const ObjectDraw object{scope, call, clip, call.frame - start + clip.sourceIn, start, end, ppf, fps};
  const bool bare = filter.is(DrawFilter::Kind::ClipBare, clip.id);
  if (clip.objectType == "adjustment") {
    if (filter.kind != DrawFilter::Kind::ClipBare && filter.kind != DrawFilter::Kind::MaskClip) {
      canvas_draw::draw_adjustment_layer(object);
    }
    return;
  }
  if (!bare && canvas_draw::draw_as_effect_layer(object)) return;
  if (!bare && filter.kind != DrawFilter::Kind::MaskClip && canvas_draw::draw_with_blend_mode(object)) return;
  draw_by_kind(object);
}

}  // namespace

void set_held_object_id(std::optional<std::string> id) { held_id = std::move(id); }
const std::optional<std::string>& held_object_id() { return held_id; }

void draw_scope(const DrawScope& scope, const ScopeCall& call) {
  const double ppf = call.scene.ppf > 0 ? call.scene.ppf : 1.0;
  const double fps = call.scene.fps > 0.1 ? call.scene.fps : 30.0;
  const DrawFilter& filter = call.filter;
  for (const engine::TrackModel& track : call.tracks) {
    if (!track.enabled) continue;
    if (filter.kind == DrawFilter::Kind::Track && track.id != filter.id) continue;
    if (filter.kind == DrawFilter::Kind::All) {
      const auto masks = collect_track_masks(track, call.tracks, call.frame, ppf);
      if (!masks.empty()) {
        canvas_draw::draw_masked_track(scope, call, track, masks);
        continue;
      }
    }
    std::vector<canvas_draw::ActiveTransition> transitions;
    if (!filter.one_object()) transitions = canvas_draw::active_transitions_at(track, call.frame, ppf);
    for (std::size_t index = 0; index < track.clips.size(); ++index) {
      const engine::ClipModel& clip = track.clips[index];
      if (clip.hidden) continue;
      if (const auto* transition = canvas_draw::transition_of_side(transitions, index)) {
        if (transition->drawing_index == index) canvas_draw::draw_transition(scope, call, track, *transition);
        continue;
      }
      draw_object(scope, call, clip, ppf, fps);
    }
  }
}

void draw_scope_again(const DrawScope& scope, const ScopeCall& call, const render::RenderTarget& target,
                      const DrawFilter& filter, double frame) {
  const ScopeCall again{target, call.tracks, call.scene, call.depth, call.chain, frame, call.view, filter};
  draw_scope(scope, again);
}

void draw_composition(const DrawScope& scope, const render::RenderTarget& target, const engine::SceneModel& scene,
                      double frame, ScopeView view) {
  const std::vector<std::string> chain;
  draw_scope(scope, ScopeCall{target, scene.tracks, scene, 0, chain, frame, view, DrawFilter{}});
}

}  // namespace lt::app
