#include <algorithm>
#include <cmath>

#include "motion/ease_fit.hpp"
#include "motion/motion_tracks.hpp"

namespace lt::ae {
namespace {

struct PathKey {
  Point2 position;
  Point2 in_tangent;
  Point2 out_tangent;
  double frame = 0.0;
  const Json* key = nullptr;
  EasePair in;
  EasePair out;
  bool hold = false;
};

Point2 read_tangent(const Json& key, std::string_view name) {
  const Json* t = member_of(key, name);
  if (t == nullptr || !t->is_array() || t->size() < 2 || !(*t)[0].is_number() || !(*t)[1].is_number()) return {};
  return {(*t)[0].get<double>(), (*t)[1].get<double>()};
}

bool flag(const Json& key, std::string_view name) {
  const Json* v = member_of(key, name);
  return v != nullptr && v->is_boolean() && v->get<bool>();
}

bool spatially_continuous(const PathKey& k) {
  const Point2 i = k.in_tangent, o = k.out_tangent;
  const double li = std::hypot(i.x, i.y), lo = std::hypot(o.x, o.y);
  if (li == 0.0 || lo == 0.0 || i.x * o.x + i.y * o.y >= 0) return false;
  return std::abs(i.x * o.y - i.y * o.x) <= std::max(li * lo, 1e-12) * 0.000001;
}

Json write_path_key(std::size_t index, const std::vector<PathKey>& keys, const PlanFrame& frame) {
  const PathKey& k = keys[index];
  const bool interior = index != 0 && index + 1 < keys.size();
  const bool cont =
      interior && !flag(*k.key, "corner") && !k.hold && !keys[index - 1].hold &&
      std::abs(k.in.speed - k.out.speed) <= std::max({std::abs(k.in.speed), std::abs(k.out.speed), 1.0}) * 0.000001;
  const bool spatial_cont = interior && !flag(*k.key, "spatial_corner") && spatially_continuous(k);
  Json out = Json::object();
  out["f"] = plan_number(k.frame);
  out["v"] = plan_numbers({k.position.x * frame.width, (1.0 - k.position.y) * frame.height});
  out["in"] = ease_list_json({k.in});
  out["out"] = ease_list_json({k.out});
  out["hold_out"] = k.hold;
  out["cont"] = cont;
  out["spatial_in"] = plan_numbers({k.in_tangent.x * frame.width, -k.in_tangent.y * frame.height});
  out["spatial_out"] = plan_numbers({k.out_tangent.x * frame.width, -k.out_tangent.y * frame.height});
  out["spatial_cont"] = spatial_cont;
  return out;
}

}  // namespace

std::optional<Json> build_position_path(const PlanFrame& frame, const Json& object, double frame_shift) {
  const Json* list = member_of(object, "center_path_keyframes");
  if (list == nullptr || !list->is_array() || list->size() < 2) return std::nullopt;
  std::vector<PathKey> keys;
  for (const Json& key : *list) {
    const Json* value = member_of(key, "value");
    const auto f = read_number_field(key, "frame");
    if (!f || value == nullptr || !value->is_array() || value->size() < 2 || !(*value)[0].is_number() ||
        !(*value)[1].is_number())
      return std::nullopt;
    keys.push_back({{(*value)[0].get<double>(), (*value)[1].get<double>()},
                    read_tangent(key, "spatial_in"),
                    read_tangent(key, "spatial_out"),
                    *f + frame_shift,
                    &key,
                    {},
                    {},
                    false});
  }
  for (std::size_t j = 1; j < keys.size(); ++j) {
    PathKey& a = keys[j - 1];
    PathKey& b = keys[j];
    if (read_easing_kind(*b.key)) {
      a.hold = true;
      continue;
    }
    const double dt = (b.frame - a.frame) / frame.fps;
    const CubicSpan span{a.position, Point2{a.position.x + a.out_tangent.x, a.position.y + a.out_tangent.y},
                         Point2{b.position.x + b.in_tangent.x, b.position.y + b.in_tangent.y}, b.position};
    const double aspect_read = number_or(*b.key, "arc_aspect", 1.0);
    const double aspect = aspect_read > 0 ? aspect_read : 1.0;
    const EaseHandles fitted = fit_ease_to_aspect(span, read_ease_handles(*b.key), aspect, frame.width, frame.height);
    const double speed = dt > 0 ? path_segment_length(span, frame.width, frame.height) / dt : 0.0;
    const auto [out, in] = segment_ease_pairs(fitted, speed);
    a.out = out;
    b.in = in;
  }
  Json written = Json::array();
  for (std::size_t i = 0; i < keys.size(); ++i) written.push_back(write_path_key(i, keys, frame));
  return Json{{"keys", std::move(written)}, {"path", true}};
}

}  // namespace lt::ae
