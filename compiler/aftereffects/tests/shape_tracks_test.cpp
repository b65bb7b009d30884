#include <gtest/gtest.h>

#include "plan/plan_colour.hpp"
#include "plan_test_support.hpp"
#include "shapes/path_tracks.hpp"
#include "shapes/shape_mappers.hpp"

namespace lt::ae {
namespace {

using test::json;
using test::num;

const FrameSize kFrame{1920, 1080};

Json square(double x) {
  return json(R"({"points":[{"x":)" + std::to_string(x) + R"(,"y":0.5,"inX":0.1},{"x":0.6,"y":0.6}],"closed":true})");
}

TEST(PathTracks, ContoursBecomePlanPaths) {
  const Json path =
      contour_to_plan_path(json(R"({"points":[{"x":0.5,"y":0.5,"inX":0.1,"outY":"a"}],"closed":1})"), kFrame);
  EXPECT_EQ(compact_json_text(path),
            R"({"vertices":[[0.0,0.0]],"in_tangents":[[192.0,0.0]],"out_tangents":[[0.0,0.0]],"closed":false})");
  const Json value = json(R"({"contours":[{"points":[],"visible":false},{"points":[{}]}]})");
  EXPECT_EQ(path_value_contours(value).size(), 1u);
  EXPECT_EQ(path_value_contours(json(R"({"contours":[],"points":[{}]})")).size(), 1u);
}

TEST(PathTracks, BakedMorphsHoldsAndNotes) {
  Json report = Json::array();
  Json keys = Json::array();
  keys.push_back({{"frame", 10}, {"value", square(0.5)}});
  keys.push_back({{"frame", 0}, {"value", square(0.4)}});
  const Json track = *build_path_track(kFrame, report, "c", keys, 100, 1);
  ASSERT_EQ(track[0].size(), 11u);
  EXPECT_DOUBLE_EQ(num(track[0][0]["f"]), 100.0);
  EXPECT_NEAR(num(track[0][0]["v"]["vertices"][0][0]), -0.1 * 1920, 1e-9);
  EXPECT_NEAR(num(track[0][10]["v"]["vertices"][0][0]), 0.0, 1e-9);
  EXPECT_TRUE(report.empty());

  Json grown = square(0.5);
  grown["points"].push_back({{"x", 0.7}, {"y", 0.7}});
  Json changing = Json::array({Json{{"frame", 0}, {"value", square(0.4)}}, Json{{"frame", 4}, {"value", grown}}});
  const Json held = *build_path_track(kFrame, report, "c", changing, 0, 1);
  EXPECT_EQ(held[0][3]["v"]["vertices"].size(), 2u);
  EXPECT_EQ(held[0][4]["v"]["vertices"].size(), 3u);
  EXPECT_EQ(compact_json_text(report), R"(["c: path keys change the number of points: held, not morphed"])");

  Json narrow =
      Json::array({Json{{"frame", 10.4}, {"value", square(0.4)}}, Json{{"frame", 10.8}, {"value", square(0.5)}}});
  EXPECT_TRUE((*build_path_track(kFrame, report, "c", narrow, 0, 1))[0].empty());
  EXPECT_FALSE(build_path_track(kFrame, report, "c", Json::array({Json{{"frame", 0}, {"value", square(0.4)}}}), 0, 1));

  const Json object = json(R"({"id":"c","duration_frames":5})");
  Json far = Json::array({Json{{"frame", 0}, {"value", square(0.4)}}, Json{{"frame", 1e9}, {"value", square(0.5)}}});
  EXPECT_EQ((*build_path_track(kFrame, report, "c", far, 0, 1, BakeCap{&object, &report, "path"}))[0].size(), 6u);
}

TEST(Polystar, PolygonsStarsAndKeyedSides) {
  const Json params = json(R"({"width":0.25,"height":0.5})");
  const Json none = json("{}");
  const Json p = build_polystar_path({&none, &params, 0.5, 1920, "ngon"}, std::nullopt);
  EXPECT_EQ(p["vertices"].size(), 5u);
  EXPECT_NEAR(num(p["vertices"][0][0]), 240.0, 1e-9);
  struct Case {
    const char* params;
    const char* kind;
    std::size_t vertices;
  } cases[] = {{R"({"sides":2})", "ngon", 3},
               {R"({"sides":100})", "ngon", 64},
               {R"({"sides":5.9})", "ngon", 5},
               {R"({"sides":5})", "star", 10},
               {R"({"sides":5})", "Star", 5}};
  for (const auto& c : cases) {
    const Json ps = json(c.params);
    EXPECT_EQ(build_polystar_path({&none, &ps, 0.5, 1920, c.kind}, std::nullopt)["vertices"].size(), c.vertices)
        << c.params;
  }
  const Json star_params = json(R"({"innerRadius":0})");
  EXPECT_NEAR(num(build_polystar_path({&none, &star_params, 0.5, 1920, "star"}, std::nullopt)["vertices"][1][0]),
              480 * 0.01 * std::cos(2 * 3.141592653589793 / 10), 1e-9);
  const Json keyed =
      json(R"({"shape_sides_keyframes":[{"frame":0,"value":3},{"frame":10,"value":8}],"duration_frames":30})");
  const auto track = build_polystar_track({&keyed, &none, 0.5, 1920, "ngon"}, 5);
  ASSERT_TRUE(track.has_value());
  EXPECT_EQ((*track)[0].size(), 11u);
  EXPECT_EQ((*track)[0][10]["v"]["vertices"].size(), 8u);
  EXPECT_DOUBLE_EQ(num((*track)[0][0]["f"]), 5.0);
}

TEST(ShapeMappers, SizesCornersStrokesAndTrims) {
  const Json widths = json(R"([{"frame":0,"value":0.1},{"frame":10,"value":0.2}])");
  const Json same = json(R"([{"frame":0,"value":0.3},{"frame":10,"value":0.4}])");
  const Json later = json(R"([{"frame":0,"value":0.3},{"frame":12,"value":0.4}])");
  const Json paired = *build_size_track(30, &widths, &same, 0, 0, 1920, 0);
  EXPECT_EQ(compact_json_text(paired["keys"][1]["v"]), "[384.0,768.0]");
  // Keys on different frames are baked per frame, never paired by index.
  const Json baked = *build_size_track(30, &widths, &later, 0, 0, 1920, 0);
  EXPECT_TRUE(baked["linear"].get<bool>());
  ASSERT_EQ(baked["keys"].size(), 13u);
  EXPECT_NEAR(num(baked["keys"][12]["v"][1]), 0.4 * 1920, 1e-9);
  EXPECT_NEAR(num(baked["keys"][12]["v"][0]), 0.2 * 1920, 1e-9);
  EXPECT_EQ(compact_json_text((*map_width_keyed_size(1920, 480)(json("0.1")))), "[192.0,480.0]");

  EXPECT_EQ((*map_stroke_align_offset(1920, -1)(json("0.005")))[0], -4.8);
  EXPECT_EQ((*map_corner_roundness(300, 200)(json("1.4")))[0], 100.0);
  EXPECT_EQ((*map_corner_roundness(300, 200)(json("-0.2")))[0], 0.0);
  EXPECT_FALSE(map_corner_roundness(300, 200)(json(R"("a")")).has_value());

  EXPECT_EQ(compact_json_text(trim_end_keys(json(R"([{"frame":0,"value":0.7},{"frame":5,"value":0.2},{"frame":9}])"),
                                            json(R"([{"frame":1,"value":0.5},{"frame":6}])"))),
            R"([{"frame":1,"value":1.0},{"frame":6,"value":1.0}])");

  const Json round =
      roundness_keys_from_size_keys(json(R"([{"f":3,"v":[400,100],"out":[[120,40],[30,20]]}])"), 0, 0, 0.5);
  EXPECT_EQ(compact_json_text(round),
            R"([{"f":3,"v":[25.0],"in":[[0.0,16.666666666666668]],"out":[[7.5,20.0]],"hold_out":null}])");
}

TEST(ShapeMappers, ColourChannelsFollowThePipeline) {
  {
    ColourManagedScope linear(true);
    EXPECT_EQ(map_colour_track_value({0.5, 1.2, -1, 0.5}), (std::vector<double>{0.5, 1.0, 0.0}));
  }
  ColourManagedScope encoded(false);
  EXPECT_NEAR(encode_plan_colour_channels({0.01}, 3)[0], 0.045, 1e-15);
  EXPECT_EQ(encode_plan_colour_channels({0.2, 0.4}, 3).size(), 2u);
}

}  // namespace
}  // namespace lt::ae
