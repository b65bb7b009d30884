#include "lt/app/render/gpu_profiler.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace lt::app::render {
namespace {

constexpr uint64_t kResolveBytes = uint64_t{kProfilerQueries} * 8;

void add_to(std::vector<std::pair<std::string, float>>& list, const char* name, float ms) {
  for (auto& [key, value] : list) {
    if (key == name) {
      value += ms;
      return;
    }
  }
  list.emplace_back(name, ms);
}

double two_decimals(float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; }

}  // namespace

uint64_t parse_interval_ms(const char* text) {
  constexpr uint64_t kDefault = 1000;
  if (text == nullptr) return kDefault;
  const char* digits = text[0] == '+' ? text + 1 : text;
  if (*digits == '\0') return kDefault;
  uint64_t value = 0;
  for (const char* c = digits; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return kDefault;
    const uint64_t digit = static_cast<uint64_t>(*c - '0');
    if (value > (UINT64_MAX - digit) / 10) return kDefault;
    value = value * 10 + digit;
  }
  return value;
}

std::optional<GpuProfiler> create_gpu_profiler(gpu::Device& device) {
  if (!device.has_timestamp_queries()) return std::nullopt;
  GpuProfiler profiler;
  profiler.query_set = device.create_timestamp_queries(kProfilerQueries);
  if (!profiler.query_set) return std::nullopt;
  using namespace gpu::buffer_usage;
  profiler.resolve_buffer = device.create_buffer({"r77 resolve", kResolveBytes, query_resolve | copy_src});
  for (GpuTimingSlot& slot : profiler.slots) {
    slot.read_buffer = device.create_buffer({"r77 readback", kResolveBytes, map_read | copy_dst});
  }
  profiler.period = device.timestamp_period();
  static const uint64_t interval_ms = parse_interval_ms(std::getenv("LUMATROPE_R77_GPU_MS"));
  profiler.interval = std::chrono::milliseconds(static_cast<int64_t>(std::min<uint64_t>(interval_ms, INT64_MAX / 1000000)));
  return profiler;
}

bool begin_sampled_frame(GpuProfiler& profiler, gpu::Device& device) {
  for (const GpuTimingSlot& slot : profiler.slots) {
    if (*slot.state != 0) {
      device.poll(false);
      collect_gpu_timestamps(profiler, device);
      break;
    }
  }
  const auto now = std::chrono::steady_clock::now();
  if (profiler.last_sample && now - *profiler.last_sample < profiler.interval) {
    profiler.armed = false;
    return false;
  }
  for (size_t i = 0; i < profiler.slots.size(); ++i) {
    if (*profiler.slots[i].state != 0) continue;
    profiler.last_sample = now;
    profiler.current_slot = i;
    profiler.query_count = 0;
    profiler.dropped = 0;
    profiler.labels.clear();
    profiler.phase = "render";
    profiler.armed = true;
    return true;
  }
  profiler.armed = false;
  return false;
}

std::optional<std::pair<uint32_t, uint32_t>> pass_timestamps(GpuProfiler& profiler, const char* pass) {
  if (!profiler.armed) return std::nullopt;
  const uint32_t n = profiler.query_count;
  if (n + 2 > kProfilerQueries) {
    profiler.dropped += 1;
    return std::nullopt;
  }
  profiler.query_count = n + 2;
  profiler.labels.push_back(PassLabel{profiler.phase, pass});
  return std::pair{n, n + 1};
}

void resolve_gpu_timestamps(GpuProfiler& profiler, gpu::Device& device) {
  const bool was_armed = profiler.armed;
  profiler.armed = false;
  if (!was_armed || profiler.query_count == 0) return;
  GpuTimingSlot& slot = profiler.slots[profiler.current_slot];
  gpu::CommandEncoder encoder("r77 resolve");
  encoder.resolve_queries({profiler.query_set, 0, profiler.query_count, profiler.resolve_buffer, 0});
  encoder.copy_buffer_to_buffer({profiler.resolve_buffer, 0, slot.read_buffer, 0, uint64_t{profiler.query_count} * 8});
  device.submit(std::move(encoder).finish());
  slot.labels = std::move(profiler.labels);
  profiler.labels.clear();
  slot.query_count = profiler.query_count;
  slot.dropped = profiler.dropped;
  *slot.state = 1;
  std::shared_ptr<uint8_t> state = slot.state;
  device.map_read_async(slot.read_buffer, 0, uint64_t{slot.query_count} * 8, [state](bool ok) { *state = ok ? 2 : 0; });
}

GpuTimes times_from_ticks(const std::vector<PassLabel>& labels, const std::vector<uint64_t>& ticks, float period) {
  GpuTimes times;
  uint64_t first_start = UINT64_MAX;
  uint64_t last_end = 0;
  for (size_t n = 0; n < labels.size(); ++n) {
    const uint64_t s = 2 * n < ticks.size() ? ticks[2 * n] : 0;
    const uint64_t e = 2 * n + 1 < ticks.size() ? ticks[2 * n + 1] : 0;
    const PassLabel& label = labels[n];
    if (e < s) {
      add_to(times.phases, label.phase, 0.0f);
      continue;
    }
    const float ms = static_cast<float>(e - s) * period / 1000000.0f;
    const bool ui = std::strcmp(label.phase, "ui") == 0;
    if (!ui) {
      times.total += ms;
      first_start = std::min(first_start, s);
      last_end = std::max(last_end, e);
    }
    times.pass_count += 1;
    add_to(times.phases, label.phase, ms);
    if (!ui) add_to(times.passes, label.pass, ms);
  }
  std::stable_sort(times.passes.begin(), times.passes.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  times.span = first_start < last_end ? static_cast<float>(last_end - first_start) * period / 1000000.0f : 0.0f;
  return times;
}

void collect_gpu_timestamps(GpuProfiler& profiler, gpu::Device& device) {
  for (GpuTimingSlot& slot : profiler.slots) {
    if (*slot.state != 2) continue;
    std::span<const std::byte> bytes = device.mapped_range(slot.read_buffer);
    std::vector<uint64_t> ticks(std::min<size_t>(slot.query_count, bytes.size() / 8));
    std::memcpy(ticks.data(), bytes.data(), ticks.size() * 8);
    device.unmap(slot.read_buffer);
    GpuTimes times = times_from_ticks(slot.labels, ticks, profiler.period);
    // Passes that found the query budget full stay with the frame they were missed in.
    times.dropped = slot.dropped;
    *slot.state = 0;
    profiler.results.push_back(std::move(times));
  }
}

std::vector<GpuTimes> take_gpu_results(GpuProfiler& profiler) {
  std::vector<GpuTimes> out;
  out.swap(profiler.results);
  return out;
}

Json gpu_times_json(const GpuTimes& times) {
  Json phases = Json::object();
  for (const auto& [name, ms] : times.phases) phases[name] = two_decimals(ms);
  Json passes = Json::object();
  for (const auto& [name, ms] : times.passes) passes[name] = two_decimals(ms);
  Json out = Json::object();
  out["unit"] = "ms";
  out["total"] = two_decimals(times.total);
  out["span"] = two_decimals(times.span);
  out["phases"] = std::move(phases);
  out["passes"] = std::move(passes);
  out["passCount"] = times.pass_count;
  out["dropped"] = times.dropped;
  out["measures"] = "gpu timestamps: span is the stage's wall time; total and passes are per-pass durations, which overlap";
  return out;
}

const char* effect_pass_label(float mode) {
  static constexpr const char* kLabels[] = {
      "fx.blur",    "fx.shadow",       "fx.over",     "fx.glow-scale", "fx.mix-mask", "fx.resample",
      "fx.threshold", "fx.clamp",      "fx.glow-filter", "fx.blur-fit", "fx.hold",    "fx.motion-blur",
      "fx.fill",    "fx.morph",        "fx.colour",   "fx.grain",      "fx.dirblur",  "fx.colourmatrix",
      "fx.huewheel", "fx.pixelate",    "fx.vignette", "fx.tint",       "fx.zoomblur", "fx.sharpen",
      "fx.levels",  "fx.posterize",    "fx.displace", "fx.chromatic",  "fx.lens"};
  static_assert(std::size(kLabels) == 29, "one label per fx mode 1..29");
  double rounded = std::isnan(mode) ? 0.0 : std::round(static_cast<double>(mode));
  rounded = std::clamp(rounded, -2147483648.0, 2147483647.0);
  const auto m = static_cast<int64_t>(rounded);
  if (m >= 1 && m <= 29) return kLabels[m - 1];
  if (m == 50) return "fx.boxmask";
  if (m >= 100 && m <= 105) return "fx.transition";
  return "fx";
}

}  // namespace lt::app::render
