// The comp's audio mix: gains from a clip's decibel parameter, the part of each clip that sounds in a
// window of output frames, and one clip added into the stereo output with resampling and a gain ramp.
#include <algorithm>
#include <cmath>
#include <limits>

#include "lt/app/media/audio.hpp"
#include "lt/engine/animation/sampling.hpp"
#include "media_numbers.hpp"

namespace lt::app::media {
namespace {

float gain_of_value(const std::optional<Json>& value) {
  if (!value || !value->is_number()) return 1.0f;
  return decibels_to_gain(value->get<double>());
}

}  // namespace

float decibels_to_gain(double decibels) {
  if (!std::isfinite(decibels) || decibels <= -60.0) return 0.0f;
  return static_cast<float>(std::pow(10.0, decibels / 20.0));
}

ClipGain collect_audio_clips(const engine::ClipModel& clip) {
  ClipGain result;
  const auto entry = std::find_if(clip.entries.begin(), clip.entries.end(), [](const engine::ClipEntryModel& e) {
    return e.container == "source" && e.cap == "media.audio";
  });
  if (entry == clip.entries.end()) return result;
  const auto property = clip.properties.find("src." + entry->id + ".gain");
  if (property == clip.properties.end()) return result;
  const engine::PropertyModel& model = property->second;
  if (model.keyframes.empty()) {
    // A static value that is not a number counts as 0 dB; one that is not finite is silence.
    const auto& v = model.static_value;
    result.gain = v && v->is_number() ? decibels_to_gain(v->get<double>()) : 1.0f;
    return result;
  }
  const auto n = static_cast<uint64_t>(std::ceil(std::max(clip.duration, 1.0)));
  result.table.reserve(n + 2);
  for (uint64_t l = 0; l <= n + 1; ++l) {
    result.table.push_back(
        gain_of_value(engine::sample_keyframes_at(model.keyframes, clip.sourceIn + static_cast<double>(l))));
  }
  result.gain = result.table.front();
  return result;
}

std::vector<ScheduledSpan> schedule_audio_clips(const std::vector<AudioClipEntry>& entries, double x, double fps,
                                                uint32_t output_rate, uint64_t count) {
  std::vector<ScheduledSpan> spans;
  if (fps <= 0 || output_rate == 0 || count == 0 || entries.empty()) return spans;
  const double m = fps / output_rate;
  for (size_t i = 0; i < entries.size(); ++i) {
    const AudioClipEntry& e = entries[i];
    if (e.silent || (e.table.empty() && e.gain <= 0) || e.length <= 0 || e.source_rate == 0) continue;
    if (x + m * static_cast<double>(count) <= e.start || x >= e.start + e.length) continue;
    const uint64_t r = saturating_u64(std::ceil((e.start - x) / m));
    if (r >= count) continue;
    const uint64_t end = std::min(count, saturating_u64(std::ceil((e.start + e.length - x) / m)));
    if (end <= r) continue;
    const uint64_t u = end - r;
    const double p = static_cast<double>(r) * m + x - e.start;
    ScheduledSpan span;
    span.entry = i;
    span.output_start = r;
    span.output_count = u;
    span.source_start = e.source_offset + saturating_u64(std::round(std::max(p, 0.0) / fps * e.source_rate));
    span.source_count = saturating_u64(std::ceil(static_cast<double>(u) * e.source_rate / output_rate)) + 1;
    span.ratio = static_cast<double>(e.source_rate) / output_rate;
    spans.push_back(span);
  }
  return spans;
}

void mix_resampled_into(std::span<float> output, std::span<const float> samples, uint16_t channels, float first_gain,
                        float end_gain, double ratio) {
  if (channels == 0 || ratio <= 0 || samples.size() < channels) return;
  const size_t frames = samples.size() / channels;
  const size_t n = output.size() / 2;
  auto pair = [&](size_t k, int side) {
    return channels == 1 ? samples[k] : samples[k * channels + static_cast<size_t>(side)];
  };
  for (size_t i = 0; i < n; ++i) {
    const double h = static_cast<double>(i) * ratio;
    const auto k = static_cast<size_t>(std::floor(h));
    if (k >= frames) break;
    const size_t k2 = std::min(k + 1, frames - 1);
    const auto t = static_cast<float>(h - static_cast<double>(k));
    const float gain = first_gain == end_gain
                           ? first_gain
                           : first_gain + (end_gain - first_gain) * static_cast<float>(i) / static_cast<float>(n);
    for (int side = 0; side < 2; ++side) {
      const float a = pair(k, side);
      const float b = pair(k2, side);
      output[i * 2 + static_cast<size_t>(side)] += gain * (a + t * (b - a));
    }
  }
}

float gain_at(const AudioClipEntry& entry, double clip_frame) {
  if (entry.table.empty()) return entry.gain;
  const double p = std::max(clip_frame, 0.0);
  const size_t last = entry.table.size() - 1;
  const size_t a = std::min(static_cast<size_t>(std::floor(p)), last);
  const size_t b = std::min(a + 1, last);
  const auto t = static_cast<float>(p - std::floor(p));
  return entry.table[a] + (entry.table[b] - entry.table[a]) * t;
}

}  // namespace lt::app::media
