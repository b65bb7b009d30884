#pragma once
// Many keyframed tracks sampled at many evenly spaced times in one call, from flat tables.
//
// Key record (10 doubles): time, hold (non-zero or NaN holds the segment arriving at this key),
// ease x1, y1, x2, y2 of the arriving segment, value[4]. Keys of a track ascend in time.
// Track record (4 doubles): components (1..4), first key index, key count, unused.
// Output: 4 doubles per (time, track); track j at time i at words 4(n*i + j) .. +3; unused components 0.
#include <cstdint>
#include <span>
#include <vector>

namespace lt::engine {

inline constexpr std::size_t kAnimKeyWords = 10;
inline constexpr std::size_t kAnimTrackWords = 4;

// Samples n tracks at m times start, start + step, ... into `out` (4nm words). Gives false, `out`
// untouched, when the track table is short, m is 0, a track's component count is not 1..4, a track's
// keys reach past the key table, or the output would be unreasonably large.
[[nodiscard]] bool sample_animation_tables(std::span<const double> tracks, std::span<const double> keys,
                                           std::uint64_t n, double start, std::uint64_t m, double step,
                                           std::vector<double>& out);

// ---- Flat entry points on the calling thread's buffers ----
[[nodiscard]] double* anim_tracks_buffer(std::uint64_t n);
[[nodiscard]] double* anim_keys_buffer(std::uint64_t n);
// 4nm, or -1 (a full 64-bit -1) when refused; the output then keeps what it held.
[[nodiscard]] std::int64_t sample_anim_tracks(std::uint64_t n, double start, std::uint64_t m, double step);
[[nodiscard]] std::uint64_t anim_output_len();
[[nodiscard]] const double* anim_output_ptr();

}  // namespace lt::engine
