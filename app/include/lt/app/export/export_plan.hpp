#pragma once
// What an export is taken from (the composition's size, rate, length, marks and playhead) and the plan
// made from it and the settings: frames, output files, size, how many outputs exist, one summary line.
// Planning renders and writes nothing; it only looks at the file system.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lt/app/export/export_settings.hpp"
#include "lt/engine/read_model/scene_model.hpp"

namespace lt::app {

struct ExportContext {
  std::optional<std::pair<double, double>> marks;  // (in, out), out exclusive
  std::string comp = "Comp";
  double width = 1920;
  double height = 1080;
  double fps = 30;
  double length = 1;
  double playhead = 0;

  friend bool operator==(const ExportContext&, const ExportContext&) = default;
};

[[nodiscard]] ExportContext export_context_from_scene(const engine::SceneModel& scene, std::string comp,
                                                      double playhead);
[[nodiscard]] Json export_context_to_json(const ExportContext& context);
[[nodiscard]] Result<ExportContext> export_context_from_recorded(const Json& recorded);

struct ExportPlan {
  std::vector<double> frames;  // for audio the two bounds (first, end)
  std::vector<std::filesystem::path> outputs;
  std::string summary;
  std::uint64_t existing = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

[[nodiscard]] Result<ExportPlan> plan_export(const ExportSettings& settings, const ExportContext& context);
[[nodiscard]] std::uint64_t count_existing_outputs(const ExportSettings& settings, const std::filesystem::path& folder,
                                                   std::int64_t first, std::int64_t end, const std::string& base);
[[nodiscard]] std::string duration_text(double frames, double fps);
// Units of work in a job: the larger of the frame count and the number of outputs.
[[nodiscard]] std::uint64_t plan_total(const ExportPlan& plan);

// Whether this machine can encode H.264 video and AAC audio; asked once per process.
struct EncoderAnswers {
  bool h264 = false;
  bool aac = false;
};
[[nodiscard]] const EncoderAnswers& probe_export_encoders();
// The same plan against given encoder answers (a machine without H.264 or AAC).
[[nodiscard]] Result<ExportPlan> plan_export(const ExportSettings& settings, const ExportContext& context,
                                             const EncoderAnswers& encoders);
[[nodiscard]] Json export_capabilities_json(const EncoderAnswers& encoders);

// The capabilities document agents read: what is callable here, what the settings accept, the rules.
[[nodiscard]] Json export_capabilities_json();

}  // namespace lt::app
