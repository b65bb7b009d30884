#pragma once
// The video worker: a background thread that decodes pictures for a renderer so drawing never waits
// for a decoder. Requests that pile up while it is busy are thinned to the newest per file; replies
// cross the channel already packed as half floats. The worker revalidates what it holds open: a source
// file that changed (size, modification time) and a pack that was rebuilt or removed are read afresh,
// so the preview never shows a stale picture.
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lt/app/media/media_reader.hpp"
#include "lt/app/media/proxy_pack.hpp"
#include "lt/app/render/media_source.hpp"
#include "lt/platform/channel.hpp"

namespace lt::app::media {

struct VideoRequest {
  std::string path;
  std::string key;
  double seconds = 0;
};

struct VideoReply {
  std::string path;
  std::string key;
  std::vector<uint8_t> pixels;  // half floats, 8 bytes a pixel; empty when decoding failed
  Result<VideoFrame> result;    // the frame's size with an empty float list, or the decoder's message
};

// Adds a waiting request to the batch the worker decodes next, dropping the earlier ones for its path:
// per path only the newest survives, in the order the survivors arrived.
void add_to_batch(std::vector<VideoRequest>& batch, VideoRequest request);

// What a file looked like when it was last read: a change means the caches of it are stale.
struct FileStamp {
  bool exists = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t modified_ns = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
[[nodiscard]] FileStamp file_stamp(const std::filesystem::path& path);

struct OpenProxy {
  ProxyPack pack;
  std::filesystem::path pack_path;
  FileStamp pack_stamp;
};

// The worker thread's decoding state: its own reader and the packs it holds open.
struct VideoDecodingState {
  MediaReader reader = new_media_reader();
  std::map<std::filesystem::path, OpenProxy> proxies;
  std::map<std::filesystem::path, FileStamp> sources;
};

// The picture of a source at a time: from its pack when one opens, else decoded from the source.
[[nodiscard]] Result<VideoFrame> video_frame_at(VideoDecodingState& state, const std::string& path, double seconds);

// How many requests the workers are decoding right now (the "decode" job counter).
[[nodiscard]] std::atomic<int>& decode_job_counter();

class VideoWorker;
// Starts the thread "lumatrope-video"; nobody joins it.
[[nodiscard]] std::unique_ptr<VideoWorker> start_video_worker();

class VideoWorker final : public render::VideoWorker {
 public:
  VideoWorker();
  ~VideoWorker() override;  // the thread ends when it next waits or next replies
  VideoWorker(const VideoWorker&) = delete;
  VideoWorker& operator=(const VideoWorker&) = delete;

  // Sends nothing when this path and key are already on their way.
  void request_video_frame(const std::string& path, double seconds, const std::string& key) override;
  // The replies that arrived, in arrival order, without waiting.
  [[nodiscard]] std::vector<VideoReply> take_video_frames();
  [[nodiscard]] std::vector<render::FinishedVideoFrame> drain_video_frames() override;
  [[nodiscard]] const std::map<std::string, std::string>& pending() const { return pending_; }

 private:
  friend std::unique_ptr<VideoWorker> start_video_worker();
  std::shared_ptr<Channel<VideoRequest>> requests_;
  std::shared_ptr<Channel<VideoReply>> replies_;
  std::map<std::string, std::string> pending_;
};

// The renderer's key of a request: the path, "#" and the frame index at the composition rate.
[[nodiscard]] std::string video_request_key(const std::string& path, double seconds, double rate);

}  // namespace lt::app::media
