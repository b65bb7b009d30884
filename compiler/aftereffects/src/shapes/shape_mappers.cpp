#include "shapes/shape_mappers.hpp"

#include <algorithm>
#include <cmath>

#include "plan/plan_build.hpp"
#include "plan/plan_colour.hpp"

namespace lt::ae {
namespace {

PlanValueMapper number_mapper(std::function<std::vector<double>(double)> f) {
  return [f = std::move(f)](const Json& v) -> std::optional<std::vector<double>> {
    if (!v.is_number()) return std::nullopt;
    return f(v.get<double>());
  };
}

Json copy_with_value(const Json& key, Json value) {
  Json copy = key;
  if (copy.is_object()) copy["value"] = std::move(value);
  return copy;
}

}  // namespace

Json pair_size_keys(const Json& widths, const Json& heights) {
  Json out = Json::array();
  for (std::size_t i = 0; i < widths.size() && i < heights.size(); ++i)
    out.push_back(copy_with_value(
        widths[i], Json::array({number_or(widths[i], "value", 0.0), number_or(heights[i], "value", 0.0)})));
  return out;
}

bool keys_share_frames(const Json& a, const Json& b) {
  if (!a.is_array() || !b.is_array() || a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (read_number_field(a[i], "frame") != read_number_field(b[i], "frame")) return false;
  }
  return true;
}

std::optional<Json> build_size_track(double fps, const Json* widths, const Json* heights, double static_width_px,
                                     double static_height_px, double frame_width, double frame_offset,
                                     const BakeCap& cap) {
  const bool w_keyed = widths != nullptr && widths->is_array();
  const bool h_keyed = heights != nullptr && heights->is_array();
  if (w_keyed && h_keyed) {
    if (keys_share_frames(*widths, *heights))
      return build_plan_track(fps, pair_size_keys(*widths, *heights), frame_offset, map_paired_size(frame_width));
    std::vector<double> frames;
    for (const Json* list : {widths, heights}) {
      for (const Json& key : *list) {
        if (const auto f = read_number_field(key, "frame")) frames.push_back(*f);
      }
    }
    if (frames.empty()) return std::nullopt;
    const BakeRange range = bake_range(*std::min_element(frames.begin(), frames.end()),
                                       *std::max_element(frames.begin(), frames.end()), cap);
    Json keys = Json::array();
    for (double d = range.first; d <= range.last; d += 1.0) {
      const double w =
          sample_keys_at(widths, d).has_value() ? *sample_keys_at(widths, d) * frame_width : static_width_px;
      const double h =
          sample_keys_at(heights, d).has_value() ? *sample_keys_at(heights, d) * frame_width : static_height_px;
      keys.push_back(Json{{"f", plan_number(d + frame_offset)}, {"v", plan_numbers({w, h})}});
    }
    return Json{{"keys", std::move(keys)}, {"linear", true}};
  }
  if (w_keyed) return build_plan_track(fps, widths, frame_offset, map_width_keyed_size(frame_width, static_height_px));
  if (h_keyed) return build_plan_track(fps, heights, frame_offset, map_height_keyed_size(frame_width, static_width_px));
  return std::nullopt;
}

Json trim_end_keys(const Json& positions, const Json& lengths) {
  Json out = Json::array();
  for (std::size_t i = 0; i < positions.size() && i < lengths.size(); ++i) {
    const double end = std::min(number_or(positions[i], "value", 0.0) + number_or(lengths[i], "value", 1.0), 1.0);
    out.push_back(copy_with_value(lengths[i], plan_number(end)));
  }
  return out;
}

PlanValueMapper map_paired_size(double fw) {
  return [fw](const Json& v) -> std::optional<std::vector<double>> {
    if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) return std::nullopt;
    return std::vector<double>{v[0].get<double>() * fw, v[1].get<double>() * fw};
  };
}

PlanValueMapper map_width_keyed_size(double fw, double h) {
  return number_mapper([fw, h](double w) { return std::vector<double>{w * fw, h}; });
}

PlanValueMapper map_height_keyed_size(double fw, double w) {
  return number_mapper([fw, w](double h) { return std::vector<double>{w, h * fw}; });
}

PlanValueMapper map_stroke_align_offset(double fw, double sign) {
  return number_mapper([fw, sign](double w) { return std::vector<double>{w * fw * sign * 0.5}; });
}

PlanValueMapper map_corner_roundness(double w, double h) {
  return number_mapper([w, h](double c) {
    return std::vector<double>{(std::isnan(c) ? 0.0 : std::clamp(c, 0.0, 1.0)) * std::min(w, h) * 0.5};
  });
}

Json scale_ease_pair(const Json* eases, std::size_t k, double corner) {
  static const Json empty = Json::array();
  const Json& pair =
      eases != nullptr && eases->is_array() && eases->size() > k && (*eases)[k].is_array() ? (*eases)[k] : empty;
  const double speed = !pair.empty() && pair[0].is_number() ? pair[0].get<double>() : 0.0;
  const double influence = pair.size() >= 2 && pair[1].is_number() ? pair[1].get<double>() : 100.0 / 6.0;
  return Json::array({plan_numbers({speed * corner * 0.5, influence})});
}

Json roundness_keys_from_size_keys(const Json& size_keys, double sw, double sh, double corner) {
  Json out = Json::array();
  if (!size_keys.is_array()) return out;
  for (const Json& key : size_keys) {
    const Json* v = member_of(key, "v");
    double w = sw, h = sh;
    if (v != nullptr && v->is_array()) {
      w = v->size() > 0 && (*v)[0].is_number() ? (*v)[0].get<double>() : 0.0;
      h = v->size() > 1 && (*v)[1].is_number() ? (*v)[1].get<double>() : 0.0;
    }
    const std::size_t k = w > h ? 1 : 0;
    const Json* f = member_of(key, "f");
    const Json* hold = member_of(key, "hold_out");
    Json r = Json::object();
    r["f"] = f != nullptr ? *f : Json(nullptr);
    r["v"] = plan_numbers({std::min(w, h) * corner * 0.5});
    r["in"] = scale_ease_pair(member_of(key, "in"), k, corner);
    r["out"] = scale_ease_pair(member_of(key, "out"), k, corner);
    r["hold_out"] = hold != nullptr ? *hold : Json(nullptr);
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<double> encode_plan_colour_channels(const std::vector<double>& values, std::size_t k) {
  std::vector<double> out;
  for (std::size_t i = 0; i < values.size() && i < k; ++i) out.push_back(plan_colour_channel(values[i]));
  return out;
}

std::vector<double> map_colour_track_value(const std::vector<double>& values) {
  return encode_plan_colour_channels(values, 3);
}

}  // namespace lt::ae
