#include "effects/effect_params.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "effects/effect_mappers.hpp"
#include "plan/plan_colour.hpp"
#include "plan_test_support.hpp"

namespace lt::ae {
namespace {

using test::json;
using test::num;

TEST(EffectParams, WritersFallBackToStaticValues) {
  const Json node = json(
      R"({"paramKeyframes":{"radius":[{"frame":0,"value":100}],"bad":[{"frame":0,"value":1},{"frame":3,"value":"x"}]}})");
  const Json params = json(R"({"radius":150,"text":"150","angle":30})");
  const Json empty_node = json("{}");
  EffectParamContext plain{PlanFrame{3840, 2160, 30}, &empty_node, 0, &params};
  EXPECT_EQ(compact_json_text(write_effect_param(plain, "radius", 300, 3840 / 1920.0)), R"({"value":[300.0]})");
  EXPECT_EQ(compact_json_text(write_effect_param(plain, "text", 300, 2)), R"({"value":[600.0]})");
  EffectParamContext keyed{PlanFrame{1920, 1080, 30}, &node, 0, &params};
  EXPECT_EQ(compact_json_text(write_effect_param(keyed, "radius", 300, 1)), R"({"value":[100.0]})");
  EXPECT_EQ(compact_json_text(write_effect_param(keyed, "bad", 7, 1)), R"({"value":[7.0]})");
  EXPECT_EQ(compact_json_text(write_effect_param_linear(plain, "angle", 0, -1, 90 - 15)), R"({"value":[45.0]})");

  const Json light = json(R"({"light":[0.5,2]})");
  EffectParamContext colour{PlanFrame{}, &empty_node, 0, &light};
  {
    ColourManagedScope linear(true);
    EXPECT_EQ(compact_json_text(write_effect_colour_param(colour, "light", 1)), R"({"value":[0.5,1.0,1.0]})");
  }
  const Json turbulent = json(R"({"amount":20})");
  const Json fx = json(R"([{"frame":0,"value":2}])"), fy = json(R"([{"frame":0,"value":0.5}])");
  ScaledEffectParamContext scaled{FactorPair{&fx, &fy}, {PlanFrame{}, &empty_node, 0, &turbulent}};
  EXPECT_EQ(compact_json_text(write_scaled_effect_param(scaled, "amount", 20, 1.65)), R"({"value":[33.0]})");
}

TEST(EffectMappers, FormulasAndTheVignetteFit) {
  EXPECT_EQ(*scale_key_value(2)(json("3")), std::vector<double>{6});
  EXPECT_FALSE(scale_key_value(2)(json(R"("3")")).has_value());
  struct Case {
    const char* value;
    double level;
  } levels[] = {{"7.5", 8}, {"2.5", 3}, {"1", 2}, {"40", 32}};
  for (const auto& c : levels) EXPECT_EQ((*posterize_level_key_value(json(c.value)))[0], c.level) << c.value;
  EXPECT_EQ((*saturation_key_value(json("0.5")))[0], -50);
  EXPECT_EQ((*saturation_key_value(json("2")))[0], 50);
  EXPECT_NEAR((*exposure_key_value(json("0")))[0], std::log2(1e-6), 1e-12);
  EXPECT_EQ(point_value_mapper(1920, 1080)({0.25, 0.25}), (std::vector<double>{480, 810}));
  EXPECT_EQ(chromatic_aberration_mapper(1920)({2000, 1})[0], -100);
  EXPECT_NEAR(chromatic_aberration_mapper(1920)({10, -1})[0], 0.95, 1e-12);
  EXPECT_EQ(vignette_exposure_mapper({0.5})[0], -1);
  const auto circle = vignette_scale_mapper(1920, 1080)({1});
  EXPECT_NEAR(circle[0], std::hypot(960, 540) * 100 / 500, 1e-9);
  EXPECT_NEAR(circle[1], circle[0], 1e-9);
  EXPECT_EQ(mosaic_blocks_mapper(true)({10}, 4, 1)[0], 3);
  EXPECT_EQ(mosaic_blocks_mapper(true)({1}, 4, 1)[0], 1);
  const double base = std::max((0.5 - 0.012) * 500 - 500, -499.0);
  EXPECT_EQ(fit_vignette_ramp(0.5, 0.5, 0.005), std::make_pair(base, 0.0));
  EXPECT_EQ(fit_vignette_ramp(0, 0.5, 0.5), std::make_pair(base, 150.0));
  const auto fitted = fit_vignette_ramp(0.6, 0.4, 0.3);
  EXPECT_EQ(fit_vignette_ramp(0.6, 0.4, 0.3), fitted);
  EXPECT_GT(fitted.second, 0);
  EXPECT_NEAR(approximate_erf(1), 0.8427, 1e-4);
  {
    ColourManagedScope linear(true);
    EXPECT_EQ(read_fill_colour(json(R"("x")")), (std::vector<double>{1, 0.75, 0.2, 1}));
  }
}

TEST(FxNodeLookup, NodesNamesAndReferences) {
  const Json nodes = json(R"([{"id":"fx_1","type":"blur"},{"id":"fx_1","type":"tint","params":{"a":1}}])");
  const Json effects = json(
      R"([{"match_name":"ADBE Gaussian Blur 2","fx_node":"fx_2"},{"match_name":"ADBE Tint","fx_node":"fx_1","fx_folded":false},
    {"match_name":"ADBE Gaussian Blur 2","fx_node":"fx_1","fx_part":"h"}])");
  const auto info = find_fx_node(nodes, 1920, 1080, 1, 0, "fx_1", effects);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(compact_json_text(info->params), "{}");
  EXPECT_TRUE(info->folded);
  EXPECT_FALSE(find_fx_node(nodes, 1920, 1080, 1, 0, "fx_9", effects).has_value());
  EXPECT_EQ(effect_instance_name(effects, 2), "lt ADBE Gaussian Blur 2 #2");
  EXPECT_EQ(effect_instance_name(effects, 1), "lt ADBE Tint");

  std::vector<std::pair<std::size_t, std::string>> names;
  bool missing = false;
  EffectReferenceContext context{std::nullopt, &effects, "fx_1", &names, &missing};
  EXPECT_EQ(resolve_effect_reference(context, "ADBE Tint", "", "ADBE Tint-0003"),
            R"(thisLayer.effect("lt ADBE Tint")("ADBE Tint-0003"))");
  EXPECT_EQ(names.size(), 1u);
  EXPECT_EQ(resolve_effect_reference(context, "ADBE Gaussian Blur 2", "", "x"), "0");
  EXPECT_TRUE(missing);
  missing = false;
  EXPECT_NE(resolve_effect_reference(context, "ADBE Gaussian Blur 2", "h", "x"), "0");
  context.bound = 1;
  EXPECT_EQ(resolve_effect_reference(context, "ADBE Tint", "", "ADBE Tint-0003"), "0");
}

TEST(EffectStackingHelpers, RestScalesColoursRetimesAndLinks) {
  const Json transform = json(
      R"({"scale":{"value":[100.3,99.6]},"wide":{"value":[100,101]},"keyed":{"keys":[{}],"value":[0]},"text":{"value":"x"}})");
  EXPECT_TRUE(transform_member_is(transform, "scale", {100, 100}, 2));
  EXPECT_FALSE(transform_member_is(transform, "wide", {100, 100}, 2));
  EXPECT_TRUE(transform_member_is(transform, "wide", {100, 100}, 1));
  EXPECT_FALSE(transform_member_is(transform, "keyed", {0}, 1));
  EXPECT_TRUE(transform_member_is(transform, "text", {0}, 1));
  Json track = json(R"({"value":[10,"x"]})");
  scale_effect_prop_numbers(track, 2);
  EXPECT_EQ(compact_json_text(track), R"({"value":[20.0,"x"]})");
  {
    ColourManagedScope linear(true);
    EXPECT_EQ(read_colour_channels({"red", "green", "blue"}, json(R"({"red":2,"blue":0.5})")),
              (std::vector<double>{1, 0, 0.5}));
  }
  EXPECT_EQ(compact_json_text(*retime_key(json(R"({"frame":12.9,"value":30})"), 100, 6, 30)), R"({"f":112.0,"t":1.2})");
  EXPECT_FALSE(retime_key(json(R"({"frame":"12","value":30})"), 0, 0, 30).has_value());
  EXPECT_FALSE(map_retime_curve(nullptr, 0, 0, 30).has_value());
  const Json unusable = json(R"([{"value":1}])");
  EXPECT_TRUE(map_retime_curve(&unusable, 0, 0, 30)->empty());
  Json list = Json::array();
  push_cross_link_records({"clip_3", "clip_1"}, list);
  EXPECT_EQ(compact_json_text(list),
            R"([{"name":"lt from clip_3","stamp":"lt:clip_3"},{"name":"lt from clip_1","stamp":"lt:clip_1"}])");
  std::map<std::string, CompLayerFacts, std::less<>> table{{"clip_1", {}}};
  EXPECT_EQ(copy_named_entries({{"a", "b", "clip_1"}, {"a", "b", "clip_9"}, {"a", "b", {}}}, table).size(), 1u);
  EXPECT_EQ(find_linkable_param("shape_sides")->keys_member, "shape_sides_keyframes");
  EXPECT_FALSE(find_linkable_param("shape_Sides").has_value());
  const Json av01 = json(R"("AV01")"), blank = json(R"("av1 ")");
  EXPECT_TRUE(is_av1_codec(&av01));
  EXPECT_FALSE(is_av1_codec(&blank));
}

}  // namespace
}  // namespace lt::ae

#include "effects/chromatic_tracks.hpp"

namespace lt::ae {
namespace {

TEST(ChromaticTracks, ChannelScaleAndOffset) {
  const Json node = test::json("{}");
  const ChromaticContext c{PlanFrame{1920, 1080, 30}, 0, &node, 10, 0, std::nullopt};
  const Json red = build_fx_param_tracks(c, "red", 1, "red");
  EXPECT_NEAR(test::num(red["scale"]["value"][0]), 100 * (1 + 10 / 1101.4536), 1e-4);
  EXPECT_EQ(test::num(red["offset"]["value"][0]), 10);
  EXPECT_EQ(test::num(build_fx_param_tracks(c, "red", 0, "red")["scale"]["value"][0]), 100);
  const Json keyed_node =
      test::json(R"({"paramKeyframes":{"amount":[{"frame":0,"value":0},{"frame":10,"value":10}]}})");
  const ChromaticContext keyed{PlanFrame{1920, 1080, 30}, 0, &keyed_node, 10, 0, std::nullopt};
  EXPECT_EQ(build_fx_param_tracks(keyed, "red", 1, "red")["scale"]["keys"].size(), 2u);
  const Json fx = test::json(R"([{"frame":0,"value":1},{"frame":20,"value":2}])");
  const ChromaticContext scaled{PlanFrame{1920, 1080, 30}, 0, &node, 10, 0, FactorPair{&fx, nullptr}};
  const Json offset = build_fx_param_tracks(scaled, "red", 1, "red")["offset"];
  EXPECT_EQ(offset["keys"].size(), 21u);
  EXPECT_NEAR(test::num(offset["keys"][20]["v"][0]), 20, 1e-9);
  const Json same = test::json(R"([{"frame":0,"value":1},{"frame":20,"value":2}])");
  const Json other = test::json(R"([{"frame":0,"value":1},{"frame":20,"value":1.5}])");
  EXPECT_FALSE(is_scale_non_uniform({&fx, &same}));
  EXPECT_TRUE(is_scale_non_uniform({&fx, &other}));
  EXPECT_FALSE(is_scale_non_uniform({nullptr, nullptr}));
}

}  // namespace
}  // namespace lt::ae
