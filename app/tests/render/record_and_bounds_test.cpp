// The renderer record at rest, content-bounds bookkeeping and the asynchronous video-frame path.
#include "render/gpu_fixture.hpp"

#include <deque>

#include "lt/app/render/half_float.hpp"
#include "lt/app/render/media_textures.hpp"

namespace lt::app::render::testing {
namespace {

using RecordAndBounds = GpuTest;

TEST_F(RecordAndBounds, AFreshRendererIsAtRestAndSerialsCount) {
  EXPECT_EQ(r().supersample, 0u);
  EXPECT_EQ(r().batch_depth, 0u);
  EXPECT_EQ(r().render_scale, 1.0f);
  EXPECT_FALSE(r().pending_encoder);
  EXPECT_FALSE(r().shape_batch);
  EXPECT_TRUE(r().texture_cache.empty());
  auto second = create_render_pipelines(device_);
  ASSERT_TRUE(second);
  EXPECT_EQ((*second)->serial, r().serial + 1);
  flush_pending_passes(r());
  EXPECT_EQ(r().batched_pass_count, 0u);
}

TEST_F(RecordAndBounds, BoundsGrowMarkAndPropagate) {
  RenderTarget untracked = take_pooled_target(r(), 16, 16);
  r().content_bounds.erase(untracked.identity());
  const std::vector<float> far{0, 0, INFINITY, 1};
  grow_target_bounds(r(), untracked, far, kIdentityAffine);
  EXPECT_FALSE(r().content_bounds.contains(untracked.identity()));
  mark_target_unbounded(r(), untracked);
  EXPECT_TRUE(r().content_bounds.at(untracked.identity()).unbounded);
  EXPECT_GT(r().content_bounds.at(untracked.identity()).min_x, 1e38f);

  RenderTarget tracked = take_pooled_target(r(), 16, 16);
  set_target_bounds(r(), tracked, TargetBounds{1, 2, 3, 4, true});
  EXPECT_EQ(content_bounds_of(r(), tracked)->max_y, 4);
  grow_target_bounds(r(), tracked, far, kIdentityAffine);
  EXPECT_FALSE(content_bounds_of(r(), tracked));
  set_target_bounds(r(), tracked, std::nullopt);
  EXPECT_TRUE(r().content_bounds.at(tracked.identity()).unbounded);

  // A quad copy from a tracked empty source leaves the destination; from an untracked one it unbounds it.
  RenderTarget destination = take_pooled_target(r(), 16, 16);
  RenderTarget empty_source = take_pooled_target(r(), 16, 16);
  draw_quad(r(), destination, empty_source, 1, kIdentityAffine, std::nullopt, 0);
  EXPECT_EQ(r().content_bounds.at(destination.identity()).max_x, -std::numeric_limits<float>::max());
  const std::vector<float> box{4, 4, 8, 4, 4, 8};
  draw_shapes(r(), empty_source, box, std::vector<uint32_t>{0, 1, 2}, {1, 1, 1, 1}, kIdentityAffine);
  draw_quad(r(), destination, empty_source, 1, kIdentityAffine, std::nullopt, 0);
  EXPECT_EQ(content_bounds_of(r(), destination)->min_x, 1);  // the source box widened by 3 pixels
  r().content_bounds.erase(empty_source.identity());
  draw_quad(r(), destination, empty_source, 1, kIdentityAffine, std::nullopt, 0);
  EXPECT_FALSE(content_bounds_of(r(), destination));

  // Past 4096 records a clear forgets every other target.
  for (uint64_t i = 0; r().content_bounds.size() <= 4096; ++i) r().content_bounds[~i] = TargetBounds::empty_box();
  clear_target(r(), tracked);
  EXPECT_EQ(r().content_bounds.size(), 1u);
}

class ScriptedVideoWorker final : public VideoWorker {
 public:
  void request_video_frame(const std::string& path, double, const std::string& key) override { requests.push_back({path, key}); }
  std::vector<FinishedVideoFrame> drain_video_frames() override {
    std::vector<FinishedVideoFrame> out;
    for (const auto& [path, key] : requests) {
      FinishedVideoFrame frame{path, key, {}, false, 2, 2};
      for (int i = 0; i < 4; ++i) {
        for (uint16_t h : {f32_to_f16(0.5f), uint16_t{0}, uint16_t{0}, f32_to_f16(1.0f)}) {
          frame.half_rgba.push_back(static_cast<uint8_t>(h & 0xFF));
          frame.half_rgba.push_back(static_cast<uint8_t>(h >> 8));
        }
      }
      out.push_back(std::move(frame));
    }
    requests.clear();
    return out;
  }
  std::deque<std::pair<std::string, std::string>> requests;
};

class VideoCapableDecoder final : public MediaDecoder {
 public:
  Result<DecodedPicture> read_picture_file(const std::filesystem::path&) override { return failure("none"); }
  Result<DecodedAnimation> decode_animated_gif(const std::filesystem::path&) override { return failure("none"); }
  bool can_decode_video() const override { return true; }
  Result<DecodedVideoFrame> decode_video_frame(const std::filesystem::path&, double) override { return failure("none"); }
};

TEST_F(RecordAndBounds, AsynchronousVideoShowsThePreviousFrameUntilTheNewOneArrives) {
  r().media_decoder = std::make_unique<VideoCapableDecoder>();
  r().video_worker = std::make_unique<ScriptedVideoWorker>();
  EXPECT_EQ(video_frame_key(r(), "clip.mp4", 2.5, 24), std::nullopt);  // requested, nothing shown yet
  EXPECT_EQ(video_frame_key(r(), "clip.mp4", 2.5, 24), "clip.mp4#60");
  EXPECT_EQ(video_frame_key(r(), "clip.mp4", 2.5, 0), "clip.mp4#60");  // previous frame while #75 decodes
  EXPECT_EQ(video_frame_key(r(), "clip.mp4", 2.5, 0), "clip.mp4#75");
  EXPECT_FALSE(r().texture_cache.contains("clip.mp4#60"));
  EXPECT_GE(r().picture_generation, 2u);
}

}  // namespace
}  // namespace lt::app::render::testing
