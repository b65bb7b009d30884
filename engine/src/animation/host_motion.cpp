#include "lt/engine/animation/host_motion.hpp"

#include <algorithm>
#include <cmath>

#include "animation/key_access.hpp"
#include "animation/spatial_span.hpp"
#include "lt/engine/animation/path_fitting.hpp"
#include "lt/engine/animation/sampling.hpp"

namespace lt::engine {
namespace {

using detail::find_member;

Json handle_or_zero(const Json& key, std::string_view member) {
  auto handle = detail::handle_of(find_member(key, member));
  return Json::array({number_json(handle ? handle->x : 0.0), number_json(handle ? handle->y : 0.0)});
}

Vec2 pair_or_zero(const Json* member) {
  if (member && member->is_array() && member->size() == 2 && (*member)[0].is_number() && (*member)[1].is_number()) {
    Vec2 pair{(*member)[0].get<double>(), (*member)[1].get<double>()};
    if (std::isfinite(pair.x) && std::isfinite(pair.y)) return pair;
  }
  return {};
}

// The host key's "ease_handles" when it holds four elements (non-numbers count 0), else its ease.
EaseCurve host_ease_handles(const Json& key) {
  const Json* handles = find_member(key, "ease_handles");
  if (!handles || !handles->is_array() || handles->size() != 4) return read_custom_ease(key);
  auto at = [handles](std::size_t i) { return (*handles)[i].is_number() ? (*handles)[i].get<double>() : 0.0; };
  return {at(0), at(1), at(2), at(3)};
}

Json sorted_json_keys(std::span<const Keyframe> keys) {
  Json json = keyframes_to_json(keys);
  auto& array = json.get_ref<Json::array_t&>();
  std::stable_sort(array.begin(), array.end(),
                   [](const Json& a, const Json& b) { return detail::key_frame(a) < detail::key_frame(b); });
  return json;
}

bool is_linear_ease(const EaseCurve& c) {
  return std::fabs(c.x1 - kOneThird) <= 1e-9 && std::fabs(c.y1 - kOneThird) <= 1e-9 &&
         std::fabs(c.x2 - kTwoThirds) <= 1e-9 && std::fabs(c.y2 - kTwoThirds) <= 1e-9;
}

Keyframe without_spatial_members(const Keyframe& key) {
  Keyframe copy = copy_keyframe(key);
  copy.spatial_in.reset();
  copy.spatial_out.reset();
  copy.spatial_aspect.reset();
  copy.spatial_uniform = false;
  return copy;
}

}  // namespace

Json export_spatial_keyframe(const Json& key, std::span<const Keyframe> property_keys) {
  double frame = detail::key_frame(key);
  Json out = Json::object();
  out["frame"] = number_json(frame);
  out["value"] = detail::key_value(key);
  const Json* easing = find_member(key, "easing");
  out["easing"] = easing ? *easing : Json("Linear");
  out["ease_handles"] = ease_curve_json(read_custom_ease(key));
  out["spatial_in"] = handle_or_zero(key, "spatialIn");
  out["spatial_out"] = handle_or_zero(key, "spatialOut");
  out["arc_aspect"] = number_json(detail::key_aspect(key));
  bool corner = std::any_of(property_keys.begin(), property_keys.end(), [frame](const Keyframe& model) {
    return model.corner && std::fabs(model.frame - frame) < 1e-9;
  });
  if (corner) out["corner"] = true;
  if (detail::is_true(find_member(key, "spatialCorner"))) out["spatial_corner"] = true;
  return out;
}

std::optional<Json> host_path_keys(std::span<const Keyframe> keys) {
  Json sorted = sorted_json_keys(keys);
  for (const Json& key : sorted) {
    if (!read_point(detail::key_value(key))) return std::nullopt;
  }
  bool any_curved = false;
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    const Json& b = sorted[i];
    if (detail::key_is_hold(b) || !span_curve(sorted[i - 1], b)) continue;
    if (detail::key_uniform(b) || !ease_stays_in_unit_range(read_custom_ease(b))) return std::nullopt;
    any_curved = true;
  }
  if (!any_curved) return std::nullopt;
  Json out = Json::array();
  for (const Json& key : sorted) out.push_back(export_spatial_keyframe(key, keys));
  return out;
}

void write_host_ease_units(Json& host_keys, std::string_view member, Vec2 host_aspect) {
  if (!host_keys.is_array()) return;
  for (std::size_t i = 1; i < host_keys.size(); ++i) {
    const Json& a = host_keys[i - 1];
    Json& b = host_keys[i];
    if (!b.is_object()) continue;
    Vec2 out = pair_or_zero(find_member(a, "spatial_out"));
    Vec2 in = pair_or_zero(find_member(b, "spatial_in"));
    EaseCurve ease = host_ease_handles(b);
    Vec2 zero{};
    if (!(out == zero && in == zero) && !detail::key_is_hold(b)) {
      Vec2 p0 = pair_or_zero(find_member(a, "value"));
      Vec2 p3 = pair_or_zero(find_member(b, "value"));
      SpanCurve curve{p0, {p0.x + out.x, p0.y + out.y}, {p3.x + in.x, p3.y + in.y}, p3};
      double aspect = detail::number_or(find_member(b, "arc_aspect"), 1.0);
      Vec2 editor_aspect{aspect > 0.0 ? aspect : 1.0, 1.0};
      ease = refit_ease_for_aspect(curve, ease, editor_aspect, host_aspect);
    }
    detail::set_member(b, member, ease_curve_json(ease));
  }
}

std::optional<std::pair<std::vector<Keyframe>, std::vector<Keyframe>>> split_uniform_spans_to_axes(
    std::span<const Keyframe> keys) {
  Json json = keyframes_to_json(keys);
  std::vector<Keyframe> axes[2];
  bool any_curved = false;
  for (std::size_t e = 0; e < keys.size(); ++e) {
    const Keyframe& key = keys[e];
    auto point = read_point(key.value);
    if (!point) return std::nullopt;
    std::optional<SpanCurve> curve;
    if (e > 0 && !detail::key_is_hold(key)) curve = span_curve(json[e - 1], json[e]);
    if (curve && !key.spatial_uniform) return std::nullopt;
    if (curve && !is_linear_ease(read_custom_ease(json[e]))) return std::nullopt;
    any_curved |= curve.has_value();
    for (int axis = 0; axis < 2; ++axis) {
      Keyframe copy = without_spatial_members(key);
      copy.value = key.value[static_cast<std::size_t>(axis)];
      if (curve) {
        auto at = [axis](Vec2 p) { return axis == 0 ? p.x : p.y; };
        double p0 = at(curve->p0), p1 = at(curve->p1), p2 = at(curve->p2), p3 = at(curve->p3);
        // An axis that ends where it starts but bends on the way cannot be one eased span.
        if (std::fabs(p3 - p0) < 1e-9 && (std::fabs(p1 - p0) > 1e-9 || std::fabs(p2 - p0) > 1e-9)) {
          return std::nullopt;
        }
        copy.easing = "Custom";
        copy.custom_ease = axis_ease(p0, p1, p2, p3);
      }
      axes[axis].push_back(std::move(copy));
    }
  }
  if (!any_curved) return std::nullopt;
  return std::make_pair(std::move(axes[0]), std::move(axes[1]));
}

std::vector<Keyframe> bake_curved_spans_per_frame(std::span<const Keyframe> keys, std::size_t most_frames) {
  Json json = keyframes_to_json(keys);
  const KeyOrder order = key_order(json);
  std::vector<Keyframe> baked;
  std::size_t budget = most_frames;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    bool span_baked = false;
    if (i > 0 && !detail::key_is_hold(keys[i]) && span_curve(json[i - 1], json[i])) {
      span_baked = true;
      const double end = detail::key_frame(json[i]);
      const double first = std::floor(detail::key_frame(json[i - 1])) + 1.0;
      // Frames are counted, not stepped: past 2^53 adding 1 no longer moves a frame.
      const double span = end - first;
      std::size_t count = 0;
      if (span > static_cast<double>(budget)) {
        count = budget;
      } else if (span > 0.0) {
        count = static_cast<std::size_t>(std::ceil(span));
      }
      budget -= count;
      for (std::size_t n = 0; n < count; ++n) {
        const double f = first + static_cast<double>(n);
        Keyframe frame_key;
        frame_key.frame = f;
        frame_key.value = evaluate_property_at(json, f, ScalarHint::unset, order).value_or(Json());
        frame_key.easing = "Linear";
        baked.push_back(std::move(frame_key));
      }
    }
    Keyframe copy = without_spatial_members(keys[i]);
    if (span_baked) {
      copy.easing = "Linear";
      copy.custom_ease.reset();
    }
    baked.push_back(std::move(copy));
  }
  return baked;
}

bool has_spatial_handles(std::span<const Keyframe> keys) {
  return std::any_of(keys.begin(), keys.end(),
                     [](const Keyframe& key) { return key.spatial_in.has_value() || key.spatial_out.has_value(); });
}

}  // namespace lt::engine
