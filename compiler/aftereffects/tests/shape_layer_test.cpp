#include "shapes/shape_layer.hpp"

#include <gtest/gtest.h>

#include "plan/plan_colour.hpp"
#include "plan_test_support.hpp"

namespace lt::ae {
namespace {

using test::json;
using test::num;

const PlanFrame kFrame{1920, 1080, 30};

Json shape_of(std::string_view object, Json* report_out = nullptr) {
  Json report = Json::array();
  const auto record = build_shape_layer(kFrame, report, "s", json(object), 0);
  if (report_out != nullptr) *report_out = report;
  return record.value_or(Json("none"));
}

TEST(ShapeLayer, RectanglesCornersAndSizes) {
  EXPECT_EQ(compact_json_text(shape_of(R"({"shape":{}})")["geometry"]),
            R"({"kind":"rect","size":{"value":[384.0,384.0]},"roundness":{"value":[0.0]}})");
  const Json r = shape_of(R"({"shape":{"params":{"width":0.2,"height":0.1,"corner":2}}})");
  EXPECT_EQ(compact_json_text(r["geometry"]["roundness"]), R"({"value":[96.0]})");
  const Json constant = shape_of(
      R"({"shape":{"params":{"width":0.2,"height":0.1}},"shape_corner_keyframes":[{"frame":0,"value":0.5},{"frame":9,"value":0.5}]})");
  EXPECT_EQ(compact_json_text(constant["geometry"]["roundness"]), R"({"value":[48.0]})");

  Json report = Json::array();
  const Json both = shape_of(R"({"shape":{"params":{"width":0.2,"height":0.1}},
      "shape_width_keyframes":[{"frame":0,"value":0.1},{"frame":10,"value":0.2}],
      "shape_height_keyframes":[{"frame":0,"value":0.3},{"frame":10,"value":0.4}],
      "shape_corner_keyframes":[{"frame":0,"value":0.1},{"frame":10,"value":0.4}]})",
                             &report);
  EXPECT_TRUE(both["geometry"]["size"].contains("keys"));
  EXPECT_EQ(compact_json_text(report),
            R"(["s: corner and size both keyed: radius follows the corner keys at the static size"])");

  const Json static_corner = shape_of(R"({"shape":{"params":{"corner":0.5}},
      "shape_width_keyframes":[{"frame":0,"value":0.1},{"frame":10,"value":0.2}],
      "shape_height_keyframes":[{"frame":0,"value":0.3},{"frame":10,"value":0.4}]})");
  EXPECT_EQ(static_corner["geometry"]["roundness"]["keys"].size(), 2u);

  // Keys on different frames: baked per frame over the union, roundness in step.
  const Json apart = shape_of(R"({"shape":{},"duration_frames":30,
      "shape_width_keyframes":[{"frame":0,"value":0.1},{"frame":10,"value":0.2}],
      "shape_height_keyframes":[{"frame":5,"value":0.3},{"frame":20,"value":0.4}]})");
  EXPECT_EQ(apart["geometry"]["size"]["keys"].size(), 21u);
  EXPECT_EQ(apart["geometry"]["roundness"]["keys"].size(), 21u);
  EXPECT_FALSE(shape_of(R"({"shape":{"kind":"ellipse","params":{"corner":1}}})")["geometry"].contains("roundness"));
}

TEST(ShapeLayer, PolygonsPathsBackgroundAndKinds) {
  const Json star = shape_of(R"({"shape":{"kind":"star","params":{"radius":0.25,"sides":5,"innerRadius":0.5}}})");
  const Json& v = star["geometry"]["paths"][0]["vertices"];
  ASSERT_EQ(v.size(), 10u);
  EXPECT_NEAR(num(v[1][0]), 194.164, 1e-3);
  EXPECT_NEAR(num(v[2][1]), 456.507, 1e-3);
  EXPECT_FALSE(star["geometry"].contains("poly"));
  const Json linked =
      shape_of(R"({"shape":{"kind":"ngon","params":{"innerRadius":3}},"param_links":[{"to":"shape_sides"}],
      "shape_sides_keyframes":[{"frame":2.5,"value":3},{"frame":6,"value":6}]})");
  EXPECT_EQ(compact_json_text(linked["geometry"]["poly"]), "[960.0,960.0,false,5.0,3.0]");
  EXPECT_EQ(linked["geometry"]["path_keys"][0].size(), 4u);

  const Json path = shape_of(R"({"shape":{"kind":"path","params":{"fillRule":"evenOdd","points":[{"x":1,"y":0}]}}})");
  EXPECT_EQ(compact_json_text(path["geometry"]["paths"][0]["vertices"]), "[[960.0,-540.0]]");
  EXPECT_EQ(path["geometry"]["fill_rule"], "even_odd");
  EXPECT_EQ(compact_json_text(shape_of(R"({"shape":{"kind":"background"}})")["geometry"]["size"]),
            R"({"value":[1920.0,1080.0]})");
  Json report = Json::array();
  EXPECT_EQ(shape_of(R"({"shape":{"kind":"polygon","params":{"odd":1}}})", &report), "none");
  EXPECT_EQ(compact_json_text(report),
            R"(["s: shape params: not mapped yet: odd","s: shape kind polygon not mapped yet"])");
  EXPECT_EQ(shape_of(R"({"kind":"shape"})"), "none");
}

TEST(ShapeLayer, Fills) {
  ColourManagedScope linear(true);
  EXPECT_FALSE(shape_of(R"({"shape":{"fill":{"opacity":0}}})").contains("fill"));
  const Json keyed = shape_of(
      R"({"shape":{"fill":{"opacity":0}},"fill_opacity_keyframes":[{"frame":0,"value":0},{"frame":5,"value":1}]})");
  EXPECT_EQ(num(keyed["fill"]["opacity"]), 0.0);
  EXPECT_TRUE(keyed["fill"]["opacity_track"].contains("keys"));
  const Json plain = shape_of(R"({"shape":{"fill":{"color":"red"}}})");
  EXPECT_EQ(compact_json_text(plain["fill"]),
            R"({"color":[1.0,1.0,1.0],"color_track":null,"opacity":100.0,"opacity_track":null,"gradient":null})");
  const Json gradient = shape_of(
      R"({"shape":{"fill":{"gradient":{"start":[0,0],"end":[1,1],"stops":[{"p":0,"color":[0,0,0]},{"p":1,"color":[0,0,0]}]}}}})");
  EXPECT_EQ(compact_json_text(gradient["fill"]["gradient"]["box"]), "[384.0,384.0]");
}

}  // namespace
}  // namespace lt::ae
