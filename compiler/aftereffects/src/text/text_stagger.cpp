#include "text/text_stagger.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "links/link_filters.hpp"
#include "text/stagger_tracks.hpp"
#include "tracks/param_tracks.hpp"
#include "tracks/plan_track.hpp"

namespace lt::ae {
namespace {

// An integer member; a floating value or another kind takes the default.
std::int64_t integer_or(const Json& object, std::string_view name, std::int64_t fallback) {
  const Json* value = member_of(object, name);
  if (value == nullptr || !value->is_number_integer()) return fallback;
  return value->get<std::int64_t>();
}

const Json* object_member(const Json& object, std::string_view name) {
  const Json* value = member_of(object, name);
  return value != nullptr && value->is_object() ? value : nullptr;
}

struct ScalarRow {
  std::string_view name;
  std::string_view track;
  int map;  // 0 v, 1 -v, 2 v scaled to the comp width
};

constexpr std::array<ScalarRow, 9> kScalarRows{{
    {"Opacity1", "opacity", 0},
    {"WordSizeX", "scale_x", 0},
    {"CharacterSizeX", "scale_x", 0},
    {"WordSizeY", "scale_y", 0},
    {"CharacterSizeY", "scale_y", 0},
    {"WordAngleZ", "rotation", 1},
    {"CharacterAngleZ", "rotation", 1},
    {"SoftnessX1", "blur_x", 2},
    {"SoftnessY1", "blur_y", 2},
}};

// The outline-only opacity rule: (the name that drives opacity, the name ignored).
std::optional<std::pair<std::string, std::string>> outline_only_opacity(const Json& object) {
  const Json* layers = member_of(object, "text_layers");
  if (layers == nullptr || !layers->is_array()) return std::nullopt;
  std::optional<std::size_t> outline, other;
  for (std::size_t i = 0; i < layers->size(); ++i) {
    const Json* params = member_of((*layers)[i], "params");
    const Json* shape = params != nullptr ? member_of(*params, "shape") : nullptr;
    const bool is_outline = shape != nullptr && *shape == "outline";
    if (is_outline && !outline) outline = i;
    if (!is_outline && !other) other = i;
  }
  if (!outline || !other) return std::nullopt;
  const auto opacity = [&](std::size_t i) {
    const Json* params = member_of((*layers)[i], "params");
    return params != nullptr ? read_number_field(*params, "opacity") : std::nullopt;
  };
  const auto fill_opacity = opacity(*other);
  const auto outline_opacity = opacity(*outline);
  if (!fill_opacity || *fill_opacity > 0) return std::nullopt;
  if (outline_opacity && !(*outline_opacity > 0)) return std::nullopt;
  return std::pair{fmt::format("Opacity{}", *outline + 1), fmt::format("Opacity{}", *other + 1)};
}

void append_animator(Json& animators, std::optional<Json> record) {
  if (record) animators.push_back(std::move(*record));
}

std::vector<double> track_values(const Json& track) {
  std::vector<double> out;
  for (const Json& v : track["values"]) out.push_back(v.is_number() ? v.get<double>() : NAN);
  return out;
}

std::optional<Json> build_follower(const PlanFrame& frame, PlanBuild& build, std::string_view subject,
                                   const Json& object, const Json& follower, const std::u32string& text,
                                   double start_frame) {
  const std::size_t parts = std::max<std::size_t>(1, text.size());
  const auto delays = stagger_part_delays(follower, parts);
  if (!delays) {
    push_report_note_owned(build.report, subject,
                           fmt::format("stagger order {} not mapped", integer_or(follower, "order", 0)));
    return std::nullopt;
  }
  const auto rule = outline_only_opacity(object);
  Json tracks = Json::object();
  bool words = false;
  bool outline_opacity_note = false;
  if (const Json* scalars = object_member(follower, "scalars")) {
    for (const auto& [name, keys] : scalars->items()) {
      const auto sample_into = [&](std::string_view track, const std::function<double(double)>& map) {
        if (auto sampled = sample_key_track(&keys, start_frame, map)) tracks[std::string(track)] = std::move(*sampled);
      };
      if (name.size() > 6 && name.starts_with("Opacity") && name != "Opacity1" && !(rule && name == rule->first))
        outline_opacity_note = true;
      if (rule && name == rule->second) continue;
      if (rule && name == rule->first) {
        sample_into("opacity", [](double v) { return v; });
        continue;
      }
      const auto row = std::find_if(kScalarRows.begin(), kScalarRows.end(),
                                    [&](const ScalarRow& r) { return r.name == name; });
      if (row == kScalarRows.end()) {
        push_report_note_owned(build.report, subject, fmt::format("stagger {} not mapped yet", name));
        continue;
      }
      if (name.starts_with("Word")) words = true;
      const double width = frame.width;
      sample_into(row->track, [map = row->map, width](double v) {
        return map == 1 ? -v : map == 2 ? v * width / 1920.0 : v;
      });
    }
  }
  if (const Json* points = object_member(follower, "points")) {
    for (const auto& [name, axes] : points->items()) {
      if (name != "WordOffset" && name != "CharacterOffset") {
        push_report_note_owned(build.report, subject, fmt::format("stagger {} not mapped yet", name));
        continue;
      }
      if (name.starts_with("Word")) words = true;
      const double width = frame.width;
      auto x = sample_key_track(member_of(axes, "x"), start_frame, [width](double v) { return v * width; });
      auto y = sample_key_track(member_of(axes, "y"), start_frame, [width](double v) { return -v * width; });
      if (!x || !y) continue;
      (*y)["start"] = (*x)["start"];
      tracks["offset_x"] = std::move(*x);
      tracks["offset_y"] = std::move(*y);
    }
  }
  if (tracks.empty()) return std::nullopt;
  if (outline_opacity_note)
    push_report_note(build.report, subject, "stagger outline-layer opacity not mapped (fill layer only)");

  Json kept = Json::array();
  for (std::size_t i = 0; i < text.size() && i < delays->size(); ++i) {
    if (text[i] != U'\n' && text[i] != U'\r') kept.push_back(plan_number((*delays)[i]));
  }
  Json animators = Json::array();
  if (auto scale = combine_sampled_tracks(tracks, {"Stagger scale", "ADBE Text Scale 3D", "scale_x", "scale_y", 1.0,
                                                   stagger_scale_value, stagger_scale_amount, true, 100.0})) {
    Json& value = (*scale)["value"];
    for (int i = 0; i < 2; ++i) value[i] = plan_number(100.0 - value[i].get<double>());
    animators.push_back(std::move(*scale));
  }
  const auto same = [](double s) { return s; };
  append_animator(animators, combine_sampled_tracks(tracks, {"Stagger offset", "ADBE Text Position 3D", "offset_x",
                                                             "offset_y", 0.0, same, stagger_ratio_amount, true, 0.0}));
  append_animator(animators, combine_sampled_tracks(tracks, {"Stagger blur", "ADBE Text Blur", "blur_x", "blur_y",
                                                             0.0, same, stagger_ratio_amount, false, 0.0}));
  if (tracks.contains("opacity")) {
    animators.push_back(Json{{"name", "Stagger opacity"},
                             {"match", "ADBE Text Opacity"},
                             {"start", tracks["opacity"]["start"]},
                             {"value", 0.0},
                             {"amounts", opacity_amounts(track_values(tracks["opacity"]))}});
  }
  if (tracks.contains("rotation")) {
    const std::vector<double> values = track_values(tracks["rotation"]);
    double swing = 1e-6;
    for (const double v : values) {
      if (!std::isnan(v)) swing = std::max(swing, std::abs(v));
    }
    animators.push_back(Json{{"name", "Stagger rotation"},
                             {"match", "ADBE Text Rotation"},
                             {"start", tracks["rotation"]["start"]},
                             {"value", plan_number(swing)},
                             {"amounts", ratio_amounts(values, swing)}});
  }
  return Json{{"delays", std::move(kept)}, {"animators", std::move(animators)}, {"word_anchor", words}};
}

std::optional<Json> build_blur_parts(const PlanFrame& frame, const Json& stagger, double start_frame) {
  const Json* copies = member_of(stagger, "copies");
  const Json* parts = copies != nullptr ? member_of(*copies, "parts") : nullptr;
  if (parts == nullptr || !parts->is_array()) return std::nullopt;
  Json out = Json::array();
  const double width = frame.width;
  for (const Json& part : *parts) {
    auto blur = build_plan_track(frame.fps, member_of(part, "blur_keyframes"), start_frame,
                                 [width](const Json& v) { return stagger_blur_part_value(v, width); });
    if (!blur) continue;
    out.push_back(Json{{"start", plan_number(number_or(part, "start", 0.0) * 100.0)},
                       {"end", plan_number(number_or(part, "end", 1.0) * 100.0)},
                       {"blur", std::move(*blur)}});
  }
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::vector<double>> stagger_part_delays(const Json& follower, std::size_t count) {
  const std::int64_t order = integer_or(follower, "order", 0);
  if (order == 0 || order == 1) {
    const std::int64_t type = integer_or(follower, "delay_type", 1);
    return stagger_delays(count, order == 1, type == 0 || type == 2 ? static_cast<int>(type) : 1,
                          number_or(follower, "delay", 0.0), 0, count);
  }
  if (order != 6) return std::nullopt;
  const Json* curve = member_of(follower, "delay_curve");
  const auto pairs = curve != nullptr ? collect_xy_points(*curve) : std::vector<std::pair<double, double>>{};
  std::vector<double> out;
  for (std::size_t i = 0; i < count; ++i) {
    double delay = 0.0;
    for (const auto& [x, y] : pairs) {
      if (x <= static_cast<double>(i)) delay = y;
    }
    out.push_back(delay);
  }
  return out;
}

std::optional<Json> sample_key_track(const Json* keys, double start_frame, const std::function<double(double)>& map) {
  if (keys == nullptr || !keys->is_array()) return std::nullopt;
  double lo = INFINITY, hi = -INFINITY;
  for (const double f : collect_key_frames(keys)) {
    if (std::isnan(f)) continue;
    lo = std::min(lo, f);
    hi = std::max(hi, f);
  }
  if (lo > hi || !std::isfinite(lo) || !std::isfinite(hi)) return std::nullopt;
  Json values = Json::array();
  for (double f = std::floor(lo); f <= std::ceil(hi); f += 1.0) {
    const auto sample = sample_keys_at(keys, f);
    if (!sample) return std::nullopt;
    values.push_back(plan_number(map(*sample)));
  }
  return Json{{"start", plan_number(std::floor(lo) + start_frame)}, {"values", std::move(values)}};
}

Json build_stagger_animators(const PlanFrame& frame, PlanBuild& build, std::string_view subject, const Json& object,
                             const std::u32string& text, double start_frame) {
  const Json* stagger = member_of(object, "stagger");
  if (stagger == nullptr) return nullptr;
  if (member_of(*stagger, "card_transform") != nullptr)
    push_report_note(build.report, subject, "stagger card transform not mapped yet");
  Json records = Json::array();
  if (const Json* followers = member_of(*stagger, "followers"); followers != nullptr && followers->is_array()) {
    for (const Json& follower : *followers) {
      if (auto record = build_follower(frame, build, subject, object, follower, text, start_frame))
        records.push_back(std::move(*record));
    }
  }
  if (auto parts = build_blur_parts(frame, *stagger, start_frame)) {
    push_report_note(build.report, subject, "stagger blur by parts as text animator blur (scale unmeasured)");
    records.push_back(Json{{"parts", std::move(*parts)}});
  }
  if (records.empty()) return nullptr;
  return records;
}

}  // namespace lt::ae
