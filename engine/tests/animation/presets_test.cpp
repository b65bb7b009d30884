#include "lt/engine/animation/presets.hpp"

#include <gtest/gtest.h>

namespace lt::engine {
namespace {

AnimationPreset preset_of(const char* text) { return *parse_animation_preset(Json::parse(text)); }

std::vector<double> frames_of(const PresetApplication& application) {
  std::vector<double> frames;
  for (const auto& key : application.keyframes) frames.push_back(key.frame);
  return frames;
}

const PresetSampler kNoValue = [](std::string_view, double) { return std::optional<Json>(); };

TEST(Presets, Parsing) {
  EXPECT_FALSE(parse_animation_preset(Json::parse(R"({"name":" ","frames":10,"tracks":[{"property":"x","from":0,"to":1}]})")));
  EXPECT_FALSE(parse_animation_preset(Json::parse(R"({"name":"a","frames":0,"tracks":[{"property":"x","from":0,"to":1}]})")));
  EXPECT_FALSE(parse_animation_preset(Json::parse(R"({"name":"a","frames":10,"tracks":[
      {"property":"x","keys":[{"at":0.1,"value":0},{"at":1,"value":1}]},
      {"property":"y","keys":[{"at":0,"value":0},{"at":0.9,"value":1}]},
      {"property":"z","keys":[{"at":0,"value":0}]},
      {"property":"w","from":0}]})")));

  AnimationPreset preset = preset_of(R"({"name":" Pop ","frames":10,"anchor":"out","only":" rectangle ","tracks":[
      {"property":" scale ","easing":"S-curve","keys":[{"at":1,"value":1},{"at":0,"value":0,"easing":"first"},
                                                      {"at":0,"value":9},{"at":0.5,"value":2},{"at":2,"value":3}]}]})");
  EXPECT_EQ(preset.name, "Pop");
  EXPECT_TRUE(preset.anchor_out);
  EXPECT_EQ(preset.only, "rectangle");
  ASSERT_EQ(preset.tracks[0].keys.size(), 3u);
  EXPECT_EQ(preset.tracks[0].property, "scale");
  EXPECT_EQ(preset.tracks[0].relative, RelativeMode::multiply);
  EXPECT_EQ(preset.tracks[0].keys[0].easing.name, "first");
  EXPECT_EQ(preset.tracks[0].keys[1].easing.name, "S-curve");

  AnimationPreset stagger = preset_of(R"({"name":"s","frames":5,"only":"rectangle","stagger":{"by":"word","gap":-2},
      "tracks":[{"property":"opacity","from":0,"to":1,"relative":"none"}]})");
  EXPECT_EQ(stagger.only, "text");
  EXPECT_EQ(stagger.stagger->order, "forward");
  EXPECT_EQ(stagger.stagger->gap, 0.0);
  EXPECT_EQ(stagger.tracks[0].relative, RelativeMode::none);
  AnimationPreset no_by = preset_of(R"({"name":"s","frames":5,"only":"rectangle","stagger":{"order":"random"},
      "tracks":[{"property":"opacity","from":0,"to":1}]})");
  EXPECT_EQ(no_by.only, "rectangle");
  EXPECT_FALSE(no_by.stagger);
}

TEST(Presets, Easings) {
  EXPECT_EQ(read_key_easing(Json::parse(R"({"customEase":[0.5,3,-1,0.5],"easing":"Linear"})"), {}),
            (KeyEasing{"Custom", EaseCurve{0.5, 2.5, 0, 0.5}}));
  EXPECT_EQ(read_key_easing(Json::parse(R"json({"easing":" cubic-bezier(0.25, 0.1, 0.25, 1) "})json"), {}),
            (KeyEasing{"Custom", EaseCurve{0.25, 0.1, 0.25, 1}}));
  EXPECT_EQ(read_key_easing(Json::parse(R"json({"easing":"cubic-bezier(1,2,3)"})json"), {}).name, "cubic-bezier(1,2,3)");
  EXPECT_EQ(read_key_easing(Json::parse(R"json({"easing":"cubic-bezier(1,2,3,4,)"})json"), {}).name, "cubic-bezier(1,2,3,4,)");
  KeyEasing fallback{"S-curve", EaseCurve{0.1, 0.2, 0.3, 0.4}};
  EXPECT_EQ(read_key_easing(Json::parse(R"({"easing":3,"customEase":[1,2]})"), fallback), fallback);
  EXPECT_EQ(default_relative_mode("center"), RelativeMode::add);
  EXPECT_EQ(default_relative_mode("blend"), RelativeMode::multiply);
  EXPECT_EQ(default_relative_mode("Opacity"), RelativeMode::none);
}

TEST(Presets, WhereKeysLand) {
  AnimationPreset preset = preset_of(R"({"name":"p","frames":10,"tracks":[{"property":"x","keys":[
      {"at":0,"value":0},{"at":0.25,"value":1},{"at":0.5,"value":2},{"at":1,"value":3}]}]})");
  EXPECT_EQ(frames_of(*apply_animation_preset(preset, 31, {}, 0, kNoValue)), (std::vector<double>{0, 3, 5, 10}));
  preset.anchor_out = true;
  EXPECT_EQ(frames_of(*apply_animation_preset(preset, 31, {}, 0, kNoValue)), (std::vector<double>{20, 23, 25, 30}));
  EXPECT_EQ(frames_of(*apply_animation_preset(preset, 31.5, {}, 0, kNoValue)),
            (std::vector<double>{20.5, 23, 26, 30.5}));
  EXPECT_FALSE(apply_animation_preset(preset, 1.5, {}, 0, kNoValue));

  AnimationPreset crowded = preset_of(R"({"name":"p","frames":10,"tracks":[{"property":"x","keys":[
      {"at":0,"value":0},{"at":0.1,"value":1},{"at":0.2,"value":2},{"at":0.9,"value":3},{"at":1,"value":4}]}]})");
  EXPECT_EQ(frames_of(*apply_animation_preset(crowded, 4, {}, 0, kNoValue)), (std::vector<double>{0, 1, 3}));
}

TEST(Presets, EasingsShiftAndValuesCombine) {
  AnimationPreset preset = preset_of(R"({"name":"p","frames":10,"tracks":[
      {"property":"opacity","from":0.5,"to":1,"easing":"S-curve"},
      {"property":"position","keys":[{"at":0,"value":[10,-10]},{"at":1,"value":50}]}]})");
  std::vector<KeyGroup> groups{{"kg_1", "", {}}, {"kg_2", "", {}}};
  PresetSampler sampler = [](std::string_view property, double frame) -> std::optional<Json> {
    EXPECT_EQ(frame, 10.0);
    if (property == "opacity") return Json(0.8);
    return Json::array({100, 200});
  };
  auto application = apply_animation_preset(preset, 31, groups, 2, sampler);
  ASSERT_TRUE(application);
  EXPECT_EQ(application->group_id, "kg_3");
  EXPECT_EQ(application->group_color, "hsl(275, 68%, 58%)");
  ASSERT_EQ(application->keyframes.size(), 4u);
  EXPECT_EQ(application->keyframes[0].easing, "Linear");
  EXPECT_EQ(application->keyframes[1].easing, "S-curve");
  EXPECT_EQ(application->keyframes[0].value, Json(0.4));
  EXPECT_EQ(compact_json_text(application->keyframes[2].value), "[110.0,190.0]");
  EXPECT_EQ(compact_json_text(application->keyframes[3].value), "[150.0,250.0]");
  EXPECT_EQ(application->spans[1], (KeySpan{"position", 0, 10}));
}

TEST(Presets, CombineRelativeValue) {
  Json position = Json::array({100, 200});
  EXPECT_EQ(compact_json_text(combine_relative_value(position, RelativeMode::add, Json::array({10}))), "[110.0,200]");
  EXPECT_EQ(compact_json_text(combine_relative_value(Json::array({1, "a"}), RelativeMode::multiply, Json(2))), "[2.0,\"a\"]");
  EXPECT_EQ(combine_relative_value(Json("Inter"), RelativeMode::add, Json("Mono")), Json("Mono"));
  EXPECT_EQ(combine_relative_value(Json(3), RelativeMode::add, Json::array({1})), Json::array({1}));
  EXPECT_EQ(combine_relative_value(std::nullopt, RelativeMode::add, Json(5)), Json(5));
  EXPECT_EQ(combine_relative_value(Json(1e308), RelativeMode::multiply, Json(10)), Json());
}

}  // namespace
}  // namespace lt::engine
