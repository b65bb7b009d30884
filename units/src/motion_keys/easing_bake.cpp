#include <fmt/format.h>

#include <cmath>

#include "lt/units/motion_keys/easing.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::units {
namespace {

constexpr double kAlmostOne = 0.999999999999;

struct StepEdge {
  double x;  // time fraction
  double y;  // value fraction after the edge
};

std::vector<StepEdge> step_edges(const StepsEasing& steps) {
  const double n = steps.count;
  std::vector<StepEdge> edges;
  switch (steps.jump) {
    case JumpTerm::End:
      for (std::uint32_t i = 1; i < steps.count; ++i) edges.push_back({i / n, i / n});
      break;
    case JumpTerm::Start:
      for (std::uint32_t i = 0; i < steps.count; ++i) edges.push_back({i / n, (i + 1) / n});
      break;
    case JumpTerm::None:
      for (std::uint32_t i = 1; i < steps.count; ++i) edges.push_back({i / (n - 1), i / (n - 1)});
      break;
    case JumpTerm::Both:
      for (std::uint32_t i = 0; i <= steps.count; ++i) edges.push_back({i / n, (i + 1) / (n + 1)});
      break;
  }
  return edges;
}

EasingBake bake_steps(const StepsEasing& steps, double a, double b) {
  EasingBake bake;
  bool end_reached = false;
  for (const auto& edge : step_edges(steps)) {
    if (edge.x >= kAlmostOne) {
      end_reached = edge.y >= kAlmostOne;
      continue;
    }
    double frame = std::round(edge.x * (b - a) + a);
    if (frame <= a) frame = a + 1;
    if (frame >= b) {
      bake.notes.emplace_back("a step edge did not fit before the end key and was folded into it");
    } else if (!bake.keys.empty() && bake.keys.back().frame >= frame) {
      bake.notes.emplace_back("two step edges fell on one frame; the later one won");
      bake.keys.back().value = edge.y;
    } else {
      bake.keys.push_back({std::nullopt, "Hold", frame, edge.y});
    }
  }
  bake.notes.push_back(fmt::format("steps baked into {} hold key(s) and the end key", bake.keys.size()));
  const bool ends_on_last = !bake.keys.empty() && bake.keys.back().value >= kAlmostOne;
  bake.opening_easing = !end_reached && ends_on_last ? "Linear" : "Hold";
  return bake;
}

DesignResult<EasingBake> bake_spring(const SpringEasing& spring, double a, double b, double fps) {
  // Beyond 2^53 frames are no longer one whole step apart (a + 1 == a there).
  constexpr double kLargestWholeFrame = 9007199254740992.0;
  if (!(std::fabs(a) <= kLargestWholeFrame) || !(std::fabs(b) <= kLargestWholeFrame)) {
    return refused(DesignRefusal{
        refusal_codes::bad_ease,
        fmt::format("spring: a key at frame {} is beyond the whole frames a spring can bake (up to {})",
                    sentence_number_text(std::fabs(a) <= kLargestWholeFrame ? b : a),
                    sentence_number_text(kLargestWholeFrame)),
        Json{{"frames", fmt::format("from -{0} to {0}", sentence_number_text(kLargestWholeFrame))}}, Json("ease-out")});
  }
  const double seconds = (b - a) / fps;
  const double frames = std::ceil(b - a) - 1;
  if (!std::isfinite(seconds) || !(frames < static_cast<double>(kMaxBakedKeys))) {
    return refused(DesignRefusal{refusal_codes::bad_ease,
                                 fmt::format("spring: this segment would bake into more than {} keys; shorten it or "
                                             "use a cubic-bezier",
                                             kMaxBakedKeys),
                                 Json{{"frames", fmt::format("fewer than {}", kMaxBakedKeys)}}, Json("ease-out")});
  }
  EasingBake bake;
  bake.opening_easing = "Linear";
  // Counted, not stepped, so that the loop ends whatever the frames' rounding does; the one extra
  // step covers a difference b - a that rounded down.
  const std::size_t most = frames > 0 ? static_cast<std::size_t>(frames) + 1 : 1;
  for (std::size_t k = 1; k <= most; ++k) {
    const double e = a + static_cast<double>(k);
    if (!(e < b)) break;
    const double t = (e - a) / fps;
    const double value = t <= 0 ? 0.0 : spring_response(spring.stiffness, spring.damping, spring.mass, t);
    bake.keys.push_back({std::nullopt, "Linear", e, value});
  }
  const double end_value = seconds <= 0 ? 0.0 : spring_response(spring.stiffness, spring.damping, spring.mass, seconds);
  const double settle = spring_settle_time(spring.stiffness, spring.damping, spring.mass, 0.001);
  std::string suffix;
  if (std::abs(end_value - 1) > 0.001) {
    suffix = fmt::format(", but this segment is {:.2f}s, so it lands {:.1f}% away from the end and snaps there",
                         seconds, std::abs(end_value - 1) * 100);
  }
  bake.notes.push_back(fmt::format("spring baked into {} linear key(s), one per frame; settles in {:.2f}s{}",
                                   bake.keys.size(), settle, suffix));
  return bake;
}

}  // namespace

DesignResult<EasingBake> bake_easing(const Easing& easing, double a, double b, double fps) {
  return std::visit(
      [&](const auto& e) -> DesignResult<EasingBake> {
        using E = std::decay_t<decltype(e)>;
        EasingBake bake;
        if constexpr (std::is_same_v<E, LinearEasing>) {
          bake.opening_easing = "Linear";
        } else if constexpr (std::is_same_v<E, CubicBezierEasing>) {
          bake.opening_easing = "Custom";
          bake.opening_handles = e.handles;
        } else if constexpr (std::is_same_v<E, HoldEasing>) {
          bake.opening_easing = "Hold";
        } else if constexpr (std::is_same_v<E, NamedEasing>) {
          bake.opening_easing = e.name;
        } else if constexpr (std::is_same_v<E, StepsEasing>) {
          return bake_steps(e, a, b);
        } else {
          return bake_spring(e, a, b, fps);
        }
        return bake;
      },
      easing);
}

}  // namespace lt::units
