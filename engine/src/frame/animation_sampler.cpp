// Flat-table animation sampling; segments ease with the keyframe sampler's Bézier solver.
#include "lt/engine/frame/animation_sampler.hpp"

#include <cmath>

#include "frame/number_conversions.hpp"
#include "frame/thread_buffer.hpp"
#include "lt/engine/animation/easing.hpp"

namespace lt::engine {
namespace {

struct TrackRecord {
  std::uint64_t components;
  std::uint64_t first;
  std::uint64_t count;
};

TrackRecord read_track(std::span<const double> tracks, std::uint64_t j) {
  const std::size_t at = static_cast<std::size_t>(j) * kAnimTrackWords;
  return {detail::saturating_u64(tracks[at]), detail::saturating_u64(tracks[at + 1]),
          detail::saturating_u64(tracks[at + 2])};
}

void sample_track(std::span<const double> keys, const TrackRecord& track, double time, double* out) {
  if (track.count == 0) return;
  const auto key = [&](std::uint64_t k) { return keys.subspan(static_cast<std::size_t>(track.first + k) * kAnimKeyWords, kAnimKeyWords); };
  const std::size_t q = static_cast<std::size_t>(track.components);
  const auto write_value = [&](std::span<const double> k) {
    for (std::size_t c = 0; c < q; ++c) out[c] = k[6 + c];
  };
  if (time <= key(0)[0]) return write_value(key(0));
  if (time >= key(track.count - 1)[0]) return write_value(key(track.count - 1));
  std::uint64_t a = 0;
  bool found = false;
  for (std::uint64_t i = 0; i + 1 < track.count; ++i) {
    if (key(i)[0] <= time && time <= key(i + 1)[0]) {
      a = i;
      found = true;
      break;
    }
  }
  if (!found) a = 0;  // keys out of order: the first two
  const auto A = key(a);
  const auto B = key(a + 1);
  const double hold = B[1];
  if (hold != 0.0 || std::isnan(hold)) return write_value(time < B[0] ? A : B);
  const double span = B[0] - A[0];
  const double p = span > 0 ? (time - A[0]) / span : 0.0;
  const double e = eval_cubic_bezier(p, EaseCurve{B[2], B[3], B[4], B[5]});
  for (std::size_t c = 0; c < q; ++c) out[c] = A[6 + c] + (B[6 + c] - A[6 + c]) * e;
}

}  // namespace

bool sample_animation_tables(std::span<const double> tracks, std::span<const double> keys, std::uint64_t n,
                             double start, std::uint64_t m, double step, std::vector<double>& out) {
  if (m == 0 || n > tracks.size() / kAnimTrackWords) return false;
  if (n != 0 && m > detail::kMaxBufferElements / 4 / n) return false;
  const std::uint64_t key_records = keys.size() / kAnimKeyWords;
  for (std::uint64_t j = 0; j < n; ++j) {
    const TrackRecord t = read_track(tracks, j);
    if (t.components < 1 || t.components > 4) return false;
    // Whole key records only: (first + count) * 10 must not pass the table's end.
    if (t.count > 0 && (t.count > key_records || t.first > key_records - t.count ||
                        (t.first + t.count) * kAnimKeyWords > keys.size())) {
      return false;
    }
  }
  out.assign(static_cast<std::size_t>(4 * n * m), 0.0);
  for (std::uint64_t i = 0; i < m; ++i) {
    const double time = static_cast<double>(i) * step + start;
    for (std::uint64_t j = 0; j < n; ++j) {
      sample_track(keys, read_track(tracks, j), time, out.data() + static_cast<std::size_t>(4 * (n * i + j)));
    }
  }
  return true;
}

namespace {

struct SamplerBuffers {
  std::vector<double> tracks;
  std::vector<double> keys;
  std::vector<double> output;
  std::vector<double> scratch;
};

SamplerBuffers& sampler_buffers() {
  static thread_local SamplerBuffers buffers;
  return buffers;
}

}  // namespace

double* anim_tracks_buffer(std::uint64_t n) { return detail::size_thread_buffer(sampler_buffers().tracks, n); }
double* anim_keys_buffer(std::uint64_t n) { return detail::size_thread_buffer(sampler_buffers().keys, n); }

std::int64_t sample_anim_tracks(std::uint64_t n, double start, std::uint64_t m, double step) {
  SamplerBuffers& b = sampler_buffers();
  if (!sample_animation_tables(b.tracks, b.keys, n, start, m, step, b.scratch)) return -1;
  b.output.swap(b.scratch);
  return static_cast<std::int64_t>(b.output.size());
}

std::uint64_t anim_output_len() { return sampler_buffers().output.size(); }
const double* anim_output_ptr() { return detail::output_address(sampler_buffers().output); }

}  // namespace lt::engine
