#include "lt/engine/read_model/object_transform.hpp"

#include <algorithm>
#include <cmath>

#include "lt/engine/read_model/clip_queries.hpp"
#include "lt/engine/read_model/property_reading.hpp"

namespace lt::engine {
namespace {

constexpr double kRadians = 0.017453292519943295;
constexpr float kNegRadiansF = -0.01745329238474369f;
constexpr std::size_t kMaxAncestors = 64;

double guard_ppf(double ppf) { return ppf > 0 ? ppf : 1.0; }

const ClipModel* find_clip(const std::vector<std::reference_wrapper<const ClipModel>>& clips, std::string_view id) {
  for (const ClipModel& clip : clips) {
    if (clip.id == id) return &clip;
  }
  return nullptr;
}

std::vector<std::string> ancestor_chain(const std::vector<std::reference_wrapper<const ClipModel>>& clips,
                                        const ClipModel& clip) {
  std::vector<std::string> seen{clip.id};
  std::vector<std::string> chain;
  std::string current = clip.id;
  for (std::size_t step = 0; step < kMaxAncestors; ++step) {
    auto parent = parent_id_of(clips, current);
    if (!parent || std::find(seen.begin(), seen.end(), *parent) != seen.end()) break;
    seen.push_back(*parent);
    chain.push_back(*parent);
    current = std::move(*parent);
  }
  return chain;
}

ObjectTransform point_record(Point2 centre) {
  ObjectTransform own;
  own.center = centre;
  return own;
}

}  // namespace

double clip_local_frame(const ClipModel& clip, double comp_frame, double ppf) {
  return comp_frame - clip.left / guard_ppf(ppf) + clip.sourceIn;
}

ObjectTransform own_transform_at(const ClipModel& clip, double local_frame) {
  ObjectTransform own;
  const double size = property_number_at(clip, "size", local_frame, 1.0);
  own.center = property_pair_at(clip, "center", local_frame, {0.5, 0.5});
  own.scale = {property_number_at(clip, "scaleX", local_frame, 1.0) * size,
               property_number_at(clip, "scaleY", local_frame, 1.0) * size};
  own.anchor = property_pair_at(clip, "anchor", local_frame, {0.0, 0.0});
  own.angle = property_number_at(clip, "angle", local_frame, 0.0);
  return own;
}

bool parent_link_counts(const ClipModel& clip) { return clip.parentId && cap_entry_enabled(clip, "parent"); }

std::optional<std::string> parent_id_of(const std::vector<std::reference_wrapper<const ClipModel>>& clips,
                                        std::string_view id) {
  const ClipModel* clip = find_clip(clips, id);
  if (clip == nullptr || !parent_link_counts(*clip)) return std::nullopt;
  return clip->parentId;
}

ObjectTransform object_transform_at(const SceneModel& scene, const ClipModel& clip, const ObjectTransform& own,
                                    double comp_frame, double aspect) {
  ObjectTransform out = own;
  out.parent_map = {1, 0, 0, 1};
  if (!parent_link_counts(clip)) return out;
  const auto clips = collect_scene_clips(scene);
  for (const std::string& id : ancestor_chain(clips, clip)) {
    const ClipModel* ancestor = find_clip(clips, id);
    if (ancestor == nullptr) break;
    const double frame = clip_local_frame(*ancestor, comp_frame, scene.ppf);
    const double s = property_number_at(*ancestor, "size", frame, 1.0);
    const Point2 c = property_pair_at(*ancestor, "center", frame, {0.5, 0.5});
    const double n = property_number_at(*ancestor, "scaleX", frame, 1.0) * s;
    const double k_scale = property_number_at(*ancestor, "scaleY", frame, 1.0) * s;
    const double a = property_number_at(*ancestor, "angle", frame, 0.0);
    const Point2 k = property_pair_at(*ancestor, "anchor", frame, {0.0, 0.0});
    const double r = a * kRadians;
    const double dx = out.center.first - (k.first + 0.5);
    const double dy = out.center.second - (k.second + 0.5);
    const double u = n * (std::cos(r) * aspect * dx - std::sin(r) * dy) / aspect;
    const double v = k_scale * (std::sin(r) * aspect * dx + std::cos(r) * dy);
    out.center = {c.first + k.first + u, c.second + k.second + v};
    out.scale = {out.scale.first * n, out.scale.second * k_scale};
    out.angle += a;
    const float phi = static_cast<float>(a) * kNegRadiansF;
    const float cos_phi = std::cos(phi), sin_phi = std::sin(phi);
    const float nf = static_cast<float>(n), kf = static_cast<float>(k_scale);
    auto& m = out.parent_map;
    for (std::size_t col = 0; col < 4; col += 2) {
      const float m0 = m[col], m1 = m[col + 1];
      m[col] = nf * (cos_phi * m0 - sin_phi * m1);
      m[col + 1] = kf * (cos_phi * m1 + sin_phi * m0);
    }
  }
  return out;
}

std::optional<Point2> parent_local_point_at(const SceneModel& scene, const ClipModel& clip, double comp_frame,
                                            Point2 point) {
  if (!parent_link_counts(clip)) return point;
  const double aspect = std::max(scene.width, 1.0) / std::max(scene.height, 1.0);
  const auto composed = [&](Point2 centre) {
    return object_transform_at(scene, clip, point_record(centre), comp_frame, aspect).center;
  };
  const Point2 e = composed({0, 0});
  const Point2 f = composed({1, 0});
  const Point2 g = composed({0, 1});
  const Point2 a{f.first - e.first, f.second - e.second};
  const Point2 b{g.first - e.first, g.second - e.second};
  const double det = a.first * b.second - a.second * b.first;
  if (!std::isfinite(det) || std::abs(det) < 1e-9) return std::nullopt;
  const Point2 d{point.first - e.first, point.second - e.second};
  return Point2{(b.second * d.first - b.first * d.second) / det, (a.first * d.second - a.second * d.first) / det};
}

ObjectAxes object_axes_at(const ClipModel& clip, const SceneModel& scene, double comp_frame, double aspect) {
  ObjectTransform t = own_transform_at(clip, clip_local_frame(clip, comp_frame, scene.ppf));
  ObjectAxes axes{{}, {}, {1, 0}, {0, 1}};
  if (clip.objectType != "group" && clip.objectType != "nestedTimeline") {
    t = object_transform_at(scene, clip, t, comp_frame, aspect);
    axes.map_first = {t.parent_map[0], t.parent_map[1]};
    axes.map_second = {t.parent_map[2], t.parent_map[3]};
  }
  const double theta = t.angle * -kRadians;
  axes.x_axis = {t.scale.first * std::cos(theta), t.scale.first * std::sin(theta)};
  axes.y_axis = {-t.scale.second * std::sin(theta), t.scale.second * std::cos(theta)};
  return axes;
}

std::optional<ChildCenter> next_child_center(const std::vector<std::reference_wrapper<const ClipModel>>& clips,
                                             std::size_t& cursor, std::string_view parent_id, const SceneModel& scene,
                                             double comp_frame, double ppf, double aspect) {
  while (cursor < clips.size()) {
    const ClipModel& child = clips[cursor++];
    if (child.parentId != std::optional<std::string>(parent_id) || !parent_link_counts(child)) continue;
    const double frame = comp_to_clip_frame(child, comp_frame, ppf);
    const Point2 own = property_pair_at(child, "center", frame, {0.5, 0.5});
    const Point2 composed = object_transform_at(scene, child, point_record(own), comp_frame, aspect).center;
    return ChildCenter{child.id, own, composed};
  }
  return std::nullopt;
}

std::vector<MotionSample> object_motion_path(const SceneModel& scene, const ClipModel& clip) {
  const double p = std::max(scene.ppf, 1e-6);
  const double start = clip.left / p;
  const double first = std::max(std::ceil(start), 0.0);
  const double end = std::min(std::ceil(std::max(clip.duration, 1.0) + start), std::max(scene_duration(scene), 1.0));
  std::vector<MotionSample> samples;
  if (!(end > first)) return samples;
  const float w = static_cast<float>(std::max(scene.width, 1.0));
  const float h = static_cast<float>(std::max(scene.height, 1.0));
  const double aspect = static_cast<double>(w) / static_cast<double>(h);
  bool moves = false;
  for (double f = first; f < end; f += 1.0) {
    const Point2 own = property_pair_at(clip, "center", f - start + clip.sourceIn, {0.5, 0.5});
    const Point2 c = object_transform_at(scene, clip, point_record(own), f, aspect).center;
    const MotionSample sample{f, static_cast<float>(c.first) * w, (1.0f - static_cast<float>(c.second)) * h};
    if (!samples.empty()) {
      const MotionSample& last = samples.back();
      moves = moves || std::hypot(sample.x - last.x, sample.y - last.y) > 0.01f;
    }
    samples.push_back(sample);
  }
  if (samples.size() < 2 || !moves) samples.clear();
  return samples;
}

}  // namespace lt::engine
