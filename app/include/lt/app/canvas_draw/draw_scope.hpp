#pragma once
// The scene draw: the visible objects of one scope (a composition's tracks, a group's, a nested
// composition's) at one frame, drawn into a renderer target through the renderer's passes. It calls
// itself for groups, nested compositions, masked tracks, effect layers, motion-blur samples and
// blend modes. Nothing fails as a whole: an object that cannot be drawn is skipped and named in the
// report.
//
// Runs on the thread that owns the renderer, without locks. The held object id is per thread.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "lt/app/fonts/installed_font_catalogue.hpp"
#include "lt/app/render/frame_render.hpp"
#include "lt/app/render/renderer.hpp"
#include "lt/engine/read_model/scene_model.hpp"

namespace lt::app {

using render::DrawReport;

// Which tracks or objects one call draws.
struct DrawFilter {
  enum class Kind : std::uint8_t { All = 0, Track = 1, ClipBare = 2, Clip = 3, MaskClip = 4 };
  Kind kind = Kind::All;
  std::string id;  // the track's or object's id; empty for All

  [[nodiscard]] bool one_object() const {
    return kind == Kind::ClipBare || kind == Kind::Clip || kind == Kind::MaskClip;
  }
  [[nodiscard]] bool is(Kind k, const std::string& object_id) const { return kind == k && id == object_id; }
};

// Where the composition's picture lies in the target, in target pixels.
struct ScopeView {
  float width = 0, height = 0, x = 0, y = 0;
};

// What stays the same through every call of one picture.
struct DrawScope {
  render::Renderer& renderer;
  const engine::SceneModel& root;             // its compositions serve every nested lookup
  std::span<const std::uint8_t> fallback_font;  // handed on unread
  FontCatalogue* fonts = nullptr;
  DrawReport& report;
  bool snap = false;
};

// One call's own inputs.
struct ScopeCall {
  const render::RenderTarget& target;
  const std::vector<engine::TrackModel>& tracks;
  const engine::SceneModel& scene;
  std::uint32_t depth = 0;
  const std::vector<std::string>& chain;  // nested timeline ids being drawn, outermost first
  double frame = 0;
  ScopeView view;
  DrawFilter filter;
};

void draw_scope(const DrawScope& scope, const ScopeCall& call);

// The same call with another target, tracks, frame or filter.
void draw_scope_again(const DrawScope& scope, const ScopeCall& call, const render::RenderTarget& target,
                      const DrawFilter& filter, double frame);

// The composition at a frame into a cleared target: filter All, depth 0, empty chain, the scene as
// its own root.
void draw_composition(const DrawScope& scope, const render::RenderTarget& target, const engine::SceneModel& scene,
                      double frame, ScopeView view);

// The object id a transition side is being drawn for; it draws even outside its time span.
void set_held_object_id(std::optional<std::string> id);
[[nodiscard]] const std::optional<std::string>& held_object_id();

// The mode of the renderer's blend pass for a blend name; none for names the pass does not know.
[[nodiscard]] std::optional<std::int32_t> blend_mode_index(std::string_view name);

// The active mask objects that target the track at the frame, searched through every track of the
// scope in track and object order.
[[nodiscard]] std::vector<const engine::ClipModel*> collect_track_masks(const engine::TrackModel& track,
                                                                        const std::vector<engine::TrackModel>& scope,
                                                                        double frame, double ppf);

}  // namespace lt::app
