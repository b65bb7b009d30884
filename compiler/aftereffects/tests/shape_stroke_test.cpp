#include "shapes/shape_stroke.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "plan_test_support.hpp"
#include "shapes/shape_layer.hpp"

namespace lt::ae {
namespace {

using test::json;
using test::num;

const PlanFrame kFrame{1920, 1080, 30};

Json built(std::string_view object, Json& report) {
  return build_shape_layer(kFrame, report, "s", json(object), 0).value_or(Json("none"));
}

Json rect(double w, double h, double r) {
  return Json{{"kind", "rect"}, {"size", {{"value", {w, h}}}}, {"roundness", {{"value", {r}}}}};
}

TEST(ShapeStroke, OutlineLengthsAndTrimOffsets) {
  EXPECT_NEAR(*measure_outline_length(rect(100, 50, 10)), 282.8319, 1e-4);
  EXPECT_NEAR(*measure_outline_length(rect(100, 50, 40)), 2 * 150 - 8 * 25 + 2 * 3.141592653589793 * 25, 1e-9);
  EXPECT_NEAR(*measure_outline_length(json(R"({"kind":"ellipse","size":{"value":[100,100]}})")), 314.159, 1e-3);
  EXPECT_NEAR(*measure_outline_length(json(R"({"kind":"ellipse","size":{"value":[200,100]}})")), 484.422, 1e-3);
  const Json open = json(
      R"({"kind":"path","paths":[{"vertices":[[0,0],[30,40]],"in_tangents":[[0,0],[0,0]],"out_tangents":[[0,0],[0,0]],"closed":false}]})");
  EXPECT_NEAR(*measure_outline_length(open), 50, 1e-9);
  Json closed = open;
  closed["paths"][0]["closed"] = true;
  EXPECT_NEAR(*measure_outline_length(closed), 100, 1e-9);
  EXPECT_FALSE(measure_outline_length(json(R"({"kind":"path","paths":[]})")).has_value());
  EXPECT_NEAR(*trim_start_offset(rect(100, 50, 0)), 330, 1e-9);
  EXPECT_NEAR(*trim_start_offset(rect(100, 50, 10)), 340.907, 1e-3);
  EXPECT_NEAR(*trim_start_offset(rect(100, 100, 50)), 360, 1e-9);
  EXPECT_EQ(*trim_start_offset(json(R"({"kind":"ellipse","size":{"value":[1,1]}})")), 270);
  EXPECT_FALSE(trim_start_offset(open).has_value());
}

TEST(ShapeStroke, StrokeRecords) {
  Json report = Json::array();
  const Json s = built(R"({"shape":{"params":{"width":0.2,"height":0.1},
      "stroke":{"width":0.01,"opacity":0.5,"color":"red","cap":"Round","corners":3,"align":"INSIDE","dash":{"count":4,"fraction":1.5},
      "trim":{"start":0.9,"length":0.25}}}})",
                       report);
  const Json& stroke = s["stroke"];
  EXPECT_EQ(
      compact_json_text(member_names(stroke)),
      R"(["color","color_track","opacity","opacity_track","width","width_track","cap","join","dash","align_offset"])");
  EXPECT_DOUBLE_EQ(num(stroke["width"]), 19.2);
  EXPECT_DOUBLE_EQ(num(stroke["opacity"]), 50);
  EXPECT_EQ(stroke["cap"], "Round");
  EXPECT_EQ(stroke["join"], "miter");
  EXPECT_DOUBLE_EQ(num(stroke["dash"]["gap"]), 0);
  EXPECT_DOUBLE_EQ(num(stroke["align_offset"]["value"][0]), -9.6);
  EXPECT_EQ(compact_json_text(s["trim"]["start"]), R"({"value":[90.0]})");
  EXPECT_EQ(compact_json_text(s["trim"]["end"]), R"({"value":[100.0]})");
  EXPECT_TRUE(s["trim"]["reverse"].get<bool>());
  int align_notes = 0, wrap_notes = 0;
  for (const Json& n : report) {
    align_notes += n.get<std::string>().find("stroke align with trim or dashes") != std::string::npos;
    wrap_notes += n.get<std::string>().find("its end is held at 100 %") != std::string::npos;
  }
  EXPECT_EQ(align_notes, 1);
  EXPECT_EQ(wrap_notes, 1);

  for (const char* none :
       {R"({"shape":{"stroke":{"width":0}},"stroke_width_keyframes":[{"frame":0,"value":1}]})",
        R"({"shape":{"stroke":{"width":0.1,"opacity":0}},"stroke_opacity_keyframes":[{"frame":0,"value":1}]})"}) {
    EXPECT_FALSE(built(none, report).contains("stroke")) << none;
  }
  const Json keyed_trim = built(R"({"shape":{},"stroke_trim_keyframes":{
      "position":[{"frame":0,"value":0},{"frame":5,"value":0.1},{"frame":9,"value":0.2}],"length":[{"frame":1,"value":0.5},{"frame":6,"value":0.5}]}})",
                                report);
  EXPECT_EQ(keyed_trim["trim"]["start"]["keys"].size(), 3u);
  EXPECT_EQ(keyed_trim["trim"]["end"]["keys"].size(), 2u);
  EXPECT_FALSE(
      built(R"({"shape":{"stroke":{"width":0.1,"trim":{"length":0.5}}},"stroke_trim_keyframes":{"position":[]}})",
            report)
          .contains("trim"));
  report = Json::array();
  (void)built(R"({"shape":{"kind":"path","params":{}, "stroke":{"width":0.1,"dash":{}}},"endpoint_keyframes":1})",
              report);
  EXPECT_EQ(compact_json_text(report),
            R"j(["s: dashes on this shape not mapped (no outline length)","s: animated endpoints not mapped yet"])j");
}

}  // namespace
}  // namespace lt::ae

namespace lt::ae {
namespace {

TEST(OutlineEffects, OutlineReplacesFillAndExpandsAddUp) {
  Json report = Json::array();
  const Json outlined = built(R"({"shape":{"fill":{"color":[1,0,0],"opacity":0.8},"stroke":{"width":0.1,"dash":{}}},
      "node_graph":{"nodes":[{"type":"Outline"},{"type":"expand","params":{"amount":0.01}},
        {"type":"outline","params":{"thickness":0.02,"start":0.75,"length":0.5,"blur":1},"paramKeyframes":{}},
        {"type":"expand","params":{"amount":1}},{"type":"outline"}]}})",
                              report);
  EXPECT_FALSE(outlined.contains("fill"));
  EXPECT_EQ(num(outlined["stroke"]["width"]), 38.4);
  EXPECT_EQ(num(outlined["stroke"]["opacity"]), 80);
  EXPECT_FALSE(outlined["stroke"].contains("dash"));
  EXPECT_EQ(compact_json_text(outlined["trim"]), R"({"start":{"value":[75.0]},"end":{"value":[100.0]}})");
  EXPECT_EQ(compact_json_text(outlined["expand"]), R"({"amount":9.6,"join":"round"})");
  std::vector<std::string> notes;
  for (const Json& n : report) notes.push_back(n.get<std::string>());
  const auto has = [&](std::string_view text) {
    return std::find(notes.begin(), notes.end(), "s: " + std::string(text)) != notes.end();
  };
  EXPECT_TRUE(has("effect outline: not mapped yet: blur"));
  EXPECT_TRUE(has("effect outline replaces the object's own stroke (unmeasured whether Resolve keeps it)"));
  EXPECT_TRUE(has("effect outline: the drawn part runs past the end of the loop; wrapped part left out"));
  EXPECT_TRUE(has("effect expand after an outline (growing a stroke band) not mapped"));
  EXPECT_TRUE(has("a second outline effect not mapped (the first is used)"));

  report = Json::array();
  const Json no_fill = built(R"({"shape":{"fill":{"opacity":0}},"node_graph":{"nodes":[{"type":"outline"}]}})", report);
  EXPECT_FALSE(no_fill.contains("stroke"));
  EXPECT_EQ(compact_json_text(report),
            R"(["s: effect outline: the shape has no fill to take a colour from; left out"])");
}

}  // namespace
}  // namespace lt::ae
