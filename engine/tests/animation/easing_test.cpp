#include "lt/engine/animation/easing.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace lt::engine {
namespace {

TEST(EaseCurve, NamedCurvesAndTheirShape) {
  EXPECT_EQ(named_ease_curve("Ease out"), (EaseCurve{kOneThird, kTwoThirds, kTwoThirds, 1.0}));
  EXPECT_EQ(named_ease_curve("linear"), kLinearEase);  // names are case-sensitive
  EXPECT_EQ(named_ease_curve("Hold"), kLinearEase);
  for (double x : {0.1, 0.25, 0.5, 0.9}) {
    EXPECT_NEAR(eval_cubic_bezier(x, kLinearEase), x, 1e-6) << x;
  }
  EXPECT_NEAR(eval_cubic_bezier(0.5, named_ease_curve("S-curve")), 0.5, 1e-9);
  EXPECT_LT(eval_cubic_bezier(0.3, named_ease_curve("Ease in")), 0.3);
  EXPECT_GT(eval_cubic_bezier(0.3, named_ease_curve("Ease out")), 0.3);
}

TEST(EaseCurve, ProgressIsClampedAtTheEnds) {
  EaseCurve overshoot{0.5, -0.5, 0.5, 1.5};
  EXPECT_EQ(eval_cubic_bezier(-1.0, overshoot), 0.0);
  EXPECT_EQ(eval_cubic_bezier(2.0, overshoot), 1.0);
  EXPECT_EQ(eval_cubic_bezier(std::numeric_limits<double>::quiet_NaN(), overshoot), 0.0);
  EXPECT_LT(eval_cubic_bezier(0.1, overshoot), 0.0);
  EXPECT_GT(eval_cubic_bezier(0.9, overshoot), 1.0);
}

TEST(EaseCurve, HandlesOutsideTheUnitSquareStillEnd) {
  // x handles outside [0, 1] make x(t) non-monotone; the solver must still return a finite value.
  for (const EaseCurve& curve : {EaseCurve{1.8, 0.2, -0.9, 0.8}, EaseCurve{-2.0, 0.0, 3.0, 1.0}}) {
    for (double x = 0.05; x < 1.0; x += 0.1) {
      EXPECT_TRUE(std::isfinite(eval_cubic_bezier(x, curve)));
    }
  }
}

TEST(EaseCurve, ReadCustomEase) {
  struct Case {
    const char* key;
    EaseCurve expected;
  };
  const Case cases[] = {
      {R"({"easing":"Ease in","customEase":[0.1,0.2,0.3,0.4]})", {0.1, 0.2, 0.3, 0.4}},
      {R"({"easing":"Hold","customEase":[0.1,0.2,0.3,0.4]})", {0.1, 0.2, 0.3, 0.4}},
      {R"({"easing":"Ease in","customEase":[0.1,0.2,0.3]})", named_ease_curve("Ease in")},
      {R"({"easing":"S-curve","customEase":[0.1,"x",0.3,0.4]})", named_ease_curve("S-curve")},
      {R"({"easing":"Hold"})", kLinearEase},
      {R"({"easing":5})", kLinearEase},
      {R"({})", kLinearEase},
      {R"([1,2])", kLinearEase},
      {R"({"customEase":[1,-2,3,4]})", {1.0, -2.0, 3.0, 4.0}},  // unclamped, integers read as floats
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read_custom_ease(Json::parse(c.key)), c.expected) << c.key;
  }
}

}  // namespace
}  // namespace lt::engine
