#include "gradients/plan_gradients.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "plan/plan_colour.hpp"
#include "plan_test_support.hpp"

namespace lt::ae {
namespace {

using test::json;
using test::num;

const ShapeBox kBox{-100, -50, 200, 100};

Json gradient(std::string_view stops, std::string_view extra = "") {
  return json(std::string(R"({"start":[0,0],"end":[1,0.5],"stops":)") + std::string(stops) + std::string(extra) + "}");
}

TEST(PlanGradients, TwoColourAndBandForms) {
  ColourManagedScope linear(true);
  Json report = Json::array();
  const Json near = *build_plan_gradient(
      report, "g", gradient(R"([{"p":1,"color":[0.5,0,0]},{"p":0,"color":[0.51,0,0],"a":0.5}])"), kBox);
  EXPECT_EQ(compact_json_text(member_names(near)),
            R"(["box","radial","start","end","start_color","end_color","alpha"])");
  EXPECT_DOUBLE_EQ(num(near["start_color"][0]), 0.51);
  EXPECT_EQ(compact_json_text(near["start"]), "[-100.0,-50.0]");
  EXPECT_EQ(compact_json_text(near["end"]), "[100.0,0.0]");
  EXPECT_EQ(compact_json_text(near["alpha"]), "[0.5,1.0]");
  EXPECT_EQ(compact_json_text(report),
            R"j(["g: gradient transparency as a luma track matte (first and last stop alpha)"])j");

  report = Json::array();
  const Json banded =
      *build_plan_gradient(report, "g", gradient(R"([{"p":0,"color":[0,0,0]},{"p":1,"color":[1,1,1]}])"), kBox);
  EXPECT_EQ(banded["stops"].size(), 9u);
  EXPECT_TRUE(banded["alpha"].is_null());
  EXPECT_NE(report[0].get<std::string>().find("gradient has 2 stops: built as 8 band layers"), std::string::npos);

  const Json same_p =
      *build_plan_gradient(report, "g", gradient(R"([{"p":0.5,"color":[0,0,0]},{"p":0.5,"color":[1,1,1]}])"), kBox);
  EXPECT_FALSE(same_p.contains("stops"));
  const Json middle = *build_plan_gradient(
      report, "g", gradient(R"([{"p":0,"color":[0,0,0]},{"p":0.5,"color":[0,0,0],"a":0.2},{"p":1,"color":[0,0,0]}])"),
      kBox);
  EXPECT_EQ(middle["alpha"], true);

  report = Json::array();
  EXPECT_FALSE(build_plan_gradient(
      report, "g",
      json(R"({"end":[1,1],"stops":[{"p":0,"color":[0,0,0]},{"p":1,"color":[1,1,1]}],"endpoint_keyframes":{}})"),
      kBox));
  EXPECT_EQ(report.size(), 2u);  // the notes before the failure stay
  EXPECT_FALSE(build_plan_gradient(report, "g", gradient("[]"), kBox));
}

TEST(PlanGradients, RadialBandsReachAndClampNote) {
  ColourManagedScope linear(true);
  Json report = Json::array();
  const Json radial = *build_plan_gradient(
      report, "g",
      json(
          R"({"mode":"radial","start":[0.5,0.5],"end":[1,0.5],"stops":[{"p":0.5,"color":[0.2,0,0]},{"p":0.6,"color":[0.9,0,0]}]})"),
      kBox);
  EXPECT_EQ(num(radial["stops"][0]["p"]), 0.0);
  EXPECT_EQ(num(radial["reach"]), std::ceil(std::sqrt(0.5) * 200));
  int clamp_notes = 0;
  for (const Json& note : report) clamp_notes += note.get<std::string>().find("clamped") != std::string::npos;
  EXPECT_EQ(clamp_notes, 1);
  EXPECT_EQ(radial_reach({-100, -50}, kBox, nullptr), std::ceil(std::sqrt(2.0) * 200));
}

TEST(PlanGradients, EndpointTablesPerFrameWithinTheLife) {
  const Json g = json(R"({"endpoint_keyframes":{"startX":[{"frame":10,"value":0},{"frame":20,"value":1}],"endY":[]}})");
  const Json tables = *sample_gradient_endpoints(g, kBox, {0, 0}, {1, 0}, false);
  EXPECT_EQ(num(tables["from"]), 10.0);
  EXPECT_EQ(tables["start"].size(), 11u);
  const Json fractional = json(R"({"endpoint_keyframes":{"endX":[{"frame":2.5,"value":0},{"frame":7.2,"value":1}]}})");
  EXPECT_EQ((*sample_gradient_endpoints(fractional, kBox, {0, 0}, {1, 0}, true))["rn"].size(), 7u);
  Json report = Json::array();
  const Json object = json(R"({"id":"g","duration_frames":15})");
  const Json far = json(R"({"endpoint_keyframes":{"startX":[{"frame":10,"value":0},{"frame":1e12,"value":1}]}})");
  EXPECT_EQ(
      (*sample_gradient_endpoints(far, kBox, {0, 0}, {1, 0}, false, {&object, &report, "gradient end points"}))["rn"]
          .size(),
      6u);
  EXPECT_EQ(report.size(), 1u);
  EXPECT_FALSE(sample_gradient_endpoints(json(R"({"endpoint_keyframes":{"startX":[{"value":1}]}})"), kBox, {0, 0},
                                         {1, 0}, false));
  EXPECT_EQ(collect_frame_values({nullptr, &g["endpoint_keyframes"]["endY"], &g["endpoint_keyframes"]["startX"]}),
            (std::vector<double>{10, 20}));
}

TEST(PlanGradients, StopsAndSelections) {
  ColourManagedScope linear(true);
  EXPECT_EQ(compact_json_text(*collect_plan_stops(json(R"([{"p":0.25,"color":[1,0,0]},{"color":[0,1,0],"a":0.5}])"))),
            R"([{"p":0.25,"color":[1.0,0.0,0.0],"a":1.0},{"p":0.0,"color":[0.0,1.0,0.0],"a":0.5}])");
  EXPECT_FALSE(collect_plan_stops(json(R"([{"color":[1,0,0]},{"color":"red"}])")).has_value());
  EXPECT_EQ(enabled_entries(json(R"([{"on":false},{},{"on":true},{"on":0}])")).size(), 3u);
  const Json groups = json(
      R"([{"animators":[{"match":"ADBE Text Opacity"},{"match":"ADBE Text Position 3D"},{"match":"ADBE Text Scale 3D"},{"match":"ADBE Text Opacity "}]}])");
  EXPECT_EQ(stagger_animator_matches(&groups), (std::vector<std::string>{"ADBE Text Scale 3D", "ADBE Text Opacity "}));
}

}  // namespace
}  // namespace lt::ae
