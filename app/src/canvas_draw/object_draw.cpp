// Layer helpers and object placement shared by the kinds.
#include "canvas_draw/object_draw.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "lt/engine/read_model/object_transform.hpp"
#include "lt/engine/read_model/property_reading.hpp"

namespace lt::app::canvas_draw {

render::Affine placed_quad(const Placement& p, float sw, float sh, float W, float H) {
  return {p.m[0] * sw / W, p.m[1] * sw / W, p.m[2] * sh / H, p.m[3] * sh / H, p.tx, p.ty};
}

render::RenderTarget take_layer(render::Renderer& renderer, const render::RenderTarget& like) {
  render::RenderTarget layer = render::take_pooled_target(renderer, like.width, like.height);
  render::clear_target(renderer, layer);
  return layer;
}

void draw_picture(render::Renderer& renderer, const render::RenderTarget& destination,
                  const render::RenderTarget& picture, float opacity) {
  render::draw_quad(renderer, destination, picture, opacity, render::kIdentityAffine, std::nullopt, 0.0f);
}

void replace_target(render::Renderer& renderer, const render::RenderTarget& target,
                    const render::RenderTarget& picture) {
  render::clear_target(renderer, target);
  draw_picture(renderer, target, picture);
}

void blend_over_target(render::Renderer& renderer, const render::RenderTarget& target,
                       const render::RenderTarget& picture, std::int32_t mode) {
  render::RenderTarget blended = take_layer(renderer, target);
  render::blend_into_target(renderer, blended, target, picture, mode);
  replace_target(renderer, target, blended);
  render::recycle_target(renderer, std::move(blended));
}

void draw_object_alone(const ObjectDraw& object, const render::RenderTarget& layer, DrawFilter::Kind kind,
                       double frame) {
  draw_scope_again(object.scope, object.call, layer, DrawFilter{kind, object.clip.id}, frame);
}

Placement object_placement(const ObjectDraw& object, float width, float height) {
  const ScopeView& v = object.view();
  engine::ObjectTransform t = engine::own_transform_at(object.clip, object.local);
  const double aspect = v.height > 0 ? v.width / v.height : 1.0;
  t = engine::object_transform_at(object.call.scene, object.clip, t, object.call.frame, aspect);
  const float sx = static_cast<float>(t.scale.first), sy = static_cast<float>(t.scale.second);
  const float turn = static_cast<float>(t.angle) * kDegreesToTurn;
  const float c = std::cos(turn), s = std::sin(turn);
  Placement p;
  p.m = {c * sx, s * sx, -s * sy, c * sy};
  // The anchor, in half sizes with y up, is the point the object turns and scales about; the
  // ancestors carry it by their own linear map.
  const float ax = static_cast<float>(t.anchor.first) * width / 2.0f;
  const float ay = -static_cast<float>(t.anchor.second) * height / 2.0f;
  const auto& b = t.parent_map;
  const float px = v.x + static_cast<float>(t.center.first) * v.width;
  const float py = v.y + (1.0f - static_cast<float>(t.center.second)) * v.height;
  p.tx = px + b[0] * ax + b[2] * ay - (p.m[0] * ax + p.m[2] * ay);
  p.ty = py + b[1] * ax + b[3] * ay - (p.m[1] * ax + p.m[3] * ay);
  return p;
}

float object_opacity(const ObjectDraw& object) {
  const double blend = engine::property_number_at(object.clip, "blend", object.local, 1.0);
  return static_cast<float>(std::isnan(blend) ? 0.0 : std::clamp(blend, 0.0, 1.0));
}

bool old_tessellation() {
  static const bool old = [] {
    const char* value = std::getenv("LUMATROPE_E103");
    return value != nullptr && std::strcmp(value, "old") == 0;
  }();
  return old;
}

float scaled_tolerance(float sx, float sy) {
  const float base = old_tessellation() ? 0.25f : 0.125f;
  float scale = std::max(std::abs(sx), std::abs(sy));
  if (!(scale >= 1e-4f)) scale = 1e-4f;
  return std::clamp(base / scale, 0.004f, 0.5f);
}

}  // namespace lt::app::canvas_draw
