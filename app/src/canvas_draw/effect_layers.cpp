// Objects drawn through layers: adjustment layers work on the picture below them, effect layers run
// an object's effects on its own picture, and motion blur averages samples across the shutter.
#include <algorithm>
#include <cmath>
#include <limits>

#include "canvas_draw/effect_chain.hpp"
#include "canvas_draw/object_draw.hpp"
#include "lt/app/canvas_eval/object_boxes.hpp"
#include "lt/engine/read_model/paint_values.hpp"
#include "lt/engine/read_model/property_reading.hpp"

namespace lt::app::canvas_draw {
namespace {

using render::RenderTarget;

EffectFrame view_frame(const ObjectDraw& object) {
  const ScopeView& v = object.view();
  EffectFrame frame;
  frame.scale = object.view_scale();
  frame.width = v.width;
  frame.height = v.height;
  frame.origin_x = v.x;
  frame.origin_y = v.y;
  frame.centre_x = v.x + v.width / 2;
  frame.centre_y = v.y + v.height / 2;
  return frame;
}

// The object's own scale and turn for its effects; a media object's picture size is part of it.
EffectFrame object_frame(const ObjectDraw& object) {
  const engine::ClipModel& clip = object.clip;
  const ScopeView& v = object.view();
  EffectFrame frame = view_frame(object);
  const bool media = clip.objectType == "media";
  const double size = engine::property_number_at(clip, "size", object.local, 1.0);
  const double m = media ? engine::source_param_number_at(clip, ".width", object.local, 0.4) : 1.0;
  const double n = media ? engine::source_param_number_at(clip, ".height", object.local, 0.4) * v.width /
                               std::max(v.height, 1.0f)
                         : 1.0;
  frame.scale = static_cast<float>(size * m) * object.view_scale();
  const float sx = static_cast<float>(size * engine::property_number_at(clip, "scaleX", object.local, 1.0) * m);
  const float sy = static_cast<float>(size * engine::property_number_at(clip, "scaleY", object.local, 1.0) * n);
  const float turn = static_cast<float>(engine::property_number_at(clip, "angle", object.local, 0.0)) * kDegreesToTurn;
  const float c = std::cos(turn), s = std::sin(turn);
  frame.m = {c * sx, s * sx, -s * sy, c * sy};
  const auto [cx, cy] = engine::property_pair_at(clip, "center", object.local, {0.5, 0.5});
  frame.centre_x = v.x + static_cast<float>(cx) * v.width;
  frame.centre_y = v.y + (1.0f - static_cast<float>(cy)) * v.height;
  frame.media = media;
  return frame;
}

double param(const engine::EffectStackEntry& e, std::string_view name, double fallback) {
  return engine::effect_param_number(e, name, fallback);
}

// How far an effect reaches past the drawn bounds; none when its reach is not known.
std::optional<double> reach_of(const engine::EffectStackEntry& e, const EffectFrame& frame, float view_width,
                               float view_height) {
  const double s = frame.scale;
  const auto blur_reach = [&]() {
    const double size = param(e, "size", 10);
    double size_y = size;
    if (const auto lock = e.params.find("lock"); lock != e.params.end()) {
      const bool off = lock->is_boolean() ? !lock->get<bool>() : lock->is_number() && lock->get<double>() <= 0.5;
      if (off) size_y = param(e, "sizeY", size);
    }
    const auto filter = e.params.find("filter");
    const double f = blur_kernel(filter != e.params.end() ? *filter : Json("fastgaussian")).factor;
    return std::max({f * s * size, f * s * size_y, 0.0}) * 4 + 8;
  };
  if (e.kind == "shadow") {
    const double dx = view_width * param(e, "x", 0.012), dy = -param(e, "y", -0.012) * view_height;
    const auto& m = frame.m;
    const double ox = m[0] * dx + m[2] * dy, oy = m[1] * dx + m[3] * dy;
    const double soft = std::max(s * 1920 / std::max(view_width, 1.0f) * view_width * param(e, "softness", 0.01) * 0.433, 0.0);
    return std::abs(ox) + std::abs(oy) + soft * 4 + 8;
  }
  if (e.kind == "blur") return blur_reach();
  if (e.kind == "glow") {
    const auto text = [&](const char* name, const char* fallback) {
      const auto it = e.params.find(name);
      return it != e.params.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
    };
    const std::string mode = text("mode", "normal"), filter = text("filter", "fastgaussian");
    if ((mode != "normal" && mode != "mergeunder") || filter == "solarize" || filter == "hilight" || filter == "blend") {
      return std::nullopt;
    }
    double reach = blur_reach();
    const auto secondary = e.params.find("secondary");
    const bool second = secondary != e.params.end() &&
                        ((secondary->is_boolean() && secondary->get<bool>()) ||
                         (secondary->is_number() && secondary->get<double>() > 0.5));
    if (second) reach += std::max(s * param(e, "secondarySize", 40) * 1.15, 0.0) * 4 + 8;
    return reach;
  }
  return std::nullopt;
}

std::optional<render::DamageRect> region_of_interest(const RenderTarget& target, const render::TargetBounds& bounds,
                                                     double margin) {
  if (!std::isfinite(margin)) return std::nullopt;
  const auto clamp = [](double v, double hi) { return static_cast<std::uint32_t>(std::clamp(v, 0.0, hi)); };
  render::DamageRect r;
  r.x0 = clamp(std::floor(bounds.min_x - margin), target.width);
  r.y0 = clamp(std::floor(bounds.min_y - margin), target.height);
  r.x1 = clamp(std::ceil(bounds.max_x + margin), target.width);
  r.y1 = clamp(std::ceil(bounds.max_y + margin), target.height);
  r.base_width = target.width;
  r.base_height = target.height;
  return r;
}

// Draft pictures take about a quarter of the samples, at least 2.
std::uint32_t motion_samples(const render::Renderer& renderer, std::uint32_t n) {
  if (!renderer.draft_quality) return n;
  std::uint32_t q = n / 4;
  if (q < 3) q = 2;
  return std::min(n, q);
}

}  // namespace

void draw_adjustment_layer(const ObjectDraw& object) {
  const auto stack = engine::effect_stack_at(object.clip, object.local);
  DrawReport& report = object.scope.report;
  if (stack.empty()) {
    report.report_note("an adjustment layer with no effects changes nothing");
    return;
  }
  render::Renderer& r = object.renderer();
  const RenderTarget& target = object.target();
  const ScopeView& v = object.view();
  const float opacity = object_opacity(object);
  // The box is measured in view pixels from the view's corner.
  const auto box = object_box_at(object.clip, &object.call.scene, object.ppf, object.call.frame, object.scope.fonts,
                                 v.width, v.height);
  const float eps = std::max(v.width, 1.0f) * 0.01f / 1920.0f + 0.001f;
  const bool covers = !box || (std::abs(box->angle) < 1e-6f && box->cx - box->hw <= eps &&
                               box->cx + box->hw >= v.width - eps && box->cy - box->hh <= eps &&
                               box->cy + box->hh >= v.height - eps);
  RenderTarget below = take_layer(r, target);
  draw_picture(r, below, target);
  if (covers && opacity >= 0.99999997f) {
    RenderTarget effected = apply_effect_stack(r, std::move(below), stack, view_frame(object));
    replace_target(r, target, effected);
    render::recycle_target(r, std::move(effected));
    report.drawn += 1;
    return;
  }
  RenderTarget untouched = take_layer(r, target);
  draw_picture(r, untouched, target);
  RenderTarget effected = apply_effect_stack(r, std::move(below), stack, view_frame(object));
  RenderTarget coverage = take_layer(r, target);
  render::FxUniforms u;
  u.mode = {50, 0, 0, 0};
  if (covers) {
    u.dir = {v.x + v.width / 2, v.y + v.height / 2, v.width / 2, v.height / 2};
    u.colour = {1, 0, 0, opacity};
  } else {
    u.dir = {v.x + box->cx, v.y + box->cy, box->hw, box->hh};
    u.colour = {std::cos(box->angle), std::sin(box->angle), 0, opacity};
  }
  render::fx_pass(r, coverage, coverage, coverage, u);
  RenderTarget inside = take_layer(r, target);
  render::blend_into_target(r, inside, coverage, effected, 16);
  RenderTarget outside = take_layer(r, target);
  render::blend_into_target(r, outside, coverage, untouched, 17);
  RenderTarget sum = take_layer(r, target);
  render::FxUniforms add;
  add.mode = {12, 0, 0, 1};
  render::fx_pass(r, sum, inside, outside, add);
  replace_target(r, target, sum);
  for (RenderTarget* t : {&coverage, &inside, &outside, &sum, &untouched, &effected}) render::recycle_target(r, std::move(*t));
  report.drawn += 1;
}

bool draw_as_effect_layer(const ObjectDraw& object) {
  const auto stack = engine::effect_stack_at(object.clip, object.local);
  const auto blur = engine::motion_blur_at(object.clip, object.local);
  if (stack.empty() && !blur) return false;
  render::Renderer& r = object.renderer();
  const RenderTarget& target = object.target();
  RenderTarget layer = take_layer(r, target);
  std::optional<render::TargetBounds> bounds;
  if (blur) {
    const std::uint32_t n = std::max(motion_samples(r, blur->samples), 1u);
    const double w = blur->shutter / 360.0;
    const double last = object.end - 1e-9;
    RenderTarget sum = take_layer(r, target);
    RenderTarget sample = render::take_pooled_target(r, target.width, target.height);
    for (std::uint32_t i = 0; i < n; ++i) {
      render::clear_target(r, sample);
      const double t = std::clamp(object.call.frame - w / 2 + w * (i + 0.5) / n, object.start, last);
      draw_object_alone(object, sample, DrawFilter::Kind::ClipBare, t);
      RenderTarget next = render::take_pooled_target(r, target.width, target.height);
      render::FxUniforms add;
      add.mode = {12, 0, 0, 1.0f / static_cast<float>(n)};
      render::fx_pass(r, next, sum, sample, add);
      render::recycle_target(r, std::move(sum));
      sum = std::move(next);
    }
    render::recycle_target(r, std::move(sample));
    draw_picture(r, layer, sum);
    render::recycle_target(r, std::move(sum));
  } else {
    draw_object_alone(object, layer, DrawFilter::Kind::ClipBare, object.call.frame);
    bounds = render::content_bounds_of(r, layer);
  }
  const EffectFrame frame = object_frame(object);
  double margin = 4;
  for (const auto& e : stack) {
    const auto reach = reach_of(e, frame, object.view().width, object.view().height);
    margin = reach ? margin + *reach : std::numeric_limits<double>::infinity();
  }
  const auto region = bounds ? region_of_interest(target, *bounds, margin) : std::nullopt;
  r.damage_rect = region;
  RenderTarget effected = apply_effect_stack(r, std::move(layer), stack, frame);
  const bool mask = object.call.filter.kind == DrawFilter::Kind::MaskClip;
  const auto name = mask ? std::nullopt : engine::blend_mode_name(object.clip);
  const auto mode = name ? blend_mode_index(*name) : std::nullopt;
  if (mode) {
    r.damage_rect.reset();
    blend_over_target(r, target, effected, *mode);
  } else {
    std::optional<render::PixelRect> scissor;
    if (region) {
      const std::uint32_t x0 = region->x0 > 2 ? region->x0 - 2 : 0, y0 = region->y0 > 2 ? region->y0 - 2 : 0;
      scissor = render::clamp_scissor({x0, y0, region->x1 + 2 - x0, region->y1 + 2 - y0}, target.width, target.height);
    }
    r.damage_rect.reset();
    if (!region || scissor) {
      render::draw_quad(r, target, effected, 1.0f, render::kIdentityAffine, scissor, 0.0f);
    }
  }
  r.damage_rect.reset();
  render::recycle_target(r, std::move(effected));
  return true;
}

}  // namespace lt::app::canvas_draw
