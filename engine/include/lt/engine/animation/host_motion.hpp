#pragma once
// Motion paths prepared for host applications (kelve and the After Effects plan).
//
// The editor moves an object along a curved span by arc length measured with the key's aspect;
// a host that measures with another aspect needs each span's ease curve restated so the object
// covers the same fraction of the path at each moment. Hosts that cannot take a curved path get
// exact per-axis keys (uniform linear spans) or one key per whole frame.
//
// Pure functions over the keys given; any thread may call them.
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/engine/animation/easing.hpp"
#include "lt/engine/animation/keyframe.hpp"
#include "lt/engine/animation/spatial.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

// The export form of one key, members in this order: "frame", "value", "easing", "ease_handles",
// "spatial_in", "spatial_out", "arc_aspect", then "corner" (when a key of `property_keys` within
// 1e-9 of this frame has its corner flag) and "spatial_corner" (when "spatialCorner" is true).
[[nodiscard]] Json export_spatial_keyframe(const Json& key, std::span<const Keyframe> property_keys);

// The keys sorted by frame in export form, when every value is a point, at least one span is
// curved, and no curved span is uniform or has an ease leaving [0, 1]; otherwise none.
[[nodiscard]] std::optional<Json> host_path_keys(std::span<const Keyframe> keys);

// Writes `member` = [x1, y1, x2, y2] on every host path key but the first: the key's ease, refitted
// for the host aspect on curved, non-held spans.
void write_host_ease_units(Json& host_keys, std::string_view member, Vec2 host_aspect);

// An ease curve under which, measured with the host aspect, the object covers the same fraction
// of the path at each moment as the editor's `ease` measured with the editor aspect. The ease is
// returned unchanged when the two aspect ratios agree within 1e-9.
[[nodiscard]] EaseCurve refit_ease_for_aspect(const SpanCurve& curve, const EaseCurve& ease, Vec2 editor_aspect,
                                              Vec2 host_aspect);

struct EaseSample {
  double u = 0.0;  // time through the span
  double s = 0.0;  // fraction of the path covered
};

struct EaseFit {
  EaseCurve curve;
  double cost = 0.0;
};

// Pattern search for the ease curve nearest the samples (x in [0, 1], y in [−1, 2]); curves that
// leave [0, 1] cost 1000 more.
[[nodiscard]] EaseFit fit_ease_to_samples(std::span<const EaseSample> samples, const EaseCurve& start);

// Exact X and Y keys when every curved span is uniform with a linear ease; none otherwise, or when
// no span is curved.
[[nodiscard]] std::optional<std::pair<std::vector<Keyframe>, std::vector<Keyframe>>> split_uniform_spans_to_axes(
    std::span<const Keyframe> keys);

// Outside documents may hold spans of any length and any number of them: one list bakes at most
// this many frames in all.
inline constexpr std::size_t kMostBakedFrames = std::size_t{1} << 20;

// Every curved, non-held span becomes a Linear key at each whole frame inside it, until
// `most_frames` keys are made; every key loses its spatial members, and the end key of a baked
// span becomes Linear.
[[nodiscard]] std::vector<Keyframe> bake_curved_spans_per_frame(std::span<const Keyframe> keys,
                                                                std::size_t most_frames = kMostBakedFrames);

// True when the ease, sampled at x = j/200 (j = 0 … 200), stays within [−1e-6, 1.000001].
[[nodiscard]] bool ease_stays_in_unit_range(const EaseCurve& curve);

// True when any key has a spatialIn or a spatialOut.
[[nodiscard]] bool has_spatial_handles(std::span<const Keyframe> keys);

}  // namespace lt::engine
