// The video worker: one request per path and key on its way, replies packed as half floats, and
// failures as replies.
#include "lt/app/media/video_worker.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "media/media_fixtures.hpp"

namespace {

using namespace lt::app::media;

std::vector<VideoReply> wait_for(VideoWorker& worker, size_t count) {
  std::vector<VideoReply> replies;
  for (int i = 0; i < 500 && replies.size() < count; ++i) {
    for (auto& r : worker.take_video_frames()) replies.push_back(std::move(r));
    if (replies.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return replies;
}

TEST(VideoWorker, AnswersWithHalfFloatsOrTheDecodersMessage) {
  const auto folder = lt::app::testing::scratch_folder("video-worker");
  lt::app::testing::ScopedEnv env;
  env.set("LUMATROPE_CACHE_DIR", (folder / "cache").string());
  const std::string clip = (folder / "clip.mp4").string();
  lt::app::testing::make_h264_clip(clip, 32, 16, 4, 30);
  auto worker = start_video_worker();
  worker->request_video_frame(clip, 0.1, video_request_key(clip, 0.1, 30));
  worker->request_video_frame(clip, 0.1, video_request_key(clip, 0.1, 30));  // already on its way
  EXPECT_EQ(worker->pending().at(clip), clip + "#3");
  worker->request_video_frame((folder / "none.webm").string(), 0, "none#0");
  auto replies = wait_for(*worker, 2);
  ASSERT_EQ(replies.size(), 2u);
  ASSERT_TRUE(replies[0].result) << replies[0].result.error();
  EXPECT_EQ(replies[0].key, clip + "#3");
  EXPECT_EQ(replies[0].pixels.size(), 32u * 16u * 8u);
  EXPECT_TRUE(replies[0].result->pixels.empty());
  EXPECT_FALSE(replies[1].result);
  EXPECT_TRUE(replies[1].pixels.empty());
  EXPECT_TRUE(worker->pending().empty());
  EXPECT_EQ(decode_job_counter().load(), 0);
  EXPECT_EQ(video_request_key("a", -2, 0), "a#0");
}

}  // namespace

namespace {

TEST(VideoWorker, WaitingRequestsThinToTheNewestPerFile) {
  std::vector<VideoRequest> batch;
  for (const char* key : {"a#1", "b#0", "a#2", "a#3"}) {
    add_to_batch(batch, VideoRequest{std::string(key, 1), key, 0});
  }
  ASSERT_EQ(batch.size(), 2u);
  EXPECT_EQ(batch[0].key, "b#0");
  EXPECT_EQ(batch[1].key, "a#3");
}

}  // namespace
