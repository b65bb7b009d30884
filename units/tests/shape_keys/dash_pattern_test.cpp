#include <gtest/gtest.h>

#include "lt/units/shape_keys/shape_key_names.hpp"
#include "lt/units/shape_keys/shape_key_setter.hpp"
#include "lt/units/shape_keys/stroke_values.hpp"

namespace lt::units {
namespace {

constexpr double W = 1920;

TEST(DashPattern, FormsThatGiveOneDashAndOneGap) {
  const DashPattern eight_four{"dashed", 8, 4};
  for (const Json& value : {Json("8 4"), Json::array({8, 4}), Json("8,4"), Json("8, 4"), Json(" 8px 4px ")}) {
    EXPECT_EQ(parse_dash_pattern(value, W), eight_four) << compact_json_text(value);
  }
  EXPECT_EQ(parse_dash_pattern("8", W), (DashPattern{"dashed", 8, 8}));
  EXPECT_EQ(parse_dash_pattern(8, W), (DashPattern{"dashed", 8, 8}));
  EXPECT_EQ(parse_dash_pattern("dotted", W), (DashPattern{"dotted", 0, 0.012 * W}));
  EXPECT_EQ(parse_dash_pattern("0 6", W), (DashPattern{"dotted", 0, 6}));
  for (const char* solid : {"None", "SOLID", "8 0"}) EXPECT_EQ(parse_dash_pattern(solid, W), DashPattern{}) << solid;
  EXPECT_EQ(parse_dash_pattern("50% 1%", W), (DashPattern{"dashed", 960, 19.2}));
}

TEST(DashPattern, Refusals) {
  const auto refusal = [](const Json& value) { return parse_dash_pattern(value, W).error(); };
  for (const Json& value : {Json("8 4 2"), Json("")}) {
    EXPECT_EQ(refusal(value).code, "unsupported");
    EXPECT_EQ(refusal(value).why,
              "strokeDasharray takes one dash and one gap; a longer SVG pattern cannot be drawn (the model repeats one "
              "dash and one gap)");
  }
  EXPECT_EQ(refusal("-8 4").why, "strokeDasharray: -8 4 is outside 0..inf");
  EXPECT_EQ(refusal("1 4").why, "strokeDasharray dash: 1px is outside 1.92px..960px");
  EXPECT_EQ(refusal("8 1000").why, "strokeDasharray gap: 1000px is outside 1.92px..960px");
  EXPECT_EQ(refusal("8em 4").code, "bad-unit");
  EXPECT_EQ(refusal("nan 4").code, "bad-number");
  EXPECT_EQ(refusal("inf 4").code, "bad-number");
  const DesignRefusal other = refusal(true);
  EXPECT_EQ(other.why, R"(strokeDasharray: expected "none", "dotted", "8 4" or [8, 4], got true)");
  EXPECT_EQ(compact_json_text(other.valid), R"({"forms":["none","dotted","8","8 4","[8, 4]"]})");
  EXPECT_EQ(other.example, "8 4");
}

TEST(DashPattern, EffectiveReport) {
  EXPECT_EQ(compact_json_text(*dash_effective("dashed", 8, 4, 100.0)),
            R"({"dash":8.333,"gap":4.167,"count":8,"outlinePx":100.0,"exact":false,"nearestExact":"8.333 4.167",)"
            R"("note":"the model draws a whole number of dashes around the outline, so the dash and gap are rounded to fit"})");
  EXPECT_EQ(compact_json_text(*dash_effective("dashed", 8, 4, 120.0)),
            R"({"dash":8.0,"gap":4.0,"count":10,"outlinePx":120.0,"exact":true})");
  EXPECT_EQ((*dash_effective("dashed", 8, 4, 1.0))["count"], 1);
  EXPECT_EQ((*dash_effective("dashed", 0.5, 0.5, 1e6))["count"], 512);
  const Json dotted = *dash_effective("dotted", 0, 10, 95.0);
  EXPECT_EQ(dotted["count"], 10);
  EXPECT_EQ(dotted["dash"], 0.0);
  EXPECT_EQ(dotted["gap"], 9.5);
  EXPECT_EQ(dotted["nearestExact"], "0 9.5");
  EXPECT_FALSE(dash_effective("dashed", 8, 4, std::nullopt));
  EXPECT_FALSE(dash_effective("dashed", 8, 4, 0.0));
}

TEST(DashPattern, SetterWritesInOrder) {
  ShapeDesignValues values = default_shape_design_values();
  values.kind = "rectangle";
  const auto dashed = set_shape_key(*shape_key_kind("strokeDasharray"), "8 4", values);
  ASSERT_TRUE(dashed);
  EXPECT_EQ(dashed->writes, (std::vector<DesignWrite>{design_write("shape.stroke.line", "dashed"),
                                                      design_write("shape.stroke.dashLength", 8 / W),
                                                      design_write("shape.stroke.dashGap", 4 / W)}));
  EXPECT_FALSE(dashed->reply.contains("dashEffective"));
  const auto dotted = set_shape_key(7, "dotted", values);
  EXPECT_EQ(dotted->writes, (std::vector<DesignWrite>{design_write("shape.stroke.line", "dotted"),
                                                      design_write("shape.stroke.dashGap", 0.012)}));
  EXPECT_EQ(set_shape_key(7, "none", values)->writes,
            std::vector<DesignWrite>{design_write("shape.stroke.line", "solid")});
  values.outline_length = 120;
  EXPECT_EQ(set_shape_key(7, "8 4", values)->reply["dashEffective"]["count"], 10);
}

}  // namespace
}  // namespace lt::units
