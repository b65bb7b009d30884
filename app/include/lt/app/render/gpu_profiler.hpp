#pragma once
// GPU pass timing: once per sampling interval a frame is armed, every pass writes a begin and end
// timestamp, and a later frame collects the results without waiting for the GPU.
//
// Per frame on one renderer: begin_sampled_frame → set phase, record passes (each asks
// pass_timestamps) → submit → resolve_gpu_timestamps → later: poll + collect_gpu_timestamps → take results.
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lt/app/gpu/device.hpp"
#include "lt/units/json.hpp"

namespace lt::app::render {

struct PassLabel {
  const char* phase = "render";
  const char* pass = "";
};

struct GpuTimes {
  std::vector<std::pair<std::string, float>> phases;
  std::vector<std::pair<std::string, float>> passes;  // largest first
  float total = 0.0f;
  float span = 0.0f;
  uint32_t pass_count = 0;
  uint32_t dropped = 0;
};

inline constexpr uint32_t kProfilerQueries = 4096;

struct GpuTimingSlot {
  gpu::Buffer read_buffer;
  // 0 free, 1 waiting for the map, 2 mapped; shared with the map completion.
  std::shared_ptr<uint8_t> state = std::make_shared<uint8_t>(0);
  std::vector<PassLabel> labels;
  uint32_t query_count = 0;
  uint32_t dropped = 0;
};

struct GpuProfiler {
  std::array<GpuTimingSlot, 3> slots;
  gpu::QuerySet query_set;
  gpu::Buffer resolve_buffer;
  const char* phase = "render";
  std::vector<PassLabel> labels;
  size_t current_slot = 0;
  std::vector<GpuTimes> results;
  std::chrono::nanoseconds interval{std::chrono::milliseconds(1000)};
  std::optional<std::chrono::steady_clock::time_point> last_sample;
  float period = 1.0f;
  uint32_t query_count = 0;
  uint32_t dropped = 0;
  bool armed = false;
};

// Nothing when the device cannot write timestamps. Reads LUMATROPE_R77_GPU_MS once.
[[nodiscard]] std::optional<GpuProfiler> create_gpu_profiler(gpu::Device& device);
// The interval rule of LUMATROPE_R77_GPU_MS: "+digits" or digits, else 1000 ms.
[[nodiscard]] uint64_t parse_interval_ms(const char* text);
[[nodiscard]] bool begin_sampled_frame(GpuProfiler& profiler, gpu::Device& device);
[[nodiscard]] std::optional<std::pair<uint32_t, uint32_t>> pass_timestamps(GpuProfiler& profiler, const char* pass);
void resolve_gpu_timestamps(GpuProfiler& profiler, gpu::Device& device);
void collect_gpu_timestamps(GpuProfiler& profiler, gpu::Device& device);
// Turns one slot's ticks and labels into a record (the collection step, apart for checks).
[[nodiscard]] GpuTimes times_from_ticks(const std::vector<PassLabel>& labels, const std::vector<uint64_t>& ticks, float period);
[[nodiscard]] std::vector<GpuTimes> take_gpu_results(GpuProfiler& profiler);
[[nodiscard]] Json gpu_times_json(const GpuTimes& times);
// Timing label of an fx mode number ("fx.blur" ... "fx.transition", else "fx").
[[nodiscard]] const char* effect_pass_label(float mode);

}  // namespace lt::app::render
