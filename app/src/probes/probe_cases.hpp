#pragma once
// Fixed inputs of the probes: their numbers are the probes' meaning, so they live as data.
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "lt/app/probes/tape_executor.hpp"
#include "lt/app/render/draw.hpp"

namespace lt::app::probes {

struct EffectProbeCase {
  std::string_view name;
  EffectStep step;
};

inline std::span<const EffectProbeCase> effect_probe_cases() {
  static const std::array<EffectProbeCase, 8> kCases{{
      {"copy", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"copy+offset", {0, 0, 0, 0, 0, 0, 0, 0, 3, -2}},
      {"blur-x", {1, 3, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"blur-y", {1, 3, 0, 1, 0, 0, 0, 0, 0, 0}},
      {"blur-tiny", {1, 0.1f, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"colour", {2, 1.6f, 1.25f, 0, 0, 0, 0, 0, 0, 0}},
      {"crop", {3, 0, 0, 0, 0, 0, 0.4f, 1, 0, 0}},
      {"tint", {4, 2, 0, 0, 0.9f, 0.4f, 0.15f, 1, 0, 0}},
  }};
  return kCases;
}

// 16 × 16, transparent but for columns and rows 2..8 holding (0.3, 0.6, 0.45) at alpha 0.75.
inline std::vector<float> effect_probe_picture() {
  std::vector<float> px(16 * 16 * 4, 0.0f);
  for (size_t y = 2; y <= 8; ++y) {
    for (size_t x = 2; x <= 8; ++x) {
      const size_t i = (y * 16 + x) * 4;
      px[i] = 0.225f;
      px[i + 1] = 0.45f;
      px[i + 2] = 0.3375f;
      px[i + 3] = 0.75f;
    }
  }
  return px;
}

struct RampProbeCase {
  std::string_view name;
  std::vector<render::GradientStop> stops;
};

inline const std::vector<RampProbeCase>& ramp_probe_cases() {
  static const std::vector<RampProbeCase> kCases{
      {"simple", {{1, 0, 0, 1, 0}, {0, 0, 1, 1, 1}}},
      {"hard-edge", {{1, 0.97, 0.7, 1, 0}, {1, 0.8, 0.1, 1, 0.62}, {0.99, 0.45, 0.05, 1, 0.62}, {0.72, 0.16, 0.1, 1, 1}}},
      {"padded", {{0.1, 0.9, 0.3, 1, 0.25}, {0.9, 0.1, 0.6, 1, 0.75}}},
      {"alpha", {{0.2, 0.4, 0.9, 0, 0}, {0.2, 0.4, 0.9, 1, 0.5}, {0.2, 0.4, 0.9, 0.25, 1}}},
      {"eight",
       {{1, 0, 0, 1, 0}, {1, 0.5, 0, 1, 0.1}, {1, 1, 0, 1, 0.2}, {0, 1, 0, 1, 0.3}, {0, 1, 1, 1, 0.4}, {0, 0, 1, 1, 0.5},
        {0.5, 0, 1, 1, 0.6}, {1, 1, 1, 1, 1}}},
  };
  return kCases;
}

}  // namespace lt::app::probes
