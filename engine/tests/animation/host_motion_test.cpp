#include "lt/engine/animation/host_motion.hpp"

#include <gtest/gtest.h>

#include "lt/engine/animation/sampling.hpp"

namespace lt::engine {
namespace {

std::vector<Keyframe> typed(const char* text) { return keyframes_from_json(Json::parse(text)); }

TEST(SpatialExportForm, OneKey) {
  Json plain = Json::parse(R"({"frame":12,"value":[100,50],"easing":"S-curve"})");
  EXPECT_EQ(compact_json_text(export_spatial_keyframe(plain, {})),
            R"({"frame":12.0,"value":[100,50],"easing":"S-curve","ease_handles":[0.3333333333333333,0.0,)"
            R"(0.6666666666666666,1.0],"spatial_in":[0.0,0.0],"spatial_out":[0.0,0.0],"arc_aspect":1.0})");

  Json bare = Json::parse(R"({"frame":3,"value":[1,2],"customEase":[0.1,0.2,0.3,0.4]})");
  Json out = export_spatial_keyframe(bare, {});
  EXPECT_EQ(out["easing"], "Linear");
  EXPECT_EQ(compact_json_text(out["ease_handles"]), "[0.1,0.2,0.3,0.4]");

  for (const char* handle : {"[0,0]", "[5]", R"([1,"a"])", "7"}) {
    Json key = Json::parse(R"({"frame":1,"value":[0,0]})");
    key["spatialIn"] = Json::parse(handle);
    EXPECT_EQ(compact_json_text(export_spatial_keyframe(key, {})["spatial_in"]), "[0.0,0.0]") << handle;
  }
  Json curved =
      Json::parse(R"({"frame":1,"value":[0,0],"spatialIn":[0,-3],"spatialAspect":2.5,"spatialCorner":"true"})");
  out = export_spatial_keyframe(curved, {});
  EXPECT_EQ(compact_json_text(out["spatial_in"]), "[0.0,-3.0]");
  EXPECT_EQ(out["arc_aspect"], 2.5);
  EXPECT_FALSE(out.contains("spatial_corner"));
  curved["spatialAspect"] = -2;
  curved["spatialCorner"] = true;
  out = export_spatial_keyframe(curved, {});
  EXPECT_EQ(out["arc_aspect"], 1.0);
  EXPECT_EQ(out["spatial_corner"], true);

  Json at12 = Json::parse(R"({"frame":12,"value":[0,0]})");
  std::vector<Keyframe> models(1);
  models[0].corner = true;
  models[0].frame = 12.0000000001;
  EXPECT_EQ(export_spatial_keyframe(at12, models)["corner"], true);
  models[0].frame = 12.001;
  EXPECT_FALSE(export_spatial_keyframe(at12, models).contains("corner"));
}

TEST(HostPathKeys, OnlyCurvedPathsThatHostsCanTake) {
  EXPECT_FALSE(host_path_keys(typed(R"([{"frame":0,"value":[0,0]},{"frame":10,"value":[100,0]}])")));
  EXPECT_FALSE(has_spatial_handles(typed(R"([{"frame":0,"value":[0,0]},{"frame":10,"value":[100,0]}])")));
  EXPECT_FALSE(host_path_keys(
      typed(R"([{"frame":0,"value":[0,0],"spatialOut":[0,40]},{"frame":10,"value":[100,0],"spatialUniform":true}])")));
  EXPECT_FALSE(host_path_keys(typed(
      R"([{"frame":0,"value":[0,0],"spatialOut":[0,40]},{"frame":10,"value":[100,0],"customEase":[0.5,-0.5,0.5,1.5]}])")));
  EXPECT_FALSE(host_path_keys(typed(R"([{"frame":0,"value":[0,0],"spatialOut":[0,40]},{"frame":10,"value":"x"}])")));

  auto keys = typed(R"([{"frame":10,"value":[100,0],"easing":"Ease out","corner":true},
                        {"frame":0,"value":[0,0],"spatialOut":[0,40]}])");
  EXPECT_TRUE(has_spatial_handles(keys));
  auto host = host_path_keys(keys);
  ASSERT_TRUE(host);
  ASSERT_EQ(host->size(), 2u);
  EXPECT_EQ((*host)[0]["frame"], 0.0);
  EXPECT_EQ(compact_json_text((*host)[0]["spatial_out"]), "[0.0,40.0]");
  EXPECT_EQ((*host)[1]["corner"], true);
}

TEST(HostPathKeys, EaseUnitsFollowTheHostAspect) {
  auto keys = typed(R"([{"frame":0,"value":[0,0],"spatialOut":[0,80]},
                        {"frame":10,"value":[100,0],"easing":"S-curve","spatialIn":[-20,60]},
                        {"frame":20,"value":[50,50],"easing":"Hold","spatialIn":[0,30]}])");
  Json host = *host_path_keys(keys);
  write_host_ease_units(host, "ease_unit", {1, 1});
  EXPECT_FALSE(host[0].contains("ease_unit"));
  EXPECT_EQ(host[1]["ease_unit"], host[1]["ease_handles"]);
  EXPECT_EQ(host[2]["ease_unit"], host[2]["ease_handles"]);

  host[1]["arc_aspect"] = 1.7778;
  host[2]["arc_aspect"] = 1.7778;
  write_host_ease_units(host, "ease_unit", {1, 1});
  EXPECT_EQ(host[2]["ease_unit"], host[2]["ease_handles"]);  // held: unchanged
  EaseCurve refit{host[1]["ease_unit"][0].get<double>(), host[1]["ease_unit"][1].get<double>(),
                  host[1]["ease_unit"][2].get<double>(), host[1]["ease_unit"][3].get<double>()};
  EXPECT_NE(compact_json_text(host[1]["ease_unit"]), compact_json_text(host[1]["ease_handles"]));
  EXPECT_TRUE(refit.x1 >= 0 && refit.x1 <= 1 && refit.x2 >= 0 && refit.x2 <= 1);
  EXPECT_TRUE(refit.y1 >= -1 && refit.y1 <= 2 && refit.y2 >= -1 && refit.y2 <= 2);

  // Measured with the host aspect, the refit ease covers the path as the editor's ease did.
  SpanCurve curve{{0, 0}, {0, 80}, {80, 60}, {100, 0}};
  FineArcTable fine = fine_arc_length_table(curve, 1, 1);
  EaseCurve s_curve = named_ease_curve("S-curve");
  for (double u : {0.2, 0.5, 0.8}) {
    double editor_t = arc_param_at(curve, eval_cubic_bezier(u, s_curve), {1.7778, 1});
    double host_t = arc_param_at(curve, eval_cubic_bezier(u, refit), {1, 1});
    EXPECT_NEAR(editor_t, host_t, 0.02) << u;
    EXPECT_GT(fine.total, 0.0);
  }
}

TEST(HostAxes, UniformLinearSpansSplitExactly) {
  auto uniform = typed(R"([{"frame":0,"value":[0,0],"spatialOut":[30,40]},
                           {"frame":10,"value":[100,20],"spatialIn":[-30,40],"spatialUniform":true}])");
  auto axes = split_uniform_spans_to_axes(uniform);
  ASSERT_TRUE(axes);
  EXPECT_EQ(axes->first[1].easing, "Custom");
  EXPECT_FALSE(axes->first[1].spatial_in);
  Json x = keyframes_to_json(axes->first);
  Json y = keyframes_to_json(axes->second);
  Json path = keyframes_to_json(uniform);
  for (double f = 0; f <= 10; f += 0.5) {
    Vec2 want = *read_point(*evaluate_property_at(path, f));
    EXPECT_NEAR(evaluate_property_at(x, f, ScalarHint::yes)->get<double>(), want.x, 1e-5) << f;
    EXPECT_NEAR(evaluate_property_at(y, f, ScalarHint::yes)->get<double>(), want.y, 1e-5) << f;
  }

  uniform[1].easing = "Ease in";
  EXPECT_FALSE(split_uniform_spans_to_axes(uniform));
  auto round_trip = typed(R"([{"frame":0,"value":[0,0],"spatialOut":[30,40]},
                              {"frame":10,"value":[0,20],"spatialUniform":true}])");
  EXPECT_FALSE(split_uniform_spans_to_axes(round_trip));
  EXPECT_FALSE(split_uniform_spans_to_axes(typed(R"([{"frame":0,"value":[0,0]},{"frame":1,"value":[1,1]}])")));
}

TEST(HostAxes, BakingCurvedSpansPerFrame) {
  auto keys = typed(R"([{"frame":0.5,"value":[0,0],"spatialOut":[0,40]},
                        {"frame":4,"value":[100,0],"easing":"Custom","customEase":[0.2,0,0.8,1],"corner":true},
                        {"frame":6,"value":[0,0]}])");
  auto baked = bake_curved_spans_per_frame(keys);
  ASSERT_EQ(baked.size(), 6u);
  EXPECT_EQ(baked[1].frame, 1.0);
  EXPECT_EQ(baked[3].frame, 3.0);
  EXPECT_EQ(baked[1].easing, "Linear");
  EXPECT_EQ(compact_json_text(baked[2].value), compact_json_text(*sample_keyframes_at(keys, 2.0)));
  EXPECT_EQ(baked[4].frame, 4.0);
  EXPECT_EQ(baked[4].easing, "Linear");
  EXPECT_FALSE(baked[4].custom_ease);
  EXPECT_TRUE(baked[4].corner);
  EXPECT_FALSE(baked[0].spatial_out);
  EXPECT_EQ(baked[5].frame, 6.0);
}

TEST(HostAxes, BakingIsBoundedForTheWholeList) {
  // Three curved spans of 4 frames each; spans far beyond 2^53, where adding 1 no longer moves a
  // frame; and spans longer than any budget.
  struct Case {
    const char* keys;
    std::size_t most_frames;
    std::size_t expected_size;
  };
  const Case cases[] = {
      {R"([{"frame":0,"value":[0,0],"spatialOut":[0,9]},{"frame":5,"value":[9,0],"spatialOut":[0,9]},
           {"frame":10,"value":[0,9],"spatialOut":[0,9]},{"frame":15,"value":[9,9]}])",
       5, 4 + 5},
      {R"([{"frame":0,"value":[0,0],"spatialOut":[0,9]},{"frame":5,"value":[9,0],"spatialOut":[0,9]},
           {"frame":10,"value":[0,9],"spatialOut":[0,9]},{"frame":15,"value":[9,9]}])",
       100, 4 + 12},
      {R"([{"frame":1152921504606846976,"value":[0,0],"spatialOut":[0,9]},
           {"frame":1152921504606846977e3,"value":[9,0]}])",
       50, 2 + 50},
      {R"([{"frame":-1e308,"value":[0,0],"spatialOut":[0,9]},{"frame":1e308,"value":[9,0],"spatialOut":[0,9]},
           {"frame":1.5e308,"value":[0,9]}])",
       30, 3 + 30},
  };
  for (const Case& c : cases) {
    const auto baked = bake_curved_spans_per_frame(typed(c.keys), c.most_frames);
    EXPECT_EQ(baked.size(), c.expected_size) << c.keys;
  }
}

}  // namespace
}  // namespace lt::engine
