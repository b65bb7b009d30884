#include "lt/app/export/export_run.hpp"

#include <algorithm>
#include <cmath>
#include <system_error>

#include <fmt/format.h>

#include "export_roads.hpp"
#include "lt/app/canvas_draw/frame_pictures.hpp"
#include "lt/app/export/image_writers.hpp"
#include "lt/app/export/writer_pool.hpp"
#include "lt/app/host/resource_files.hpp"
#include "lt/app/probes/headless_gpu.hpp"
#include "lt/platform/system_error.hpp"

namespace lt::app {

std::optional<FrameRenderer> open_frame_renderer(FontCatalogue& fonts) {
  FrameRenderer frames;
  frames.renderer = probes::create_headless_gpu();
  if (!frames.renderer) return std::nullopt;
  fonts.ensure_font_catalogue();
  frames.fonts = &fonts;
  // Rendering goes on without the fallback font when it is missing.
  if (auto font = read_resource_file("assets/fonts/Inter-Regular.ttf")) frames.fallback_font.assign(font->begin(), font->end());
  return frames;
}

Result<std::vector<float>> render_plan_frame(FrameRenderer& frames, const engine::SceneModel& scene, double frame,
                                             std::uint32_t width, std::uint32_t height, std::uint32_t factor) {
  auto drawn = render_export_frame_pixels(*frames.renderer, scene, frame, frames.fallback_font, frames.fonts, width,
                                          height, factor);
  if (!drawn) return failure(drawn.error());
  return std::move(drawn->pixels);
}

std::uint32_t automatic_export_factor(std::uint32_t width, std::uint32_t height, std::uint32_t largest_side) {
  const std::uint32_t side = std::max({width, height, 1u});
  const std::uint32_t by_size = std::max<std::uint32_t>(largest_side / side, 1);
  const std::uint64_t pixels = std::uint64_t{std::max(width, 1u)} * std::max(height, 1u);
  const std::uint32_t by_budget = pixels <= 2500000 ? 3 : pixels <= 9000000 ? 2 : 1;
  return std::min(by_size, by_budget);
}

std::uint32_t video_bit_rate(std::uint8_t quality, std::uint32_t width, std::uint32_t height, double fps) {
  double b = (quality / 500.0 + 0.04) * width * height * fps;
  if (!(b >= 200000)) b = 200000;
  return static_cast<std::uint32_t>(std::min(b, 100000000.0));
}

namespace {

std::int64_t saturating_i64(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9223372036854775807.0) return INT64_MAX;
  if (v <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<std::int64_t>(v);
}

}  // namespace

SampleTime video_sample_time(std::uint64_t index, double fps) {
  const double i = static_cast<double>(index);
  const std::int64_t t = saturating_i64(std::round(i * 10000000.0 / fps));
  const std::int64_t next = saturating_i64(std::round((i + 1) * 10000000.0 / fps));
  return {t, next - t};
}

Result<std::string> run_still_road(const RoadInputs& in) {
  const auto& output = in.plan.outputs.front();
  if (!in.progress({output.string(), 0, 1})) return failure("stopped");
  auto frames = open_frame_renderer(in.fonts);
  if (!frames) return failure("no GPU adapter to render with");
  auto pixels = render_plan_frame(*frames, in.scene, in.plan.frames.front(), in.plan.width, in.plan.height,
                                  in.settings.supersampling);
  if (!pixels) return failure(pixels.error());
  if (auto written = publish_image_file(output, in.settings.stillType, *pixels, in.plan.width, in.plan.height,
                                        in.settings.alpha, in.settings.jpegQuality);
      !written) {
    return failure(written.error());
  }
  return "wrote " + output.string();
}

Result<std::string> run_sequence_road(const RoadInputs& in) {
  const ExportPlan& plan = in.plan;
  const std::uint64_t count = plan.frames.size();
  const std::uint64_t start = std::min<std::uint64_t>(count, in.done_before);
  const std::uint64_t total = plan.outputs.size();
  const std::filesystem::path folder = plan.outputs.front().parent_path();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return failure(folder.string() + ": " + platform::system_error_text(error.value()));

  auto frames = open_frame_renderer(in.fonts);
  if (!frames) return failure("no GPU adapter to render with");
  const std::uint32_t k =
      in.settings.supersampling != 0
          ? in.settings.supersampling
          : automatic_export_factor(plan.width, plan.height, frames->renderer->device->limits().max_texture_dimension_2d);

  const std::size_t writers = export_writer_count(std::thread::hardware_concurrency());
  auto pool = std::make_shared<SequenceWriterPool>(start, count, writers);
  const ExportSettings& s = in.settings;
  const std::uint32_t width = plan.width, height = plan.height;
  auto threads = spawn_export_writers(pool, writers, [&plan, &s, width, height](SequenceFrame& frame) {
    return publish_image_file(plan.outputs[frame.index], s.sequenceType, frame.pixels, width, height, s.alpha,
                              s.jpegQuality);
  });

  std::optional<std::string> render_error;
  bool stopped = false;
  for (std::uint64_t i = start; i < count; ++i) {
    if (pool->first_error()) break;
    if (!in.progress({plan.outputs[i].string(), start + pool->contiguous(), total})) {
      stopped = true;
      break;
    }
    auto pixels = render_plan_frame(*frames, in.scene, plan.frames[i], width, height, k);
    if (!pixels) {
      render_error = pixels.error();
      break;
    }
    if (!pool->send({i, std::move(*pixels)})) break;  // no writer left: the check below reports it
  }
  pool->close();
  for (auto& thread : threads) thread.join();

  const std::uint64_t done = start + pool->contiguous();
  if (render_error) return failure(*render_error);
  if (auto why = pool->first_error()) return failure(*why);
  if (stopped) return failure(fmt::format("stopped after {} of {} frames", done, total));
  if (done < count) return failure(fmt::format("only {} of {} frames were written", done, total));
  return fmt::format("wrote {} files to {}", total, folder.string());
}

Result<std::string> run_export(const ExportSettings& settings, const ExportContext& context,
                               const engine::SceneModel& scene, FontCatalogue& fonts, std::uint64_t done_before,
                               const ExportProgressFn& progress) {
  auto plan = plan_export(settings, context);
  if (!plan) return failure(plan.error());
  const RoadInputs in{settings, context, scene, fonts, done_before, progress, *plan};
  switch (settings.format) {
    case ExportFormat::still:
      return run_still_road(in);
    case ExportFormat::sequence:
      return run_sequence_road(in);
    case ExportFormat::gif:
      return run_gif_road(in);
    case ExportFormat::video:
      return run_video_road(in);
    case ExportFormat::audio:
      return run_audio_road(in);
  }
  return failure("no such export format");
}

}  // namespace lt::app
