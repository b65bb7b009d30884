// Track masks cut the picture of the tracks they target; blend modes combine an object with the
// picture below it.
#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "canvas_draw/object_draw.hpp"
#include "lt/engine/read_model/paint_values.hpp"

namespace lt::app {

std::optional<std::int32_t> blend_mode_index(std::string_view name) {
  static constexpr std::array<std::string_view, 15> kModes{
      "Multiply",   "Screen",     "Overlay",    "Darken", "Lighten",    "Color Dodge", "Color Burn", "Hard Light",
      "Soft Light", "Difference", "Exclusion", "Hue",    "Saturation", "Color",       "Luminosity"};
  for (std::size_t i = 0; i < kModes.size(); ++i) {
    if (kModes[i] == name) return static_cast<std::int32_t>(i + 1);
  }
  return std::nullopt;
}

namespace {

bool mask_switched_on(const engine::ClipModel& clip) {
  for (const engine::ClipEntryModel& entry : clip.entries) {
    if (entry.cap != "mask") continue;
    return std::find(clip.switchedOffEffects.begin(), clip.switchedOffEffects.end(), entry.id) ==
           clip.switchedOffEffects.end();
  }
  return true;
}

bool mask_active(const engine::ClipModel& mask, const std::string& track_id, double frame, double ppf) {
  if (!mask.asMask || mask.hidden || !mask_switched_on(mask) || mask.maskTargets.empty()) return false;
  const double u = frame - mask.left / ppf + mask.sourceIn;
  if (!(u >= 0 && u < std::max(mask.duration, 1.0))) return false;
  for (const engine::MaskTargetModel& target : mask.maskTargets) {
    if (target.trackId != track_id) continue;
    for (const auto& [start, end] : target.ranges) {
      if (start <= u && u < end) return true;
    }
  }
  return false;
}

}  // namespace

std::vector<const engine::ClipModel*> collect_track_masks(const engine::TrackModel& track,
                                                          const std::vector<engine::TrackModel>& scope, double frame,
                                                          double ppf) {
  std::vector<const engine::ClipModel*> masks;
  for (const engine::TrackModel& holder : scope) {
    for (const engine::ClipModel& clip : holder.clips) {
      if (mask_active(clip, track.id, frame, ppf)) masks.push_back(&clip);
    }
  }
  return masks;
}

namespace canvas_draw {

void draw_masked_track(const DrawScope& scope, const ScopeCall& call, const engine::TrackModel& track,
                       const std::vector<const engine::ClipModel*>& masks) {
  render::Renderer& renderer = scope.renderer;
  const double ppf = call.scene.ppf > 0 ? call.scene.ppf : 1.0;
  render::RenderTarget layer = take_layer(renderer, call.target);
  // An adjustment layer on the track works on the picture below the track.
  const auto adjustment = std::find_if(track.clips.begin(), track.clips.end(), [&](const engine::ClipModel& c) {
    const double start = c.left / ppf;
    return c.objectType == "adjustment" && !c.hidden && start <= call.frame &&
           call.frame < start + std::max(c.duration, 1.0);
  });
  if (adjustment != track.clips.end()) draw_picture(renderer, layer, call.target);
  draw_scope_again(scope, call, layer, DrawFilter{DrawFilter::Kind::Track, track.id}, call.frame);
  for (const engine::ClipModel* mask : masks) {
    render::RenderTarget cut = take_layer(renderer, call.target);
    draw_scope_again(scope, call, cut, DrawFilter{DrawFilter::Kind::MaskClip, mask->id}, call.frame);
    render::RenderTarget kept = take_layer(renderer, call.target);
    render::blend_into_target(renderer, kept, cut, layer, mask->invertMask ? 17 : 16);
    render::recycle_target(renderer, std::move(cut));
    render::recycle_target(renderer, std::move(layer));
    layer = std::move(kept);
  }
  draw_picture(renderer, call.target, layer);
  render::recycle_target(renderer, std::move(layer));
}

bool draw_with_blend_mode(const ObjectDraw& object) {
  const auto name = engine::blend_mode_name(object.clip);
  if (!name) return false;
  const auto mode = blend_mode_index(*name);
  if (!mode) {
    object.scope.report.report_note(fmt::format("blend mode {} drawn as Normal", *name));
    return false;
  }
  render::Renderer& renderer = object.renderer();
  render::RenderTarget alone = take_layer(renderer, object.target());
  draw_object_alone(object, alone, DrawFilter::Kind::ClipBare, object.call.frame);
  blend_over_target(renderer, object.target(), alone, *mode);
  render::recycle_target(renderer, std::move(alone));
  return true;
}

}  // namespace canvas_draw
}  // namespace lt::app
