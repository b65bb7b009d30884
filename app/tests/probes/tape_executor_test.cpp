// The tape executor on hand-written tapes: control flow, slot errors and the mask and graph steps.
#include <gtest/gtest.h>

#include "lt/app/gpu/device.hpp"
#include "lt/app/probes/tape_executor.hpp"
#include "lt/app/render/read_back.hpp"
#include "lt/app/render/shape_outline.hpp"

namespace lt::app::probes {
namespace {

class TapeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto device = gpu::create_headless_device();
    if (!device) GTEST_SKIP() << "no GPU adapter";
    auto made = render::create_render_pipelines(device);
    ASSERT_TRUE(made) << made.error();
    renderer_ = std::move(*made);
    DemoItem square;
    square.name = "square";
    square.vertices = {100, 100, 200, 100, 100, 200, 200, 200};
    square.indices = {0, 1, 2, 2, 1, 3};
    square.colour = {1, 0, 0, 1};
    items_.push_back(square);
    DemoItem empty;
    empty.name = "empty";
    items_.push_back(empty);
  }
  Result<TapeRun> run(const std::vector<uint32_t>& tape, const std::vector<uint32_t>& pairs = {}, int32_t peak = 3) {
    return run_tape(*renderer_, items_, tape, pairs, peak);
  }
  std::array<float, 4> pixel(const TapeRun& r, uint32_t x, uint32_t y) {
    auto px = render::read_back_target(*renderer_, r.presented);
    const size_t i = (size_t{y} * kTapeWidth + x) * 4;
    return {(*px)[i], (*px)[i + 1], (*px)[i + 2], (*px)[i + 3]};
  }
  std::unique_ptr<render::Renderer> renderer_;
  std::vector<DemoItem> items_;
};

using W = std::vector<uint32_t>;
W op(uint32_t code, int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0, int32_t e = 0) {
  return {code, static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(c), static_cast<uint32_t>(d), static_cast<uint32_t>(e)};
}
W tape_of(std::initializer_list<W> ops) {
  W out;
  for (const W& o : ops) out.insert(out.end(), o.begin(), o.end());
  return out;
}

TEST_F(TapeTest, DrawsCountsAndPresents) {
  auto result = run(tape_of({op(1, 0, 0, 1), op(3, 0, 0), op(15, 1), op(16, 2), op(13), op(13), op(22), op(14, 0), op(0), op(16, 50)}));
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(result->drew, 1u);
  EXPECT_EQ(result->skipped, 2u);
  EXPECT_EQ(result->unsupported, (std::vector<uint32_t>{13, 22}));
  EXPECT_EQ(pixel(*result, 150, 150), (std::array<float, 4>{1, 0, 0, 1}));
  EXPECT_EQ(pixel(*result, 50, 50), (std::array<float, 4>{0, 0, 0, 0}));
}

TEST_F(TapeTest, FatalSlotErrors) {
  EXPECT_EQ(run(tape_of({op(3, 0, 0)})).error(), "draw into an empty slot");
  EXPECT_EQ(run(tape_of({op(1, 0), op(6, 0, 0, 0, 0)})).error(), "composite into an empty slot");
  EXPECT_EQ(run(tape_of({op(1, 0), op(6, 0, 1, 0, 0)})).error(), "composite from an empty slot");
  EXPECT_EQ(run(tape_of({op(1, 0), op(8, 0, 1, 0, 0)})).error(), "blend without a backdrop");
  EXPECT_EQ(run(tape_of({op(1, 0), op(9, 0, 1, 0)})).error(), "graph on an empty slot");
  EXPECT_EQ(run(tape_of({op(1, 0)})).error(), "the tape never presented a slot");
  EXPECT_EQ(run(tape_of({op(1, 0), op(14, 1)})).error(), "the tape never presented a slot");
  EXPECT_NE(run(tape_of({op(1, 9)})).error().find("out of range"), std::string::npos);
  EXPECT_NE(run(tape_of({op(1, 0), op(3, 0, 7)})).error().find("out of range"), std::string::npos);
}

TEST_F(TapeTest, JumpsFollowThePaintedFlagAndLoopsStopAtTheLimit) {
  // Drawing the empty item clears painted-last, so the conditional jump falls through to the present.
  auto result = run(tape_of({op(1, 0, 0, 1), op(3, 0, 1), op(4, 1), op(14, 0), op(0)}));
  ASSERT_TRUE(result) << result.error();
  // After a real draw the jump skips the present, so nothing is presented.
  EXPECT_EQ(run(tape_of({op(1, 0, 0, 1), op(3, 0, 0), op(4, 1), op(14, 0), op(0)})).error(), "the tape never presented a slot");
  auto looping = run(tape_of({op(1, 0), op(14, 0), op(5, -1)}));
  ASSERT_TRUE(looping);
  EXPECT_EQ(looping->executed, kTapeInstructionLimit);
}

TEST_F(TapeTest, MasksKeepPaintedMasksOnlyAndGraphsWithoutEffectsChangeNothing) {
  // Slot 1 holds the square, slot 2 an unpainted mask: the mask step leaves slot 0 untouched.
  const W skip_mask = tape_of({op(1, 0, 0, 1), op(1, 1, 0, 1), op(3, 1, 0), op(1, 2, 0, 1), op(3, 2, 1), op(10, 0, 1, 1, 0, 1),
                               op(9, 0, 1, 0), op(14, 0)});
  auto result = run(skip_mask, {2, 0});
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(pixel(*result, 150, 150), (std::array<float, 4>{0, 0, 0, 0}));
  // A painted inverted mask of the square cuts the square out of itself.
  const W cut = tape_of({op(1, 1, 0, 1), op(3, 1, 0), op(1, 2, 0, 1), op(3, 2, 0), op(1, 0, 0, 1), op(10, 0, 1, 1, 0, 1), op(14, 0)});
  result = run(cut, {2, 1});
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(pixel(*result, 150, 150), (std::array<float, 4>{0, 0, 0, 0}));
  EXPECT_EQ(run(tape_of({op(1, 1), op(3, 1, 0), op(1, 0), op(10, 0, 1, 1, 0, 1)}), {1, 0}).error(), "a dropped mask");
}

TEST(ShapeOutline, KindsSizesAndRefusals) {
  render::ShapeSource defaults;
  auto rect = render::shape_geometry_at(defaults, "rect", 1920, 1080);
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->width, 384);
  EXPECT_EQ(rect->height, 384);
  EXPECT_EQ(rect->path.size(), 13u);  // sharp corners: move, three lines, line, close
  render::ShapeSource star;
  star.param = [](std::string_view name) -> std::optional<double> {
    if (name == ".sides") return 2.9;
    if (name == ".innerRadius") return 0;
    return std::nullopt;
  };
  auto outline = render::shape_geometry_at(star, "star", 100, 100);
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->path.size(), 6u * 3 + 1);
  EXPECT_NEAR(outline->path[4], std::cos(3.14159265f / 3) * 10 * 0.01f, 1e-4);
  render::ShapeSource path;
  EXPECT_EQ(render::shape_geometry_at(path, "path", 100, 100).error(), "a path with no points stored");
  path.contours = [] { return std::optional(std::vector<render::PathContour>{{{{1, 1}}, false}}); };
  EXPECT_EQ(render::shape_geometry_at(path, "path", 100, 100).error(), "a path with fewer than two points");
  render::ShapeSource rounded;
  rounded.param = [](std::string_view name) -> std::optional<double> {
    if (name == ".width") return 0.2;
    if (name == ".height") return 200.0 / 1920;
    if (name == ".cornerRadius") return 2;
    return std::nullopt;
  };
  auto r = render::shape_geometry_at(rounded, "rect", 1920, 1080);
  ASSERT_TRUE(r);
  EXPECT_FLOAT_EQ(r->path[1], -192 + 100);  // the first point sits one radius (100) in from the left
}

}  // namespace
}  // namespace lt::app::probes
