#pragma once
// What the drawing of one object by kind shares: the object with its call, the layer helpers and
// the placement of a picture or mesh in the target.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "lt/app/canvas_draw/draw_scope.hpp"
#include "lt/app/render/draw.hpp"
#include "lt/engine/read_model/model_values.hpp"

namespace lt::app::canvas_draw {

inline constexpr float kDegreesToTurn = -0.017453292f;  // positive angles turn clockwise on screen

struct ObjectDraw {
  const DrawScope& scope;
  const ScopeCall& call;
  const engine::ClipModel& clip;
  double local = 0;  // clip-local frame
  double start = 0;  // scope frames; the object is active in [start, end)
  double end = 0;
  double ppf = 1;
  double fps = 30;

  [[nodiscard]] render::Renderer& renderer() const { return scope.renderer; }
  [[nodiscard]] const render::RenderTarget& target() const { return call.target; }
  [[nodiscard]] const ScopeView& view() const { return call.view; }
  [[nodiscard]] float view_scale() const { return call.view.width / 1920.0f; }
};

// A linear map (columns (m0, m1) and (m2, m3), y down) and a translation, in target pixels.
struct Placement {
  std::array<float, 4> m{1, 0, 0, 1};
  float tx = 0, ty = 0;
  [[nodiscard]] render::Affine affine() const { return {m[0], m[1], m[2], m[3], tx, ty}; }
};

// The quad affine that puts a source of sw x sh pixels through the placement into a W x H target.
[[nodiscard]] render::Affine placed_quad(const Placement& p, float sw, float sh, float W, float H);

// A cleared pooled layer of the target's size.
[[nodiscard]] render::RenderTarget take_layer(render::Renderer& renderer, const render::RenderTarget& like);
void draw_picture(render::Renderer& renderer, const render::RenderTarget& destination,
                  const render::RenderTarget& picture, float opacity = 1.0f);
// Clears the target and puts the picture in its place.
void replace_target(render::Renderer& renderer, const render::RenderTarget& target,
                    const render::RenderTarget& picture);
// The picture blended over the target by the mode, replacing the target; the picture stays the caller's.
void blend_over_target(render::Renderer& renderer, const render::RenderTarget& target,
                       const render::RenderTarget& picture, std::int32_t mode);

// Draws only this object, under the filter kind, into the layer.
void draw_object_alone(const ObjectDraw& object, const render::RenderTarget& layer, DrawFilter::Kind kind,
                       double frame);

// The placement of an object-local point (pixels, y down, origin at the content's centre) through
// the object's transform at its frame; `size` is the content size the anchor is measured in.
[[nodiscard]] Placement object_placement(const ObjectDraw& object, float width, float height);
[[nodiscard]] float object_opacity(const ObjectDraw& object);

// Kinds.
void draw_group_or_nested(const ObjectDraw& object, const engine::SceneModel* composition);
void draw_media_object(const ObjectDraw& object);
void draw_shape_object(const ObjectDraw& object);
void draw_text_object(const ObjectDraw& object);

// Layers.
void draw_masked_track(const DrawScope& scope, const ScopeCall& call, const engine::TrackModel& track,
                       const std::vector<const engine::ClipModel*>& masks);
// True when the blend mode drew the object.
[[nodiscard]] bool draw_with_blend_mode(const ObjectDraw& object);
void draw_adjustment_layer(const ObjectDraw& object);
// True when the object has effects or motion blur and was drawn as an effect layer.
[[nodiscard]] bool draw_as_effect_layer(const ObjectDraw& object);

// Developer switch LUMATROPE_E103 "old", read once.
[[nodiscard]] bool old_tessellation();
// The shape tolerance for an object scaled by (sx, sy).
[[nodiscard]] float scaled_tolerance(float sx, float sy);

}  // namespace lt::app::canvas_draw
