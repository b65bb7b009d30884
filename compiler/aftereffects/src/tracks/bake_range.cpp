#include "tracks/bake_range.hpp"

#include <fmt/format.h>

#include <cmath>

#include "plan/plan_build.hpp"

namespace lt::ae {

BakeRange bake_range(double first_key, double last_key, const Json& object, Json* report, std::string_view what) {
  return bake_range(first_key, last_key, BakeCap{&object, report, what});
}

BakeRange bake_range(double first_key, double last_key, const BakeCap& cap) {
  BakeRange range{std::ceil(first_key), std::floor(last_key)};
  if (!std::isfinite(range.first) || !std::isfinite(range.last)) return {};
  const Json none;
  const Json& object = cap.object != nullptr ? *cap.object : none;
  Json* report = cap.report;
  const std::string_view what = cap.what;
  const auto duration = read_number_field(object, "duration_frames");
  const double life_first = duration ? 0.0 : range.first;
  const double life_last =
      duration && std::isfinite(*duration) ? std::floor(*duration) : range.first + kMaxBakedFrames - 1.0;
  const BakeRange wanted = range;
  range.first = std::max(range.first, life_first);
  range.last = std::min(range.last, life_last);
  if (range.last - range.first >= kMaxBakedFrames) range.last = range.first + kMaxBakedFrames - 1.0;
  if (report != nullptr && (range.first != wanted.first || range.last != wanted.last)) {
    push_report_note_owned(
        *report, object_subject(object),
        fmt::format("{} keyed from frame {} to {}: baked only over the layer's life, frames {} to {}", what,
                    wanted.first, wanted.last, range.first, range.last));
  }
  return range;
}

}  // namespace lt::ae
