#include "lt/engine/stagger/stagger_timing.hpp"

#include <algorithm>
#include <cmath>

#include "lt/engine/animation/easing.hpp"
#include "lt/engine/text/utf8_text.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::engine {
namespace {

std::uint32_t mulberry_next(std::uint32_t& state) {
  state += 0x6D2B79F5u;
  std::uint32_t t = (state ^ (state >> 15)) * (state | 1u);
  t = t ^ (t + (t ^ (t >> 7)) * (t | 61u));
  return t ^ (t >> 14);
}

double part_delay(const StaggerCard& card, std::uint32_t step, std::uint32_t max_step) {
  const double r = step;
  const double m = max_step;
  const double a = card.amount;
  if (!card.ease) {
    if (!card.total) return r * a;
    return max_step > 0 ? r * a / m : 0.0;
  }
  const EaseCurve curve{(*card.ease)[0], (*card.ease)[1], (*card.ease)[2], (*card.ease)[3]};
  if (!card.total) return max_step > 0 ? a * m * eval_cubic_bezier(r / m, curve) : r * a;
  return max_step > 0 ? a * eval_cubic_bezier(r / m, curve) : 0.0;
}

}  // namespace

std::vector<char32_t> text_scalars(std::string_view text) {
  std::vector<char32_t> scalars;
  for (std::size_t i = 0; i < text.size();) scalars.push_back(next_code_point_or_replacement(text, i));
  return scalars;
}

StaggerParts stagger_parts(std::string_view text, StaggerBy by) {
  const std::vector<char32_t> chars = text_scalars(text);
  const std::size_t n = chars.size();
  StaggerParts out;
  out.part_of_char.assign(n, std::nullopt);
  if (by == StaggerBy::Character) {
    for (std::size_t k = 0; k < n; ++k) {
      out.parts.push_back({k, k, k});
      out.part_of_char[k] = k;
    }
    return out;
  }
  if (by == StaggerBy::All) {
    if (n > 0) out.parts.push_back({0, 0, n - 1});
    for (auto& part : out.part_of_char) part = 0;
    return out;
  }
  const auto separator = [by](char32_t c) { return by == StaggerBy::Line ? c == U'\n' : units::is_white_space(c); };
  for (std::size_t k = 0; k < n;) {
    if (separator(chars[k])) {
      ++k;
      continue;
    }
    const std::size_t first = k;
    while (k < n && !separator(chars[k])) ++k;
    const std::size_t index = out.parts.size();
    out.parts.push_back({index, first, k - 1});
    for (std::size_t c = first; c < k; ++c) out.part_of_char[c] = index;
  }
  return out;
}

std::vector<std::uint32_t> stagger_order_steps(std::size_t count, StaggerOrder order, std::uint32_t seed) {
  std::vector<std::uint32_t> steps(count);
  const double h = count == 0 ? 0.0 : (static_cast<double>(count) - 1.0) / 2.0;
  for (std::size_t k = 0; k < count; ++k) {
    const double distance = std::floor(std::fabs(static_cast<double>(k) - h));
    switch (order) {
      case StaggerOrder::Reverse:
        steps[k] = static_cast<std::uint32_t>(count - 1 - k);
        break;
      case StaggerOrder::Centre:
        steps[k] = static_cast<std::uint32_t>(distance);
        break;
      case StaggerOrder::Edges:
        steps[k] = static_cast<std::uint32_t>(std::floor(h) - distance);
        break;
      default:
        steps[k] = static_cast<std::uint32_t>(k);
        break;
    }
  }
  if (order == StaggerOrder::Random && count > 1) {
    std::uint32_t state = seed;
    for (std::size_t i = count - 1; i >= 1; --i) {
      const double r = static_cast<double>(mulberry_next(state)) / 4294967296.0;
      const auto j = static_cast<std::size_t>(std::floor(static_cast<double>(i + 1) * r));
      std::swap(steps[i], steps[j]);
    }
  }
  return steps;
}

StaggerTiming stagger_delays(std::string_view text, const StaggerCard& card) {
  StaggerParts cut = stagger_parts(text, card.by);
  StaggerTiming timing;
  const std::size_t count = cut.parts.size();
  if (card.order == StaggerOrder::Index) {
    for (std::size_t k = 0; k < count; ++k) {
      const auto index = static_cast<std::int64_t>(card.index);
      timing.part_steps.push_back(static_cast<std::uint32_t>(std::llabs(static_cast<std::int64_t>(k) - index)));
    }
  } else {
    timing.part_steps = stagger_order_steps(count, card.order, card.seed);
  }
  const std::uint32_t max_step =
      timing.part_steps.empty() ? 0 : *std::max_element(timing.part_steps.begin(), timing.part_steps.end());
  for (const std::uint32_t step : timing.part_steps) timing.part_delays.push_back(part_delay(card, step, max_step));
  double remembered = 0.0;
  for (const auto& part : cut.part_of_char) {
    if (part) remembered = timing.part_delays[*part];
    timing.char_delays.push_back(remembered);
  }
  timing.parts = std::move(cut.parts);
  timing.part_of_char = std::move(cut.part_of_char);
  return timing;
}

std::vector<std::pair<double, double>> stagger_part_ranges(std::string_view text, StaggerBy by) {
  const StaggerParts cut = stagger_parts(text, by);
  const double n = static_cast<double>(cut.part_of_char.size());
  std::vector<std::pair<double, double>> ranges;
  for (const StaggerPart& part : cut.parts) {
    const double start = std::max((static_cast<double>(part.first) - 0.5) / n, 0.0);
    const double end = part.last + 1 == cut.part_of_char.size() ? 1.0 : (static_cast<double>(part.last) + 0.5) / n;
    ranges.emplace_back(start, end);
  }
  return ranges;
}

std::vector<std::pair<std::size_t, double>> value_run_starts(const std::vector<double>& values) {
  std::vector<std::pair<std::size_t, double>> starts;
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (k == 0 || values[k] != values[k - 1]) starts.emplace_back(k, values[k]);
  }
  return starts;
}

StaggerTextAnimator stagger_text_animator(const StaggerCard& card) {
  if (card.by == StaggerBy::All) return {0.0, 0, 0, 1};
  const bool plain_order = card.order == StaggerOrder::Forward || card.order == StaggerOrder::Reverse;
  if (card.by == StaggerBy::Character && plain_order && !card.ease) {
    return {card.amount, static_cast<std::uint8_t>(card.order == StaggerOrder::Reverse ? 1 : 0),
            static_cast<std::uint8_t>(card.total ? 2 : 1), 0};
  }
  return {0.0, 6, 1, 2};
}

}  // namespace lt::engine
