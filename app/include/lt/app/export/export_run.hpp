#pragma once
// The one routine that turns a composition into output files: it plans, then takes the road of the
// settings' format (still, sequence, gif, video, audio), renders through the GPU renderer, hands pixels
// or samples to the writers, reports progress before each unit of work and honours a stop. It writes no
// status files; its caller turns the result into the job's status record.
#include <cstdint>
#include <functional>
#include <string>

#include "lt/app/export/export_plan.hpp"
#include "lt/app/fonts/installed_font_catalogue.hpp"

namespace lt::app {

struct ExportProgress {
  std::string label;  // the output being made
  std::uint64_t done = 0;
  std::uint64_t total = 0;
};
// Answers true to go on, false to stop.
using ExportProgressFn = std::function<bool(const ExportProgress&)>;

// The success line, or the error sentence.
[[nodiscard]] Result<std::string> run_export(const ExportSettings& settings, const ExportContext& context,
                                             const engine::SceneModel& scene, FontCatalogue& fonts,
                                             std::uint64_t done_before, const ExportProgressFn& progress);

// The video bit rate for a frame size and rate at a quality of 0 to 100, in bits per second.
[[nodiscard]] std::uint32_t video_bit_rate(std::uint8_t quality, std::uint32_t width, std::uint32_t height, double fps);
// 100 ns sample time and duration of frame i at a rate.
struct SampleTime {
  std::int64_t time = 0;
  std::int64_t duration = 0;
};
[[nodiscard]] SampleTime video_sample_time(std::uint64_t index, double fps);
// The automatic supersampling factor for an output size on a device's largest texture side.
[[nodiscard]] std::uint32_t automatic_export_factor(std::uint32_t width, std::uint32_t height,
                                                    std::uint32_t largest_side);

}  // namespace lt::app
