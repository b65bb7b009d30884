#pragma once
// What every road of an export run shares: its inputs, the plan, and the frame renderer of the still,
// sequence, GIF and video roads.
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "lt/app/export/export_run.hpp"
#include "lt/app/render/renderer.hpp"

namespace lt::app {

struct RoadInputs {
  const ExportSettings& settings;
  const ExportContext& context;
  const engine::SceneModel& scene;
  FontCatalogue& fonts;
  std::uint64_t done_before = 0;
  const ExportProgressFn& progress;
  const ExportPlan& plan;
};

// Removes a road's temporary file whatever happens; after a publish renamed it away there is nothing left.
struct TempFileRemover {
  const std::filesystem::path& path;
  explicit TempFileRemover(const std::filesystem::path& temp) : path(temp) {}
  TempFileRemover(const TempFileRemover&) = delete;
  TempFileRemover& operator=(const TempFileRemover&) = delete;
  ~TempFileRemover() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
};

// A headless renderer with the fonts made ready and the fallback font read.
struct FrameRenderer {
  std::unique_ptr<render::Renderer> renderer;
  std::vector<std::uint8_t> fallback_font;
  FontCatalogue* fonts = nullptr;
};
// None when no adapter answers.
[[nodiscard]] std::optional<FrameRenderer> open_frame_renderer(FontCatalogue& fonts);
// Premultiplied linear RGBA floats at the plan's size; factor 0 picks one.
[[nodiscard]] Result<std::vector<float>> render_plan_frame(FrameRenderer& frames, const engine::SceneModel& scene,
                                                          double frame, std::uint32_t width, std::uint32_t height,
                                                          std::uint32_t factor);

[[nodiscard]] Result<std::string> run_still_road(const RoadInputs& in);
[[nodiscard]] Result<std::string> run_sequence_road(const RoadInputs& in);
[[nodiscard]] Result<std::string> run_gif_road(const RoadInputs& in);
[[nodiscard]] Result<std::string> run_video_road(const RoadInputs& in);
[[nodiscard]] Result<std::string> run_audio_road(const RoadInputs& in);

}  // namespace lt::app
