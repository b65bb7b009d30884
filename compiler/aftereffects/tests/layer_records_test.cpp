#include "layers/layer_records.hpp"

#include <gtest/gtest.h>

#include "plan_test_support.hpp"

namespace lt::ae {
namespace {

using test::json;

TEST(Parenting, ChildMovesIntoTheParentsLayerSpace) {
  PlanBuild build;
  Json layers = json(R"([
    {"id":"kid","parent_id":"p","transform":{"position_x":{"value":[10]},"position_y":{"keys":[{"v":[20]},{"v":[30]}]}}},
    {"id":"p","base_anchor":[100,50]},
    {"id":"f","base_anchor":null},{"id":"onfootage","parent_id":"f","transform":{"position_x":{"value":[1]}}},
    {"id":"g","gather":true,"base_anchor":[1,1]},{"id":"ong","parent_id":"g"},
    {"id":"n","base_anchor":7},{"id":"onnumber","parent_id":"n","transform":{"position_x":{"value":[0]}}},
    {"id":"lost","parent_id":"nobody"},{"id":"plain","parent_id":3}])");
  apply_parenting(1920, 1080, build, layers);
  EXPECT_EQ(compact_json_text(layers[0]["transform"]),
            R"({"position_x":{"value":[-850.0]},"position_y":{"keys":[{"v":[-470.0]},{"v":[-460.0]}]}})");
  EXPECT_EQ(layers[0]["parent"], "p");
  EXPECT_FALSE(layers[3].contains("parent"));
  EXPECT_EQ(layers[7]["parent"], "n");
  EXPECT_EQ(layers[7]["transform"]["position_x"]["value"][0].get<double>(), -960.0);
  EXPECT_FALSE(layers[9].contains("parent"));
  EXPECT_EQ(
      compact_json_text(build.report),
      R"j(["onfootage: parent is footage (its anchor is After Effects' own): not parented",)j"
      R"j("ong: parent g is a gradient with effects, gathered into a precomp: not parented (the child keeps its own position and does not follow the parent's motion)",)j"
      R"("lost: parent nobody is not a layer of this comp: not parented"])");
}

TEST(Parenting, PathKeysAndOffsets) {
  Json transform = json(R"({"position_path":{"keys":[{"v":[1,2,3]},{"v":[1,"a"]}],"path":true}})");
  shift_position_tracks(transform, 10, 20);
  EXPECT_EQ(compact_json_text(transform["position_path"]["keys"]), R"([{"v":[1,2,3]},{"v":[11.0,20.0]}])");
  Json track = json(R"({"value":[5,7]})");
  offset_track_values(track, 2);
  EXPECT_EQ(compact_json_text(track), R"({"value":[7.0,7]})");
}

TEST(GradientGather, ShapeWithGradientAndEffectsMovesIntoAPrecomp) {
  PlanBuild build;
  const Json input = json(R"({"id":"L","type":"shape","in":0,"out":90,"effects":[{"match_name":"ADBE Gaussian Blur 2"}],
    "blend_mode":"SCREEN","shape":{"fill":{"gradient":{"stops":[],"radial":true,"reach":2000}}},
    "transform":{"position_x":{"value":[100]},"position_y":{"value":[0]},"opacity":{"value":[50]}},"parent_id":"P"})");
  const Json outer = finish_layer_record(input, PlanFrame{1920, 1080, 30}, build);
  EXPECT_EQ(
      compact_json_text(outer),
      R"({"id":"L","in":0,"out":90,"type":"precomp","precomp":"L gradient","gather":true,"anchor":[1440.0,1020.0],)"
      R"("base_anchor":null,"transform":{"position_x":{"value":[960.0]},"position_y":{"value":[540.0]},)"
      R"("scale":{"value":[100.0,100.0,100.0]},"opacity":{"value":[50]}},)"
      R"("effects":[{"match_name":"ADBE Gaussian Blur 2"}],"blend_mode":"SCREEN","parent_id":"P"})");
  const Json& precomp = build.precomps[0];
  EXPECT_EQ(compact_json_text(member_names(precomp)), R"(["name","width","height","fps","duration_frames","layers"])");
  const Json& inner = precomp["layers"][0];
  EXPECT_EQ(compact_json_text(member_names(inner)), R"(["id","type","in","out","shape","transform"])");
  EXPECT_EQ(inner["transform"]["position_x"]["value"][0].get<double>(), 580.0);
  EXPECT_EQ(inner["shape"]["fill"]["gradient"]["solid"].get<double>(), 4208.0);
  EXPECT_EQ(build.report[0],
            "L: gradient with 1 effect(s): built inside the precomp 'L gradient' (2880 x 2040, 480 px of room on every "
            "side) and the effects, blend mode, opacity, parent and matte are on its layer, so they act on the whole "
            "gradient-filled picture");
}

TEST(GradientGather, RadialSolidSidesAndRecordsLeftAlone) {
  struct Case {
    const char* gradient;
    double solid;
  } cases[] = {{R"({"stops":[],"radial":true,"reach":100})", 2880},
               {R"({"stops":[],"radial":true})", 11520},
               {R"({"stops":[],"radial":true,"box":[400,100]})", 30000}};
  for (const auto& c : cases) {
    PlanBuild build;
    Json input = json(R"({"id":"L","type":"shape","effects":[1],"shape":{"fill":{}}})");
    input["shape"]["fill"]["gradient"] = json(c.gradient);
    const Json outer = finish_layer_record(input, PlanFrame{1920, 1080, 30}, build);
    EXPECT_EQ(build.precomps[0]["layers"][0]["shape"]["fill"]["gradient"]["solid"].get<double>(), c.solid)
        << c.gradient;
    EXPECT_TRUE(outer["out"].is_null());
    EXPECT_EQ(build.precomps[0]["duration_frames"].get<double>(), 1.0);
  }
  for (const char* unchanged : {R"({"type":"shape","effects":[],"shape":{"fill":{"gradient":{"stops":[]}}}})",
                                R"({"type":"shape","effects":[1],"shape":{"fill":{"gradient":{"radial":true}}}})",
                                R"({"type":"text","effects":[1],"shape":{"stroke":{"gradient":{}}}})"}) {
    PlanBuild build;
    EXPECT_EQ(compact_json_text(finish_layer_record(json(unchanged), PlanFrame{}, build)),
              compact_json_text(json(unchanged)));
    EXPECT_TRUE(build.precomps.empty());
  }
}

TEST(EffectReach, BlursShadowsAndRescaledKeys) {
  struct Case {
    const char* record;
    double reach;
  } cases[] = {
      {R"({"match_name":"ADBE Gaussian Blur 2","props":{"ADBE Gaussian Blur 2-0001":35.5}})", 30},
      {R"({"match_name":"ADBE Gaussian Blur 2","props":{"ADBE Gaussian Blur 2-0001":{"keys":[{"v":[-20]},{"v":[10]}]}}})",
       20 / 3.55 * 3},
      {R"({"match_name":"ADBE Drop Shadow","props":{"ADBE Drop Shadow-0004":5}})", 5},
      {R"({"effects":[{"match_name":"ADBE Gaussian Blur 2","props":{"ADBE Gaussian Blur 2-0001":7.1}},
          {"match_name":"ADBE Drop Shadow","props":{"ADBE Drop Shadow-0004":5,"ADBE Drop Shadow-0005":10}},{"match_name":"x"}]})",
       21},
      {R"({"match_name":"ADBE Gaussian Blur 2","effects":[{"match_name":"ADBE Drop Shadow","props":{"ADBE Drop Shadow-0004":5}}]})",
       0},
  };
  for (const auto& c : cases) EXPECT_NEAR(measure_blur_reach(json(c.record)), c.reach, 1e-9) << c.record;
  EXPECT_EQ(
      compact_json_text(rescale_key_values(json(R"([{"frame":0,"value":2},{"frame":10,"value":[1,2]},3])"), 50, 10)),
      R"([{"frame":0,"value":110.0},{"frame":10,"value":[1,2]},3])");
}

}  // namespace
}  // namespace lt::ae
