// The canvas worker thread: a request drawn and taken, a failing stage contained, the report, the
// bookkeeping of the handle and the interned fonts.
#include <gtest/gtest.h>

#include <atomic>

#include "canvas_draw/scene_fixture.hpp"
#include "lt/app/canvas_worker/canvas_worker.hpp"

namespace lt::app {
namespace {

using namespace std::chrono_literals;

CanvasRequest red_request(std::uint64_t stamp) {
  CanvasRequest request;
  request.scene = std::make_shared<const engine::SceneModel>(testing::scene_of(
      testing::track("t", testing::square("a", "1,0,0", "", "", "", 1.0)), R"(,"timelineWidth":32,"timelineHeight":32)"));
  request.key.scene_stamp = stamp;
  request.params.render_width = 32;
  request.params.render_height = 32;
  return request;
}

TEST(CanvasWorker, DrawsTheRequestAndHandsThePictureOver) {
  if (!gpu::create_headless_device()) GTEST_SKIP() << "no GPU adapter";
  std::atomic<int> wakes{0};
  auto handle = spawn_canvas_worker([] { return gpu::create_headless_device(); }, [&wakes] { ++wakes; });
  ASSERT_NE(handle, nullptr);
  submit_canvas_request(*handle, red_request(7), 1);
  EXPECT_TRUE(handle->pending.has_value());
  ASSERT_TRUE(wait_canvas_result(*handle, 20000ms));
  EXPECT_TRUE(canvas_result_ready(*handle));
  const CanvasTimings timings = take_canvas_result(*handle, 3);
  EXPECT_EQ(timings.status, 0);
  EXPECT_EQ(timings.latency_frames, 2.0f);
  ASSERT_TRUE(handle->shown.has_value());
  EXPECT_EQ(handle->shown->report.drawn, 1u);
  EXPECT_EQ(handle->shown->picture.width, 32u);
  EXPECT_FALSE(handle->pending.has_value());
  EXPECT_TRUE(handle->in_flight.empty());
  EXPECT_EQ(take_canvas_result(*handle, 4).status, 2);
  const Json report = canvas_worker_report(*handle);
  EXPECT_EQ(report["thread"], "canvas-render");
  EXPECT_EQ(report["separateThread"], true);
  EXPECT_EQ(report["jobs"]["submitted"], 1u);
  EXPECT_EQ(report["jobs"]["finished"], 1u);
  EXPECT_EQ(report["shownSceneGen"], 7u);
  EXPECT_EQ(report["idle"], true);
  stop_canvas_worker(*handle);
  EXPECT_FALSE(handle->shown.has_value());
  // the wake comes after the worker is idle; after the join it has surely come
  EXPECT_EQ(wakes.load(), 1);
}

TEST(CanvasWorker, AFailingStageKeepsThePictureOnShow) {
  // A worker without a device cannot draw: every stage fails and is contained.
  auto handle = spawn_canvas_worker([] { return std::shared_ptr<gpu::Device>(); }, {});
  ASSERT_NE(handle, nullptr);
  ::testing::internal::CaptureStderr();
  submit_canvas_request(*handle, red_request(1), 1);
  ASSERT_TRUE(wait_canvas_result(*handle, 20000ms));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, kCanvasStagePanic);
  EXPECT_EQ(take_canvas_result(*handle, 1).status, 1);
  EXPECT_FALSE(handle->shown.has_value());
  ASSERT_TRUE(handle->last_failed.has_value());
  EXPECT_EQ(handle->last_failed->scene_stamp, 1u);
  EXPECT_EQ(canvas_worker_report(*handle)["jobs"]["failed"], 1u);
}

TEST(CanvasWorker, InFlightListStaysBoundedAndFontsAreInterned) {
  auto handle = spawn_canvas_worker([] { return std::shared_ptr<gpu::Device>(); }, {});
  ASSERT_NE(handle, nullptr);
  ::testing::internal::CaptureStderr();
  for (std::uint64_t i = 0; i < 40; ++i) submit_canvas_request(*handle, red_request(i), i);
  EXPECT_LE(handle->in_flight.size(), 16u);
  EXPECT_TRUE(wait_canvas_result(*handle, 20000ms));
  static_cast<void>(::testing::internal::GetCapturedStderr());
  const std::vector<std::uint8_t> bytes{1, 2, 3};
  const auto first = intern_font_bytes(*handle, bytes);
  EXPECT_EQ(intern_font_bytes(*handle, bytes), first);
  EXPECT_NE(intern_font_bytes(*handle, std::vector<std::uint8_t>{1, 2}), first);
  FontCatalogue fonts(FontFamilies{});
  const auto snapshot = intern_font_snapshot(*handle, fonts);
  EXPECT_EQ(intern_font_snapshot(*handle, fonts).first, snapshot.first);
}

TEST(CanvasWorker, ViewKeysNameTheirFirstDifference) {
  CanvasViewKey a, b;
  EXPECT_EQ(view_key_difference(a, b), "none");
  b.full_quality = false;
  b.zoom = 2;
  EXPECT_EQ(view_key_difference(a, b), "view");
  b.scene_stamp = 3;
  EXPECT_EQ(view_key_difference(a, b), "scene");
}

}  // namespace
}  // namespace lt::app
