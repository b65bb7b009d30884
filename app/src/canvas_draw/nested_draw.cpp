// Groups and nested compositions: the inner tracks drawn into a layer placed with the object's own
// transform and opacity.
#include <algorithm>
#include <cmath>
#include <limits>

#include "canvas_draw/object_draw.hpp"
#include "lt/app/canvas_eval/object_boxes.hpp"
#include "lt/engine/document_edits/clips.hpp"
#include "lt/engine/read_model/property_reading.hpp"

namespace lt::app::canvas_draw {
namespace {

constexpr std::uint32_t kDeepestNesting = 256;

struct InnerBox {
  float w = 0, h = 0, dx = 0, dy = 0;
};

// The union of the inner objects' boxes, as an offset from the view's centre.
InnerBox inner_box(const ObjectDraw& object, const std::vector<engine::TrackModel>& tracks, double ppf) {
  const ScopeView& v = object.view();
  const float inf = std::numeric_limits<float>::infinity();
  float x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
  for (const engine::TrackModel& track : tracks) {
    if (!track.enabled) continue;
    for (const engine::ClipModel& child : track.clips) {
      const auto box = object_box_at(child, nullptr, ppf, object.local, object.scope.fonts, v.width, v.height);
      if (!box) continue;
      const float c = std::abs(std::cos(box->angle)), s = std::abs(std::sin(box->angle));
      const float ex = c * box->hw + s * box->hh, ey = s * box->hw + c * box->hh;
      x0 = std::min(x0, box->cx - ex);
      y0 = std::min(y0, box->cy - ey);
      x1 = std::max(x1, box->cx + ex);
      y1 = std::max(y1, box->cy + ey);
    }
  }
  if (!(x1 >= x0) || !(y1 >= y0)) return {v.width, v.height, 0, 0};
  return {x1 - x0, y1 - y0, (x0 + x1) / 2 - v.width / 2, (y0 + y1) / 2 - v.height / 2};
}

}  // namespace

void draw_group_or_nested(const ObjectDraw& object, const engine::SceneModel* composition) {
  const engine::ClipModel& clip = object.clip;
  DrawReport& report = object.scope.report;
  render::Renderer& renderer = object.renderer();
  if (object.call.depth >= kDeepestNesting) {
    report.report_skip("nested composition depth exceeds 256; possible cycle");
    return;
  }
  std::vector<std::string> chain = object.call.chain;
  if (clip.nestedTimelineId) {
    if (std::find(chain.begin(), chain.end(), *clip.nestedTimelineId) != chain.end()) {
      report.report_skip("cyclic composition reference");
      return;
    }
    chain.push_back(*clip.nestedTimelineId);
  }
  const std::vector<engine::TrackModel>& stored = composition != nullptr ? composition->tracks : clip.tracks;
  const engine::SceneModel& inner_scene = composition != nullptr ? *composition : object.call.scene;
  if (stored.empty()) {
    report.report_skip("a group with no tracks");
    return;
  }
  const auto overridden = clip.faceOverrides.empty() ? std::nullopt
                                                     : engine::apply_instance_overrides(stored, clip.faceOverrides);
  const std::vector<engine::TrackModel>& tracks = overridden ? *overridden : stored;

  const ScopeView& v = object.view();
  const bool sized = composition != nullptr;
  float W = v.width, H = v.height;
  if (sized && composition->width > 0 && composition->height > 0) {
    const double k = v.width / std::max(object.call.scene.width, 1.0);
    W = static_cast<float>(composition->width * k);
    H = static_cast<float>(composition->height * k);
  }
  const double inner_ppf = inner_scene.ppf > 0 ? inner_scene.ppf : 1.0;
  const InnerBox box = clip.objectType == "nestedTimeline" ? InnerBox{W, H, 0, 0} : inner_box(object, tracks, inner_ppf);

  const auto [ax_raw, ay_raw] = engine::property_pair_at(clip, "anchor", object.local, {0, 0});
  const auto [cx, cy] = engine::property_pair_at(clip, "center", object.local, {0.5, 0.5});
  const double size = engine::property_number_at(clip, "size", object.local, 1.0);
  const float sx = static_cast<float>(size * engine::property_number_at(clip, "scaleX", object.local, 1.0));
  const float sy = static_cast<float>(size * engine::property_number_at(clip, "scaleY", object.local, 1.0));
  const float turn = static_cast<float>(engine::property_number_at(clip, "angle", object.local, 0.0)) * kDegreesToTurn;
  const float opacity = object_opacity(object);

  float f = 1.0f;
  if (sized) {
    const float limit = static_cast<float>(renderer.device->limits().max_texture_dimension_2d);
    f = std::min(limit / std::max({W, H, 1.0f}), 1.0f);
  }
  const float c = std::cos(turn), s = std::sin(turn);
  const std::array<float, 4> M{c * sx, s * sx, -s * sy, c * sy};
  const float pivot_x = v.x + v.width / 2 + box.dx + static_cast<float>(ax_raw) * box.w / 2;
  const float pivot_y = v.y + v.height / 2 + box.dy - static_cast<float>(ay_raw) * box.h / 2;
  const float point_x = pivot_x + static_cast<float>(cx - 0.5) * v.width;
  const float point_y = pivot_y + static_cast<float>(0.5 - cy) * v.height;
  // q ↦ C + M (q − P); a sized layer's pixel p sits at origin + p / f first.
  Placement p;
  float origin_x = 0, origin_y = 0;
  if (sized) {
    origin_x = v.x + (v.width - W) / 2;
    origin_y = v.y + (v.height - H) / 2;
  }
  const float scale = sized ? 1.0f / f : 1.0f;
  p.m = {M[0] * scale, M[1] * scale, M[2] * scale, M[3] * scale};
  p.tx = point_x + M[0] * (origin_x - pivot_x) + M[2] * (origin_y - pivot_y);
  p.ty = point_y + M[1] * (origin_x - pivot_x) + M[3] * (origin_y - pivot_y);

  float rem_x = 0, rem_y = 0;
  const bool plain = std::abs(M[0] - 1) < 1e-4f && std::abs(M[3] - 1) < 1e-4f && std::abs(M[1]) < 1e-6f &&
                     std::abs(M[2]) < 1e-6f;
  if (object.scope.snap && plain) {
    const float g = 1.0f;
    const float snapped_x = std::floor(p.tx / g) * g, snapped_y = std::floor(p.ty / g) * g;
    rem_x = p.tx - snapped_x;
    rem_y = p.ty - snapped_y;
    p.tx = snapped_x;
    p.ty = snapped_y;
  }

  const render::RenderTarget& target = object.target();
  const std::uint32_t lw = sized ? std::max(1u, static_cast<std::uint32_t>(std::ceil(W * f + rem_x))) : target.width;
  const std::uint32_t lh = sized ? std::max(1u, static_cast<std::uint32_t>(std::ceil(H * f + rem_y))) : target.height;
  render::RenderTarget layer = render::take_pooled_target(renderer, lw, lh);
  render::clear_target(renderer, layer);
  const ScopeView inner_view = sized ? ScopeView{W * f, H * f, rem_x, rem_y}
                                     : ScopeView{v.width, v.height, v.x + rem_x, v.y + rem_y};
  draw_scope(object.scope, ScopeCall{layer, tracks, inner_scene, object.call.depth + 1, chain, object.local,
                                     inner_view, DrawFilter{}});
  render::draw_quad(renderer, target, layer, opacity,
                    placed_quad(p, static_cast<float>(lw), static_cast<float>(lh), static_cast<float>(target.width),
                                static_cast<float>(target.height)),
                    std::nullopt, 0.0f);
  render::recycle_target(renderer, std::move(layer));
  report.drawn += 1;
}

}  // namespace lt::app::canvas_draw
