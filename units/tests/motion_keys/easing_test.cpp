#include "lt/units/motion_keys/easing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace lt::units {
namespace {

ParsedEasing parsed(const Json& value) {
  auto result = parse_easing(value, "ease");
  EXPECT_TRUE(result.has_value()) << compact_json_text(value) << ": " << (result ? "" : result.error().why);
  return result.value_or(ParsedEasing{});
}

std::string refusal(const Json& value) {
  const auto result = parse_easing(value, "ease");
  EXPECT_FALSE(result.has_value()) << compact_json_text(value);
  return result ? "" : result.error().why;
}

TEST(EasingParser, CanonicalTextAndVariants) {
  struct Case {
    Json value;
    const char* css;
    std::size_t variant;
    bool model_named;
  } cases[] = {
      {"ease-in", "ease-in", 1, false},
      {"EASE-IN", "ease-in", 1, false},
      {"Ease-In", "ease-in", 1, false},
      {"Ease in", "cubic-bezier(0.333333, 0, 0.666667, 0.333333)", 5, true},
      {"SOFT-IN", "cubic-bezier(0.333333, 0, 0.666667, 0.333333)", 5, true},
      {" S-curve ", "cubic-bezier(0.333333, 0, 0.666667, 1)", 5, true},
      {"Hold", "hold", 3, true},
      {"hold", "hold", 3, false},
      {"HOLD", "hold", 3, false},
      {"step-end", "hold", 3, false},
      {"Linear", "linear", 0, false},
      {"step-start", "steps(1, jump-start)", 2, false},
      {"steps(1)", "hold", 3, false},
      {"steps(1, end)", "hold", 3, false},
      {"steps(1, start)", "steps(1, jump-start)", 2, false},
      {"steps(2, jump-none)", "steps(2, jump-none)", 2, false},
      {"steps(4.0)", "steps(4, jump-end)", 2, false},
      {"steps(+4)", "steps(4, jump-end)", 2, false},
      {"steps(3, START)", "steps(3, jump-start)", 2, false},
      {"steps (4)", "steps(4, jump-end)", 2, false},
      {"cubic-bezier(0.25, 0.1, 0.25, 1)", "ease", 1, false},
      {"cubic-bezier(0.3, 0.3, 0.7, 0.7)", "linear", 0, false},
      {Json::array({0.4, 0, 0.2, 1}), "cubic-bezier(0.4, 0, 0.2, 1)", 1, false},
      {"spring(170, 26, 1)", "spring(170, 26, 1)", 4, false},
      {"spring-default", "spring-default", 4, false},
      {"spring(0.5, 0.2)", "spring(157.91367, 20.106193, 1)", 4, false},
  };
  for (const auto& c : cases) {
    const auto result = parsed(c.value);
    EXPECT_EQ(result.css, c.css) << compact_json_text(c.value);
    EXPECT_EQ(result.easing.index(), c.variant) << compact_json_text(c.value);
    EXPECT_EQ(result.model_named, c.model_named) << compact_json_text(c.value);
  }
  const auto spring = std::get<SpringEasing>(parsed("spring-default").easing);
  EXPECT_EQ(spring.stiffness, 170);
}

TEST(EasingParser, Refusals) {
  struct Case {
    Json value;
    const char* why;
  } cases[] = {
      {"easeIn", "ease: not a known easing; CSS names are lowercase with hyphens (\"easeIn\")"},
      {"foo", "ease: not a known easing (it would have played as linear) (\"foo\")"},
      {"  ", "ease: not a known easing (it would have played as linear) (\"\")"},
      {"Step-End", "ease: not a known easing (it would have played as linear) (\"Step-End\")"},
      {"steps(1, jump-none)", "ease: steps(n, jump-none) needs n of 2 or more (\"steps(1, jump-none)\")"},
      {"steps(4, start, end)", "ease: steps takes a count and one jump term (\"steps(4, start, end)\")"},
      {"steps(4,)", "ease: \"\" is not a jump term: jump-start, jump-end, jump-none or jump-both (\"steps(4,)\")"},
      {"steps(4, MIDDLE)",
       "ease: \"middle\" is not a jump term: jump-start, jump-end, jump-none or jump-both (\"steps(4, MIDDLE)\")"},
      {"steps(0)", "ease: steps takes a whole number of steps, 1 to 240 (\"steps(0)\")"},
      {"steps(2.5)", "ease: steps takes a whole number of steps, 1 to 240 (\"steps(2.5)\")"},
      {"steps()", "ease: steps takes a whole number of steps, 1 to 240 (\"steps()\")"},
      {"cubic-bezier(1.2, 0, 0.5, 1)",
       "ease: x1 and x2 are fractions of the time between two keys, 0 to 1 (CSS enforces this too) "
       "(\"cubic-bezier(1.2, 0, 0.5, 1)\")"},
      {"cubic-bezier(0.5, 3, 0.5, 1)",
       "ease: y1 and y2 may overshoot, but only to -1.5 .. 2.5 (\"cubic-bezier(0.5, 3, 0.5, 1)\")"},
      {"cubic-bezier(0.1, 0.2, 0.3)",
       "ease: cubic-bezier takes four numbers: x1, y1, x2, y2 (\"cubic-bezier(0.1, 0.2, 0.3)\")"},
      {"cubic-bezier(0.1, a, 0.3, 1)", "ease: \"a\" is not a number (\"cubic-bezier(0.1, a, 0.3, 1)\")"},
      {Json::array({0.4, "0", 0.2, 1}),
       "ease: a list of numbers is the four numbers of a cubic-bezier (\"[0.4,\\\"0\\\",0.2,1]\")"},
      {0.5, "ease: an easing is text such as \"ease-out\", or four numbers (\"0.5\")"},
      {"spring(1)", "ease: spring takes (stiffness, damping, mass) or (duration, bounce) (\"spring(1)\")"},
      {"spring(0.5, -1)",
       "ease: spring(duration, bounce) needs a duration in seconds above 0 and a bounce above -1, up to 1 "
       "(\"spring(0.5, -1)\")"},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal(c.value), c.why) << compact_json_text(c.value);
  for (const char* bad :
       {"spring(0, 10, 1)", "spring(100, -1, 1)", "spring(100, 10, 0)", "spring(0.5, 1.5)", "spring(0, 0.2)"}) {
    refusal(bad);
  }
  const auto full = parse_easing("foo", "ease").error();
  EXPECT_EQ(full.code, "bad-ease");
  EXPECT_EQ(compact_json_text(full.valid["handles"]), R"({"x":[0,1],"y":[-1.5,2.5]})");
  EXPECT_EQ(full.valid["forms"].size(), 18u);
}

TEST(EasingValues, ProgressAndTime) {
  EXPECT_EQ(*easing_value_at(LinearEasing{}, -0.5), 0);
  EXPECT_EQ(*easing_value_at(LinearEasing{}, 1.5), 1);
  const StepsEasing end{4, JumpTerm::End};
  EXPECT_EQ(*easing_value_at(end, 0.2), 0);
  EXPECT_EQ(*easing_value_at(end, 0.25), 0.25);
  EXPECT_EQ(*easing_value_at(end, 0.99), 0.75);
  EXPECT_EQ(*easing_value_at(end, 1), 1);
  EXPECT_EQ(*easing_value_at(StepsEasing{4, JumpTerm::Start}, 0), 0.25);
  EXPECT_EQ(*easing_value_at(StepsEasing{3, JumpTerm::None}, 0.6), 0.5);
  EXPECT_EQ(*easing_value_at(StepsEasing{3, JumpTerm::Both}, 0.9), 0.75);
  EXPECT_EQ(*easing_value_at(HoldEasing{}, 0.999), 0);
  EXPECT_NEAR(solve_cubic_bezier(0.42, 0, 0.58, 1, 0.5), 0.5, 1e-9);
  EXPECT_NEAR(solve_cubic_bezier(0, 0, 1, 1, 0.3), 0.3, 1e-6);
  EXPECT_EQ(solve_cubic_bezier(0.42, 0, 0.58, 1, -1), 0);
  const SpringEasing spring{170, 26, 1};
  EXPECT_FALSE(easing_value_at(spring, 0.5));
  EXPECT_EQ(easing_value_at_time(spring, 2, 2), 1);
  EXPECT_EQ(easing_value_at_time(spring, 0, 2), 0);
  EXPECT_EQ(easing_value_at_time(HoldEasing{}, 0, 0), 1);
  EXPECT_NEAR(spring_response(100, 20, 1, 0.1), 1 - 2 * std::exp(-1.0), 1e-12);  // critically damped
  EXPECT_GT(spring_response(180, 12, 1, 0.2), 1);                                // wobbly overshoots
  EXPECT_LT(spring_response(100, 40, 1, 0.1), 1);                                // overdamped
  EXPECT_LT(spring_settle_time(170, 26, 1, 0.001), 1.0);
}

TEST(EasingText, StoredEasingsWrittenBack) {
  const auto ease_out = easing_to_css("Ease out", std::nullopt);
  EXPECT_EQ(ease_out.css, "cubic-bezier(0.333333, 0.666667, 0.666667, 1)");
  EXPECT_EQ(ease_out.model_name, "Ease out");
  EXPECT_EQ(easing_label("Ease out", std::nullopt), ".33,.67,.67,1");
  EXPECT_EQ(easing_label("", BezierHandles{0.4, -0.5, 0.2, 1}), ".4,-0.5,.2,1");
  for (const char* linear : {"Linear", "", "Bouncy"}) EXPECT_EQ(easing_to_css(linear, std::nullopt).css, "linear");
  EXPECT_EQ(easing_to_css("Hold", BezierHandles{0.42, 0, 0.58, 1}).css, "ease-in-out");
  EXPECT_EQ(easing_to_css("", BezierHandles{0.2, 0.2, 0.8, 0.8}).css, "linear");
  EXPECT_EQ(easing_label("", BezierHandles{0.25, 0.1, 0.25, 1}), "ease");
  EXPECT_EQ(soft_alias_of("S-curve"), "soft-in-out");
  EXPECT_FALSE(soft_alias_of("ease in"));
}

std::vector<std::pair<double, double>> frames_and_values(const EasingBake& bake) {
  std::vector<std::pair<double, double>> keys;
  for (const auto& key : bake.keys) keys.emplace_back(key.frame, key.value);
  return keys;
}

TEST(EasingBake, StepsPlans) {
  const auto end = bake_easing(StepsEasing{4, JumpTerm::End}, 0, 40, 30).value();
  EXPECT_EQ(frames_and_values(end), (std::vector<std::pair<double, double>>{{10, 0.25}, {20, 0.5}, {30, 0.75}}));
  EXPECT_EQ(end.opening_easing, "Hold");
  EXPECT_EQ(end.notes, std::vector<std::string>{"steps baked into 3 hold key(s) and the end key"});
  const auto start = bake_easing(StepsEasing{4, JumpTerm::Start}, 0, 40, 30).value();
  EXPECT_EQ(start.keys.front().frame, 1);
  EXPECT_EQ(start.opening_easing, "Linear");
  EXPECT_EQ(bake_easing(StepsEasing{3, JumpTerm::None}, 0, 40, 30).value().opening_easing, "Hold");
  const auto crowded = bake_easing(StepsEasing{10, JumpTerm::End}, 0, 4, 30).value();
  EXPECT_EQ(frames_and_values(crowded), (std::vector<std::pair<double, double>>{{1, 0.3}, {2, 0.6}, {3, 0.8}}));
  EXPECT_EQ(crowded.notes.size(), 7u);
  EXPECT_EQ(crowded.notes[5], "a step edge did not fit before the end key and was folded into it");
}

TEST(EasingBake, SpringsOneKeyPerFrameAndBounded) {
  const auto spring = bake_easing(SpringEasing{170, 26, 1}, 0, 30, 30).value();
  EXPECT_EQ(spring.keys.size(), 29u);
  EXPECT_EQ(spring.opening_easing, "Linear");
  EXPECT_EQ(spring.notes[0].rfind("spring baked into 29 linear key(s), one per frame; settles in ", 0), 0u);
  const auto short_segment = bake_easing(SpringEasing{180, 12, 1}, 0, 1, 30).value();
  EXPECT_TRUE(short_segment.keys.empty());
  EXPECT_NE(short_segment.notes[0].find("snaps there"), std::string::npos);
  EXPECT_FALSE(bake_easing(SpringEasing{170, 26, 1}, 0, 1e12, 30));
  EXPECT_EQ(bake_easing(CubicBezierEasing{{0.1, 0.2, 0.3, 0.4}}, 0, 10, 30).value().opening_easing, "Custom");
}

TEST(EasingBake, SpringFramesStayWholeNumbers) {
  constexpr double kWhole = 9007199254740992.0;  // 2^53
  struct Case {
    double a;
    double b;
    std::optional<std::size_t> keys;  // none: refused
  };
  const Case cases[] = {
      {kWhole - 10, kWhole, 9},
      {-kWhole, -kWhole + 4, 3},
      {0.1, 3.1, 2},
      {0.5, 10, 9},
      // Beyond 2^53 adding 1 to a frame leaves it where it was.
      {kWhole, kWhole + 4, std::nullopt},
      {kWhole * 2, kWhole * 2 + 8, std::nullopt},
      {-kWhole * 4, -kWhole * 4 + 16, std::nullopt},
      {0, std::numeric_limits<double>::infinity(), std::nullopt},
      {std::nan(""), 10, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto bake = bake_easing(SpringEasing{170, 26, 1}, c.a, c.b, 30);
    ASSERT_EQ(bake.has_value(), c.keys.has_value()) << c.a << " .. " << c.b;
    if (!bake) {
      EXPECT_EQ(bake.error().code, "bad-ease");
      continue;
    }
    EXPECT_EQ(bake->keys.size(), *c.keys) << c.a << " .. " << c.b;
    for (std::size_t k = 0; k < bake->keys.size(); ++k) EXPECT_EQ(bake->keys[k].frame, c.a + double(k + 1));
  }
  const auto refused = bake_easing(SpringEasing{170, 26, 1}, kWhole * 2, kWhole * 2 + 8, 30);
  EXPECT_EQ(refused.error().why,
            "spring: a key at frame 18014398509481984 is beyond the whole frames a spring can bake (up to "
            "9007199254740992)");
}

}  // namespace
}  // namespace lt::units
