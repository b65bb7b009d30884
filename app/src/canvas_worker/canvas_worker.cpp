#include "lt/app/canvas_worker/canvas_worker.hpp"

#include <pthread.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "lt/app/render/draw.hpp"
#include "lt/app/render/media_textures.hpp"

namespace lt::app {
namespace {

using std::chrono::duration;

constexpr std::size_t kInFlight = 16;
constexpr std::size_t kReturnedPictures = 4;
// The scene draw recurses through groups and nested compositions.
constexpr std::size_t kWorkerStack = 268435456;

bool sync_canvas() {
  static const bool sync = [] {
    const char* value = std::getenv("LUMATROPE_R77_SYNC");
    return value != nullptr && std::strcmp(value, "1") == 0;
  }();
  return sync;
}

std::uint64_t this_thread_id() { return std::hash<std::thread::id>{}(std::this_thread::get_id()) | 1u; }

float ms_between(CanvasClock::time_point a, CanvasClock::time_point b) {
  return duration<float, std::milli>(b - a).count();
}

struct Worker {
  std::shared_ptr<CanvasWorkerShared> shared;
  CanvasDeviceMaker make_device;
  std::unique_ptr<render::Renderer> renderer;
  FontCatalogue fonts;
  std::uint64_t purges = 0;

  void run() {
    {
      std::lock_guard lock(shared->thread_lock);
      shared->worker_thread = this_thread_id();
    }
    if (auto device = make_device ? make_device() : nullptr) {
      if (auto made = render::create_render_pipelines(std::move(device))) renderer = std::move(*made);
    }
    // Snapshots are adopted as requests bring them; this catalogue never discovers on its own.
    fonts.adopt_font_snapshot({}, 0);
    for (;;) {
      std::optional<CanvasRequest> request;
      {
        std::unique_lock lock(shared->request_lock);
        for (;;) {
          if (shared->stop) return;
          if (shared->request) {
            request = std::move(shared->request);
            shared->request.reset();
            break;
          }
          shared->request_ready.wait_for(lock, std::chrono::milliseconds(500));
        }
        shared->busy = true;
        for (render::RenderTarget& picture : shared->returned) {
          if (renderer) render::recycle_target(*renderer, std::move(picture));
        }
        shared->returned.clear();
      }
      draw(std::move(*request));
    }
  }

  void draw(CanvasRequest request) {
    shared->started += 1;
    CanvasResult result;
    result.key = request.key;
    result.submit_time = request.submit_time;
    result.sequence = request.sequence;
    result.params = request.params;
    result.worker_thread = this_thread_id();
    const auto t0 = CanvasClock::now();
    result.queue_ms = ms_between(request.submit_time, t0);
    bool ok = false;
    try {
      if (!renderer) throw std::runtime_error("the canvas worker has no renderer");
      renderer->draft_quality = !request.params.full_quality;
      if (shared->purge.exchange(false)) {
        renderer->texture_cache.clear();
        renderer->gif_cache.clear();
        render::forget_failed_media(*renderer);
        purges += 1;
      }
      if (request.fonts &&
          (request.font_generation != fonts.generation() || request.fonts->size() != fonts.families().size())) {
        fonts.adopt_font_snapshot(*request.fonts, request.font_generation);
      }
      std::optional<engine::SceneModel> previewed;
      if (request.preview && request.scene) previewed = apply_font_preview(*request.scene, *request.preview);
      const engine::SceneModel empty;
      const engine::SceneModel& scene = previewed ? *previewed : request.scene ? *request.scene : empty;
      const std::span<const std::uint8_t> font =
          request.fallback_font ? std::span<const std::uint8_t>(*request.fallback_font) : std::span<const std::uint8_t>();
      auto [rendered, report] = canvas_render_stage(*renderer, scene, request.params, font, &fonts);
      render::RenderTarget picture = canvas_post_stages(*renderer, std::move(rendered), request.params);
      render::flush_pending_passes(*renderer);
      result.cpu_ms = ms_between(t0, CanvasClock::now());
      const auto t1 = CanvasClock::now();
      if (!renderer->device->poll(true)) throw std::runtime_error("the GPU stopped while the canvas was drawn");
      result.total_ms = result.cpu_ms + ms_between(t1, CanvasClock::now());
      result.picture = std::move(picture);
      result.report = std::move(report);
      ok = true;
    } catch (const std::exception&) {
      ok = false;
    }
    if (ok) {
      shared->finished += 1;
    } else {
      shared->failed += 1;
      result = CanvasResult{{}, request.key, std::nullopt, request.submit_time, this_thread_id(), request.sequence,
                            purges, request.params, result.queue_ms, 0, 0, false};
      std::cerr << kCanvasStagePanic << std::flush;
    }
    result.purge_count = purges;
    if (renderer) {
      shared->made = renderer->target_pool.misses;
      shared->reused = renderer->target_pool.hits;
      shared->evicted = renderer->target_pool.evicted;
    }
    std::optional<CanvasResult> replaced;
    {
      std::lock_guard lock(shared->result_lock);
      replaced = std::move(shared->result);
      shared->result = std::move(result);
    }
    if (replaced && replaced->picture && renderer) render::recycle_target(*renderer, std::move(*replaced->picture));
    {
      std::lock_guard lock(shared->request_lock);
      shared->busy = false;
    }
    { std::lock_guard lock(shared->result_lock); }
    shared->result_ready.notify_all();
    if (shared->wake_ui) shared->wake_ui();
  }
};

}  // namespace

std::string_view view_key_difference(const CanvasViewKey& a, const CanvasViewKey& b) {
  if (a.renderer_id != b.renderer_id) return "renderer";
  if (a.scene_stamp != b.scene_stamp) return "scene";
  if (a.preview != b.preview) return "preview";
  if (a.playhead != b.playhead) return "playhead";
  if (a.comp_pixels != b.comp_pixels || a.render_width != b.render_width || a.render_height != b.render_height ||
      a.supersample != b.supersample) {
    return "size";
  }
  if (a.viewport != b.viewport || a.second_view != b.second_view) return "mode";
  if (a.comp_origin != b.comp_origin || a.comp_size != b.comp_size || a.viewport_origin != b.viewport_origin ||
      a.visible_size != b.visible_size || a.zoom != b.zoom || a.pasteboard_scale != b.pasteboard_scale) {
    return "view";
  }
  if (a.font_generation != b.font_generation || a.fallback_font_length != b.fallback_font_length) return "fonts";
  if (a.media_stamp != b.media_stamp) return "media";
  if (a.full_quality != b.full_quality) return "quality";
  return "none";
}

std::unique_ptr<CanvasWorkerHandle> spawn_canvas_worker(CanvasDeviceMaker device, std::function<void()> wake_ui) {
  if (sync_canvas()) return nullptr;
  auto handle = std::make_unique<CanvasWorkerHandle>();
  handle->shared = std::make_shared<CanvasWorkerShared>();
  handle->shared->wake_ui = std::move(wake_ui);
  handle->creator_thread = this_thread_id();
  auto worker = std::make_shared<Worker>();
  worker->shared = handle->shared;
  worker->make_device = std::move(device);
  // std::thread takes no stack size: the worker starts on a pthread with its own, joined through it.
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kWorkerStack);
  auto start = std::make_unique<std::shared_ptr<Worker>>(worker);
  pthread_t id{};
  const int made = pthread_create(
      &id, &attributes,
      [](void* arg) -> void* {
        std::unique_ptr<std::shared_ptr<Worker>> owned(static_cast<std::shared_ptr<Worker>*>(arg));
        pthread_setname_np(pthread_self(), "canvas-render");
        (*owned)->run();
        return nullptr;
      },
      start.get());
  pthread_attr_destroy(&attributes);
  if (made != 0) return nullptr;
  // The thread owns it now.
  static_cast<void>(start.release());
  handle->thread = std::make_unique<std::thread>([id] { pthread_join(id, nullptr); });
  return handle;
}

void submit_canvas_request(CanvasWorkerHandle& handle, CanvasRequest request, std::uint64_t ui_frame) {
  request.sequence = ++handle.sequence;
  request.submit_time = CanvasClock::now();
  handle.pending = std::pair{request.key, request.sequence};
  handle.last_submitted = request.key;
  handle.last_request = std::tuple{request.key, request.params, request.preview};
  if (handle.in_flight.size() >= kInFlight) handle.in_flight.erase(handle.in_flight.begin());
  handle.in_flight.emplace_back(request.sequence, ui_frame, request.submit_time);
  handle.shared->submitted += 1;
  {
    std::lock_guard lock(handle.shared->request_lock);
    if (handle.shared->request) handle.shared->replaced += 1;
    handle.shared->request = std::move(request);
  }
  handle.shared->request_ready.notify_one();
}

CanvasTimings take_canvas_result(CanvasWorkerHandle& handle, std::uint64_t ui_frame) {
  std::optional<CanvasResult> result;
  {
    std::lock_guard lock(handle.shared->result_lock);
    result = std::move(handle.shared->result);
    handle.shared->result.reset();
  }
  if (!result) return {};
  if (handle.pending && result->sequence >= handle.pending->second) handle.pending.reset();
  CanvasTimings timings{0, result->queue_ms, result->cpu_ms, result->total_ms, 0, 0};
  for (const auto& [sequence, frame, submitted] : handle.in_flight) {
    if (sequence == result->sequence) timings.latency_frames = ui_frame > frame ? static_cast<float>(ui_frame - frame) : 0;
  }
  std::erase_if(handle.in_flight, [&](const auto& entry) { return std::get<0>(entry) <= result->sequence; });
  timings.latency_ms = ms_between(result->submit_time, CanvasClock::now());
  if (!result->picture) {
    handle.last_failed = result->key;
    timings.status = 1;
    return timings;
  }
  handle.last_failed.reset();
  std::optional<ShownCanvas> previous = std::move(handle.shown);
  handle.shown = ShownCanvas{std::move(result->report), result->key,          std::move(*result->picture),
                             result->worker_thread,     result->sequence,     result->params,
                             result->video_waiting};
  if (previous) {
    std::lock_guard lock(handle.shared->request_lock);
    // Past four waiting pictures the surplus is simply dropped.
    if (handle.shared->returned.size() < kReturnedPictures) handle.shared->returned.push_back(std::move(previous->picture));
  }
  return timings;
}

bool canvas_result_ready(CanvasWorkerHandle& handle) {
  std::lock_guard lock(handle.shared->result_lock);
  return handle.shared->result.has_value();
}

bool canvas_worker_idle(CanvasWorkerHandle& handle) {
  std::lock_guard lock(handle.shared->request_lock);
  return !handle.shared->request && !handle.shared->busy;
}

bool wait_canvas_result(CanvasWorkerHandle& handle, std::chrono::milliseconds timeout) {
  const auto deadline = CanvasClock::now() + timeout;
  std::unique_lock lock(handle.shared->result_lock);
  for (;;) {
    if (canvas_worker_idle(handle)) return true;
    const auto now = CanvasClock::now();
    if (now >= deadline) return false;
    handle.shared->result_ready.wait_for(lock, std::min<CanvasClock::duration>(deadline - now, std::chrono::milliseconds(20)));
  }
}

std::vector<render::GpuTimes> take_gpu_timings(CanvasWorkerHandle& handle) {
  std::lock_guard lock(handle.shared->result_lock);
  return std::exchange(handle.shared->gpu_timings, {});
}

SharedFontBytes intern_font_bytes(CanvasWorkerHandle& handle, std::span<const std::uint8_t> bytes) {
  if (!handle.interned_font || !std::equal(bytes.begin(), bytes.end(), handle.interned_font->begin(),
                                           handle.interned_font->end())) {
    handle.interned_font = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
  }
  return handle.interned_font;
}

std::pair<SharedFontFamilies, std::uint64_t> intern_font_snapshot(CanvasWorkerHandle& handle,
                                                                  const FontCatalogue& fonts) {
  if (handle.interned_families && handle.interned_families->second == fonts.generation() &&
      handle.interned_families->first->size() == fonts.families().size()) {
    return *handle.interned_families;
  }
  handle.interned_families = std::pair{std::make_shared<const FontFamilies>(fonts.families()), fonts.generation()};
  return *handle.interned_families;
}

Json canvas_worker_report(CanvasWorkerHandle& handle) {
  const CanvasWorkerShared& s = *handle.shared;
  std::uint64_t worker = 0;
  {
    std::lock_guard lock(handle.shared->thread_lock);
    worker = handle.shared->worker_thread;
  }
  Json report = Json::object();
  report["thread"] = "canvas-render";
  report["separateThread"] = worker != 0 && worker != handle.creator_thread;
  report["jobs"] = {{"submitted", s.submitted.load()}, {"replaced", s.replaced.load()},
                    {"started", s.started.load()},     {"finished", s.finished.load()},
                    {"failed", s.failed.load()}};
  report["pending"] = handle.pending.has_value();
  report["shownSceneGen"] = handle.shown ? Json(handle.shown->key.scene_stamp) : Json();
  report["shownVideoWaiting"] = handle.shown && handle.shown->video_waiting;
  report["idle"] = canvas_worker_idle(handle);
  report["pool"] = {{"made", s.made.load()}, {"reused", s.reused.load()}, {"evicted", s.evicted.load()}};
  return report;
}

void purge_canvas_worker(CanvasWorkerHandle& handle) {
  handle.purge_count += 1;
  handle.shared->purge = true;
}

void stop_canvas_worker(CanvasWorkerHandle& handle) {
  if (!handle.shared) return;
  {
    std::lock_guard lock(handle.shared->request_lock);
    handle.shared->stop = true;
  }
  handle.shared->request_ready.notify_all();
  if (handle.thread && handle.thread->joinable()) handle.thread->join();
  handle.thread.reset();
  // Pictures belong to the worker's device, which ended with the thread.
  handle.shown.reset();
  handle.pending.reset();
  handle.last_submitted.reset();
  handle.last_failed.reset();
  handle.last_request.reset();
  handle.interned_font.reset();
  handle.interned_families.reset();
  handle.in_flight.clear();
  handle.shared.reset();
}

CanvasWorkerHandle::~CanvasWorkerHandle() { stop_canvas_worker(*this); }

}  // namespace lt::app
