#include "lt/engine/transitions/transition_timing.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace lt::engine {
namespace {

TransitionSpec spec_of(std::string_view text) { return read_transition(parse_json(text).value()).value(); }

TEST(TransitionTiming, WindowsAroundACut) {
  EXPECT_EQ(transition_span(30, 15, TransitionAlign::Center), (TransitionWindow{22.5, 37.5}));
  EXPECT_EQ(transition_span(30, 15, TransitionAlign::Start), (TransitionWindow{30, 45}));
  EXPECT_EQ(transition_span(30, 15, TransitionAlign::End), (TransitionWindow{15, 30}));
}

TEST(TransitionTiming, EasesAndProgress) {
  EXPECT_NEAR(transition_ease_at("linear", 0.25), 0.25, 1e-12);
  EXPECT_NEAR(transition_ease_at("easy", 0.5), 0.5, 1e-12);
  EXPECT_NEAR(transition_ease_at("ease-in", 0.5), 0.25, 1e-12);
  EXPECT_EQ(transition_ease_at("hold", 0.999), 0.0);
  EXPECT_EQ(transition_ease_at("hold", 1.0), 1.0);
  EXPECT_NEAR(transition_ease_at("Linear", 0.3), 0.3, 1e-12);
  EXPECT_EQ(transition_ease_handles("ease"), transition_ease_handles("linear"));
  EXPECT_EQ(transition_ease_handles("hold"), (EaseHandles{0, 0, 0, 0}));
  double lowest = 1.0;
  double highest = 0.0;
  for (int i = 0; i <= 1000; ++i) {
    lowest = std::min(lowest, transition_ease_at("back-in", i / 1000.0));
    highest = std::max(highest, transition_ease_at("back-out", i / 1000.0));
  }
  EXPECT_NEAR(lowest, -0.098, 0.002);
  EXPECT_NEAR(highest, 1.098, 0.002);

  const TransitionSpec linear = spec_of(R"({"type": "wipe", "frames": 10, "ease": "linear"})");
  EXPECT_NEAR(transition_progress(-5, 0, linear), 0.0, 1e-15);
  EXPECT_NEAR(transition_progress(5, 0, linear), 0.5, 1e-12);
  EXPECT_NEAR(transition_progress(50, 0, linear), 1.0, 1e-15);
  EXPECT_EQ(transition_progress(-5, 0, spec_of(R"({"type": "wipe", "ease": "hold"})")), 0.0);
}

TEST(TransitionTiming, LooksReadParametersWithTheirDefaults) {
  const auto wipe = transition_look(spec_of(R"({"type": "wipe", "params": {"angle": 90}})"), 0.5).value();
  EXPECT_EQ(wipe.kind, 1u);
  EXPECT_NEAR(wipe.direction_x, 0.0f, 1e-7f);
  EXPECT_EQ(wipe.direction_y, 1.0f);
  EXPECT_NE(wipe.direction_x, 0.0f);

  const auto up = transition_look(spec_of(R"({"type": "push", "params": {"dir": "up"}})"), 2.0).value();
  EXPECT_EQ(up.direction_x, 0.0f);
  EXPECT_EQ(up.direction_y, -1.0f);
  EXPECT_EQ(up.progress, 1.0f);
  const auto left = transition_look(spec_of(R"({"type": "push"})"), 0).value();
  EXPECT_EQ(left.direction_x, -1.0f);
  EXPECT_EQ(left.centre_x, 0.0f);

  const auto iris = transition_look(spec_of(R"({"type": "iris"})"), 0).value();
  EXPECT_EQ(iris.centre_x, 0.5f);
  EXPECT_EQ(iris.softness, 0.1f);
  EXPECT_FALSE(iris.box);
  const auto zoom = transition_look(spec_of(R"({"type": "zoom"})"), 0).value();
  EXPECT_EQ(zoom.amount, 0.4f);
  EXPECT_EQ(zoom.blur, 0.3f);
  EXPECT_TRUE(zoom.inward);
  EXPECT_EQ(transition_look(spec_of(R"({"type": "zoom", "params": {"amount": 2, "dir": "out"}})"), 0)->amount, 0.9f);
  EXPECT_TRUE(transition_look(spec_of(R"({"type": "slide"})"), 0)->over);
  EXPECT_FALSE(transition_look(spec_of(R"({"type": "morph"})"), 0));
}

TEST(TransitionTiming, SampleFrameHoldsBeyondLeadAndTail) {
  struct Case {
    double frame, expected;
  };
  for (const Case& c : {Case{5, 7}, {8, 8}, {15, 15}, {20, 20}, {25, 21}}) {
    EXPECT_EQ(transition_sample_frame(c.frame, 10, 20, 3, 2), c.expected) << c.frame;
  }
  EXPECT_EQ(transition_sample_frame(5, 10, 20, -3, 2), 10);
  EXPECT_EQ(transition_sample_frame(25, 10, 20, 3, NAN), 19);
}

TEST(TransitionTiming, MixingNumbersAndLists) {
  const auto mix = [](std::string_view a, std::string_view b, double t) {
    return mix_param_values(parse_json(a).value(), parse_json(b).value(), t);
  };
  EXPECT_EQ(compact_json_text(*mix("2", "6", 0.25)), "3.0");
  EXPECT_EQ(compact_json_text(*mix("[0, 10]", "[10, 20]", 0.5)), "[5.0,15.0]");
  EXPECT_FALSE(mix(R"([0, "a"])", R"([1, "b"])", 0.5));
  EXPECT_FALSE(mix("[]", "[]", 0.5));
  EXPECT_FALSE(mix(R"("x")", R"("y")", 0.5));
  EXPECT_FALSE(mix("[1]", "[1, 2]", 0.5));
  EXPECT_FALSE(mix("1", "[1]", 0.5));
  EXPECT_FALSE(mix("-1.7e308", "1.7e308", 2.0));
}

TEST(TransitionTiming, ResamplingSpacesPointsEvenly) {
  using P = PolylinePoint;
  EXPECT_EQ(resample_polyline({{0, 0}, {10, 0}}, 3, false), (std::vector<P>{{0, 0}, {5, 0}, {10, 0}}));
  const std::vector<P> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_EQ(resample_polyline(square, 4, true), square);
  EXPECT_EQ(resample_polyline({{1, 2}}, 3, false), (std::vector<P>{{1, 2}, {1, 2}, {1, 2}}));
  EXPECT_TRUE(resample_polyline(square, 0, true).empty());
  EXPECT_TRUE(resample_polyline({}, 4, true).empty());
  EXPECT_EQ(resample_polyline({{0, 0}, {0, 0}, {4, 0}}, 3, false), (std::vector<P>{{0, 0}, {2, 0}, {4, 0}}));
  EXPECT_EQ(resample_polyline({{0, 0}, {4, 0}}, 1, false), (std::vector<P>{{0, 0}}));
}

}  // namespace
}  // namespace lt::engine
