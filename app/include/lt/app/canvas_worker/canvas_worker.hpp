#pragma once
// The canvas worker: one thread, "canvas-render", with a renderer of its own, draws the newest canvas
// request (one slot; a waiting request is replaced) through the render and post stages, waits for the
// GPU and publishes the picture with its timings. A stage that throws is contained: the result comes
// without a picture and the picture on show stays.
//
// The handle is used on the UI thread only and takes no lock; the shared state is locked as noted.
// Lock order where both are held: the result lock, then the request lock.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "lt/app/canvas_worker/canvas_draft.hpp"
#include "lt/app/canvas_worker/canvas_stages.hpp"
#include "lt/app/gpu/device.hpp"
#include "lt/app/render/gpu_profiler.hpp"

namespace lt::app {

// Everything that decides whether a picture still shows the current view.
struct CanvasViewKey {
  std::optional<FontPreview> preview;
  std::uint64_t renderer_id = 0;
  std::uint64_t scene_stamp = 0;  // scene generation XOR solo stamp
  std::array<float, 2> comp_origin{}, comp_size{}, viewport_origin{}, visible_size{};
  std::array<std::uint32_t, 2> comp_pixels{};
  std::uint64_t font_generation = 0;
  std::uint64_t fallback_font_length = 0;
  std::uint64_t media_stamp = 0;
  float playhead = 0;
  std::uint32_t render_width = 0, render_height = 0, supersample = 1;
  float zoom = 1, pasteboard_scale = 1;
  bool viewport = false, second_view = false;
  bool full_quality = true;
  [[nodiscard]] bool operator==(const CanvasViewKey&) const = default;
};
// The first group in which the keys differ ("renderer", "scene", "preview", "playhead", "size",
// "mode", "view", "fonts", "media", "quality"), or "none".
[[nodiscard]] std::string_view view_key_difference(const CanvasViewKey& a, const CanvasViewKey& b);

using SharedFontBytes = std::shared_ptr<const std::vector<std::uint8_t>>;
using SharedFontFamilies = std::shared_ptr<const FontFamilies>;

struct CanvasRequest {
  CanvasViewKey key;
  std::optional<FontPreview> preview;
  CanvasClock::time_point submit_time{};
  std::shared_ptr<const engine::SceneModel> scene;
  SharedFontBytes fallback_font;
  SharedFontFamilies fonts;
  std::uint64_t font_generation = 0;
  std::uint64_t sequence = 0;
  CanvasRenderParams params;
};

struct CanvasResult {
  DrawReport report;
  CanvasViewKey key;
  std::optional<render::RenderTarget> picture;
  CanvasClock::time_point submit_time{};
  std::uint64_t worker_thread = 0;
  std::uint64_t sequence = 0;
  std::uint64_t purge_count = 0;
  CanvasRenderParams params;
  float queue_ms = 0, cpu_ms = 0, total_ms = 0;
  bool video_waiting = false;
};

struct CanvasWorkerShared {
  std::mutex request_lock;
  std::vector<render::RenderTarget> returned;
  std::optional<CanvasRequest> request;
  bool stop = false;
  bool busy = false;

  std::mutex result_lock;
  std::vector<render::GpuTimes> gpu_timings;
  std::optional<CanvasResult> result;

  std::mutex thread_lock;
  std::uint64_t worker_thread = 0;

  std::atomic<std::uint64_t> submitted{0}, replaced{0}, started{0}, finished{0}, failed{0};
  std::atomic<std::uint64_t> made{0}, reused{0}, evicted{0};
  std::condition_variable request_ready;
  std::condition_variable result_ready;
  std::atomic<bool> purge{false};
  std::function<void()> wake_ui;  // called after each published result; may be empty
};

struct CanvasTimings {
  int status = 2;  // 0 a new picture, 1 the frame failed and the old picture stays, 2 nothing new
  float queue_ms = 0, cpu_ms = 0, total_ms = 0, latency_ms = 0, latency_frames = 0;
};

struct ShownCanvas {
  DrawReport report;
  CanvasViewKey key;
  render::RenderTarget picture;
  std::uint64_t worker_thread = 0;
  std::uint64_t sequence = 0;
  CanvasRenderParams params;
  bool video_waiting = false;
};

struct CanvasWorkerHandle {
  std::vector<std::tuple<std::uint64_t, std::uint64_t, CanvasClock::time_point>> in_flight;  // at most 16
  std::optional<ShownCanvas> shown;
  std::optional<std::pair<CanvasViewKey, std::uint64_t>> pending;
  std::optional<CanvasViewKey> last_submitted;
  std::optional<CanvasViewKey> last_failed;
  std::optional<std::tuple<CanvasViewKey, CanvasRenderParams, std::optional<FontPreview>>> last_request;
  std::shared_ptr<CanvasWorkerShared> shared;
  std::uint64_t creator_thread = 0;
  std::unique_ptr<std::thread> thread;
  std::uint64_t sequence = 0;
  SharedFontBytes interned_font;
  std::optional<std::pair<SharedFontFamilies, std::uint64_t>> interned_families;
  std::uint64_t purge_count = 0;

  CanvasWorkerHandle() = default;
  CanvasWorkerHandle(CanvasWorkerHandle&&) = default;
  CanvasWorkerHandle& operator=(CanvasWorkerHandle&&) = default;
  ~CanvasWorkerHandle();
};

// Makes the worker's device on the worker thread.
using CanvasDeviceMaker = std::function<std::shared_ptr<gpu::Device>()>;

// None when LUMATROPE_R77_SYNC is exactly "1" or the thread cannot start.
[[nodiscard]] std::unique_ptr<CanvasWorkerHandle> spawn_canvas_worker(CanvasDeviceMaker device,
                                                                      std::function<void()> wake_ui);
void submit_canvas_request(CanvasWorkerHandle& handle, CanvasRequest request, std::uint64_t ui_frame);
[[nodiscard]] CanvasTimings take_canvas_result(CanvasWorkerHandle& handle, std::uint64_t ui_frame);
[[nodiscard]] bool canvas_result_ready(CanvasWorkerHandle& handle);
[[nodiscard]] bool wait_canvas_result(CanvasWorkerHandle& handle, std::chrono::milliseconds timeout);
[[nodiscard]] bool canvas_worker_idle(CanvasWorkerHandle& handle);
[[nodiscard]] std::vector<render::GpuTimes> take_gpu_timings(CanvasWorkerHandle& handle);
[[nodiscard]] SharedFontBytes intern_font_bytes(CanvasWorkerHandle& handle, std::span<const std::uint8_t> bytes);
// The catalogue's family map, shared and reused while its generation and family count hold.
[[nodiscard]] std::pair<SharedFontFamilies, std::uint64_t> intern_font_snapshot(CanvasWorkerHandle& handle,
                                                                                const FontCatalogue& fonts);
[[nodiscard]] Json canvas_worker_report(CanvasWorkerHandle& handle);
// Asks the worker to drop its renderer's caches before its next picture.
void purge_canvas_worker(CanvasWorkerHandle& handle);
void stop_canvas_worker(CanvasWorkerHandle& handle);

// A stage that throws is reported with this line on standard error.
inline constexpr std::string_view kCanvasStagePanic = "canvas worker: a stage draw panicked; the previous picture stays\n";

}  // namespace lt::app
