#include <algorithm>
#include <cmath>
#include <vector>

#include "animation/key_access.hpp"
#include "animation/spatial_span.hpp"
#include "lt/engine/animation/path_fitting.hpp"

namespace lt::engine {
namespace {

constexpr double kBakedAxesTolerance = 1e-4;
constexpr double kUniformCurveTolerance = 1e-4;

double coordinate(Vec2 point, int axis) { return axis == 0 ? point.x : point.y; }

EaseCurve piece_axis_ease(const HermitePiece& piece, int axis) {
  return axis_ease(coordinate(piece.p0, axis), coordinate(piece.p1, axis), coordinate(piece.p2, axis),
                   coordinate(piece.p3, axis));
}

bool frames_match(double a, double b) { return std::fabs(a - b) < kFrameMatch; }

const Json* first_key_at(const Json& keys, double frame) {
  if (!keys.is_array()) return nullptr;
  for (const Json& key : keys) {
    if (frames_match(detail::key_frame(key), frame)) return &key;
  }
  return nullptr;
}

bool has_thirds_timing(const EaseCurve& curve) {
  return std::fabs(curve.x1 - kOneThird) <= 1e-9 && std::fabs(curve.x2 - kTwoThirds) <= 1e-9;
}

// Equal "easing" members (both missing counts as equal) and equal ease curves.
bool same_easing(const Json& p, const Json& q) {
  const Json* easing_p = detail::find_member(p, "easing");
  const Json* easing_q = detail::find_member(q, "easing");
  bool members_equal = (!easing_p && !easing_q) || (easing_p && easing_q && *easing_p == *easing_q);
  return members_equal && read_custom_ease(p) == read_custom_ease(q);
}

}  // namespace

AxisKeyLists split_spatial_keyframes(const Json& position_keys) {
  AxisKeyLists lists;
  if (!position_keys.is_array()) return lists;
  MotionSampler sampler = position_sampler(position_keys);
  for (std::size_t i = 0; i < position_keys.size(); ++i) {
    const Json& key = position_keys[i];
    bool curved = i > 0 && !detail::key_is_hold(key) && span_curve(position_keys[i - 1], key).has_value();
    if (!curved) {
      lists.x.push_back(axis_key_from_position_key(key, 0));
      lists.y.push_back(axis_key_from_position_key(key, 1));
      continue;
    }
    std::vector<HermitePiece> pieces;
    auto follows_path = [&sampler](const HermitePiece& piece) {
      return piece_follows(piece, PieceReading::eased_axes, sampler, kBakedAxesTolerance);
    };
    fit_hermite_pieces(sampler, detail::key_frame(position_keys[i - 1]), detail::key_frame(key), follows_path, pieces);
    for (std::size_t p = 0; p < pieces.size(); ++p) {
      for (int axis = 0; axis < 2; ++axis) {
        Json axis_key;
        if (p + 1 == pieces.size()) {
          axis_key = axis_key_from_position_key(key, axis);
        } else {
          axis_key = {{"frame", number_json(pieces[p].end)}, {"value", number_json(coordinate(pieces[p].p3, axis))}};
        }
        set_custom_ease(axis_key, piece_axis_ease(pieces[p], axis));
        (axis == 0 ? lists.x : lists.y).push_back(std::move(axis_key));
      }
    }
  }
  return lists;
}

Json merge_axis_keyframes(const Json& x_keys, const Json& y_keys, Vec2 defaults) {
  std::vector<double> frames;
  for (const Json* list : {&x_keys, &y_keys}) {
    if (!list->is_array()) continue;
    for (const Json& key : *list) frames.push_back(detail::key_frame(key));
  }
  std::sort(frames.begin(), frames.end());
  std::vector<double> distinct;
  for (double frame : frames) {
    if (distinct.empty() || !frames_match(frame, distinct.back())) distinct.push_back(frame);
  }

  MotionSampler sampler = axis_sampler(x_keys, y_keys, defaults);
  Json merged = Json::array();
  for (std::size_t p = 0; p < distinct.size(); ++p) {
    double w = distinct[p];
    Vec2 at_w = sampler(w);
    Json k = {{"frame", number_json(w)}, {"value", Json::array({number_json(at_w.x), number_json(at_w.y)})},
              {"easing", "Linear"}};
    // An X key at this frame decides the flags, even without them.
    const Json* flag_source = first_key_at(x_keys, w);
    if (!flag_source) flag_source = first_key_at(y_keys, w);
    for (std::string_view flag : {"corner", "spatialCorner"}) {
      if (flag_source && detail::is_true(detail::find_member(*flag_source, flag))) k[std::string(flag)] = true;
    }
    if (p == 0) {
      merged.push_back(std::move(k));
      continue;
    }

    double h = distinct[p - 1];
    const Json* px = find_following_key(x_keys, h, w);
    const Json* qy = find_following_key(y_keys, h, w);
    if (px && qy && same_easing(*px, *qy)) {
      const Json* easing = detail::find_member(*px, "easing");
      k["easing"] = easing ? *easing : Json("Linear");
      if (const Json* custom = detail::find_member(*px, "customEase")) k["customEase"] = *custom;
      merged.push_back(std::move(k));
      continue;
    }
    if (px && qy) {
      EaseCurve ease_x = read_custom_ease(*px);
      EaseCurve ease_y = read_custom_ease(*qy);
      if (has_thirds_timing(ease_x) && has_thirds_timing(ease_y) && !detail::key_is_hold(*px) &&
          !detail::key_is_hold(*qy)) {
        // Each axis moves as a cubic in time; together they are one Bézier traversed by parameter.
        Vec2 r = sampler(h);
        Vec2 z = at_w;
        Vec2 delta{z.x - r.x, z.y - r.y};
        set_key_handle(merged.back(), "spatialOut", Vec2{delta.x * ease_x.y1, delta.y * ease_y.y1});
        set_key_handle(k, "spatialIn",
                       Vec2{r.x + delta.x * ease_x.y2 - z.x, r.y + delta.y * ease_y.y2 - z.y});
        k["spatialUniform"] = true;
        merged.push_back(std::move(k));
        continue;
      }
    }
    std::vector<HermitePiece> pieces;
    auto follows_axes = [&sampler](const HermitePiece& piece) {
      return piece_follows(piece, PieceReading::curve_parameter, sampler, kUniformCurveTolerance);
    };
    fit_hermite_pieces(sampler, h, w, follows_axes, pieces);
    for (const HermitePiece& piece : pieces) {
      set_key_handle(merged.back(), "spatialOut", Vec2{piece.p1.x - piece.p0.x, piece.p1.y - piece.p0.y});
      Json next = {{"frame", number_json(piece.end)},
                   {"value", Json::array({number_json(piece.p3.x), number_json(piece.p3.y)})},
                   {"easing", "Linear"},
                   {"spatialUniform", true}};
      set_key_handle(next, "spatialIn", Vec2{piece.p2.x - piece.p3.x, piece.p2.y - piece.p3.y});
      if (frames_match(piece.end, w)) {
        for (std::string_view flag : {"corner", "spatialCorner"}) {
          if (const Json* member = detail::find_member(k, flag)) next[std::string(flag)] = *member;
        }
      }
      merged.push_back(std::move(next));
    }
  }
  return merged;
}

}  // namespace lt::engine
