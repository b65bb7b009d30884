#include "lt/app/media/video_worker.hpp"

#include <pthread.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <thread>

#include "lt/app/render/half_float.hpp"
#include "media_numbers.hpp"

namespace lt::app::media {
namespace {

uint64_t proxy_index(double seconds, double fps) {
  double t = std::max(seconds, 0.0);
  if (std::isnan(t)) t = 0;
  return saturating_u64(std::round(t * fps));
}

// Drops what the state holds of a source that changed, and a pack that was rebuilt or removed.
void revalidate(VideoDecodingState& state, const std::string& path) {
  const std::filesystem::path key(path);
  const FileStamp now = file_stamp(key);
  auto seen = state.sources.find(key);
  if (seen != state.sources.end() && !(seen->second == now)) {
    forget_media_path(state.reader, path);
    state.proxies.erase(key);
  }
  state.sources[key] = now;
  auto open = state.proxies.find(key);
  if (open != state.proxies.end() && !(file_stamp(open->second.pack_path) == open->second.pack_stamp)) {
    state.proxies.erase(open);
  }
}

void video_worker_loop(std::shared_ptr<Channel<VideoRequest>> requests, std::shared_ptr<Channel<VideoReply>> replies) {
  VideoDecodingState state;
  while (auto first = requests->receive()) {
    std::vector<VideoRequest> batch{std::move(*first)};
    while (auto more = requests->try_receive()) add_to_batch(batch, std::move(*more));
    bool receiver_gone = false;
    for (VideoRequest& request : batch) {
      decode_job_counter().fetch_add(1);
      VideoReply reply{request.path, request.key, {}, video_frame_at(state, request.path, request.seconds)};
      if (reply.result) {
        reply.pixels = render::pack_half_floats(reply.result->pixels);
        reply.result->pixels.clear();
        reply.result->pixels.shrink_to_fit();
      }
      receiver_gone = !replies->send(std::move(reply));
      decode_job_counter().fetch_sub(1);
      if (receiver_gone) break;
    }
    if (receiver_gone) break;
  }
}

}  // namespace

void add_to_batch(std::vector<VideoRequest>& batch, VideoRequest request) {
  std::erase_if(batch, [&](const VideoRequest& earlier) { return earlier.path == request.path; });
  batch.push_back(std::move(request));
}

FileStamp file_stamp(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return {true, static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<uint64_t>(st.st_size),
          static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

Result<VideoFrame> video_frame_at(VideoDecodingState& state, const std::string& path, double seconds) {
  revalidate(state, path);
  const std::filesystem::path key(path);
  if (!state.proxies.contains(key)) {
    if (auto pack = open_media_proxy(path)) {
      if (auto pack_path = proxy_cache_dir(path)) {
        const FileStamp stamp = file_stamp(*pack_path);
        state.proxies.emplace(key, OpenProxy{std::move(*pack), *pack_path, stamp});
      }
    }
  }
  if (auto open = state.proxies.find(key); open != state.proxies.end()) {
    const uint64_t index = proxy_index(seconds, open->second.pack.manifest.fps);
    if (auto frame = read_proxy_frame(open->second.pack, index)) return frame;
  }
  return decode_video_routed(state.reader, path, seconds);
}

std::atomic<int>& decode_job_counter() {
  static std::atomic<int> counter{0};
  return counter;
}

VideoWorker::VideoWorker()
    : requests_(std::make_shared<Channel<VideoRequest>>()), replies_(std::make_shared<Channel<VideoReply>>()) {}

VideoWorker::~VideoWorker() {
  requests_->close();
  replies_->close();
}

void VideoWorker::request_video_frame(const std::string& path, double seconds, const std::string& key) {
  auto it = pending_.find(path);
  if (it != pending_.end() && it->second == key) return;
  pending_[path] = key;
  (void)requests_->send(VideoRequest{path, key, seconds});
}

std::vector<VideoReply> VideoWorker::take_video_frames() {
  std::vector<VideoReply> taken;
  while (auto reply = replies_->try_receive()) {
    auto it = pending_.find(reply->path);
    if (it != pending_.end() && it->second == reply->key) pending_.erase(it);
    taken.push_back(std::move(*reply));
  }
  return taken;
}

std::vector<render::FinishedVideoFrame> VideoWorker::drain_video_frames() {
  std::vector<render::FinishedVideoFrame> finished;
  for (VideoReply& reply : take_video_frames()) {
    render::FinishedVideoFrame frame;
    frame.path = std::move(reply.path);
    frame.key = std::move(reply.key);
    frame.failed = !reply.result;
    if (reply.result) {
      frame.width = reply.result->width;
      frame.height = reply.result->height;
      frame.half_rgba = std::move(reply.pixels);
    }
    finished.push_back(std::move(frame));
  }
  return finished;
}

std::unique_ptr<VideoWorker> start_video_worker() {
  auto worker = std::make_unique<VideoWorker>();
  std::thread thread(video_worker_loop, worker->requests_, worker->replies_);
  pthread_setname_np(thread.native_handle(), "lumatrope-video");
  thread.detach();
  return worker;
}

std::string video_request_key(const std::string& path, double seconds, double rate) {
  const double r = rate > 0.1 ? rate : 30.0;
  return path + "#" + std::to_string(static_cast<int64_t>(std::round(std::max(seconds, 0.0) * r)));
}

}  // namespace lt::app::media
