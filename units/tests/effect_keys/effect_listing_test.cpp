#include <gtest/gtest.h>

#include "effect_keys/effect_test_support.hpp"
#include "lt/units/effect_keys/effect_fidelity.hpp"
#include "lt/units/effect_keys/effect_listing.hpp"

namespace lt::units {
namespace {

using testing::json_of;

std::string filter_of(std::string_view kind, const char* params, double width = 1920, double height = 1080) {
  const auto values = read_entry_effect_values(kind, json_of(params), width, height);
  if (!values || values->size() != 1) {
    ADD_FAILURE() << kind << " " << params;
    return {};
  }
  return effect_filter_text(values->front());
}

TEST(EffectParams, LinearColourAndNumbers) {
  const Json stored = linear_colour_json({1, 0.5, 0, 0.3});
  ASSERT_EQ(stored.size(), 4u);
  EXPECT_EQ(stored[0], 1.0);
  EXPECT_NEAR(stored[1].get<double>(), 0.2596, 1e-4);
  EXPECT_EQ(stored[3], 1.0);
  const Json clamped = linear_colour_json({0.05, 2, -1, 1});
  EXPECT_EQ(clamped[0], 0.05 / 4.5);
  EXPECT_EQ(clamped[1], 1.0);
  EXPECT_EQ(clamped[2], 0.0);
  const Json params = json_of(R"({"c": [1, 0.2596, 0], "short": [0.5], "text": "x", "n": 3, "t": true, "s": "3"})");
  const DisplayColour back = read_linear_colour(params, "c", 0);
  EXPECT_NEAR(back.green, 0.5, 1e-4);
  EXPECT_EQ(back.alpha, 1);
  const DisplayColour short_list = read_linear_colour(params, "short", 0);
  EXPECT_NEAR(short_list.red, 0.7055, 1e-4);
  EXPECT_EQ(short_list.green, 0);
  EXPECT_EQ(read_linear_colour(params, "text", 1), effects::kOpaqueWhite);
  EXPECT_EQ(number_param_or(params, "n", 9), 3);
  EXPECT_EQ(number_param_or(params, "t", 9), 1);
  EXPECT_EQ(number_param_or(params, "s", 9), 9);
  EXPECT_EQ(number_param_or(params, "missing", 9), 9);
}

TEST(EntryReadBack, DefaultsAndFrameScale) {
  EXPECT_EQ(filter_of("blur", "{}"), "blur(11.5px)");
  EXPECT_EQ(filter_of("blur", "{}", 1280), "blur(7.6667px)");
  EXPECT_EQ(filter_of("blur", R"({"size": "12"})"), "blur(11.5px)");
  EXPECT_EQ(filter_of("shadow", "{}"), "drop-shadow(23.04px 12.96px 8.3136px #00000080)");
  EXPECT_EQ(filter_of("grain", "{}"), "grain(0.25 1.5px softness=0.3 colour=0.25 seed=1)");
  EXPECT_EQ(filter_of("grain", R"({"animated": false})"), "grain(0.25 1.5px softness=0.3 colour=0.25 held seed=1)");
  EXPECT_EQ(filter_of("glow", R"({"colorScale": true, "redScale": 1, "greenScale": 0.5, "blueScale": 0})"),
            "glow(11.5px #ffb400 0.8 0.2)");
  EXPECT_EQ(filter_of("glow", "{}"), "glow(11.5px 0.8 0.2)");
  EXPECT_EQ(filter_of("levels", "{}"), "levels(0-255 1 0-255)");
  EXPECT_EQ(filter_of("vignette", "{}"), "vignette(50% 40% 80% 0%)");
  EXPECT_EQ(filter_of("huesat", "{}"), "hue-saturation(0deg 100% 0%)");
  EXPECT_EQ(filter_of("tint", "{}"), "tint(#000000 #ffffff 1)");
  EXPECT_EQ(filter_of("tint", R"({"dark": [1]})"), "tint(#ff0000 #ffffff 1)");
  EXPECT_EQ(filter_of("chromatic", "{}"), "chromatic(4px 0.5 0.5)");
  EXPECT_EQ(filter_of("chromatic", R"({"red": 1.5, "invert": 1, "angle": 30, "mode": "Linear"})"),
            "chromatic(4px 0.5 0.5 red=150% invert angle=30deg)");
  EXPECT_EQ(filter_of("lens", "{}"), "lens(0.5 300px 0.5 0.5)");
  EXPECT_EQ(filter_of("dirblur", "{}"), "directional-blur(40px 0deg)");
  EXPECT_EQ(filter_of("displace", "{}", 1280), "displace(13.3333px 80px 0 1)");
  for (const char* kind : {"Blur", "dropShadow", "hueSaturation", ""}) {
    EXPECT_FALSE(read_entry_effect_values(kind, Json::object(), 1920, 1080)) << kind;
  }
  EXPECT_TRUE(read_entry_effect_values("colour", json_of(R"({"gain": 1.0000000001})"), 1920, 1080)->empty());
  const auto colour = read_entry_effect_values("colour", json_of(R"({"gain": 1.2, "contrast": -0.25})"), 1920, 1080);
  ASSERT_EQ(colour->size(), 2u);
  EXPECT_EQ(std::get<effects::Brightness>((*colour)[0]).factor, 1.2);
  EXPECT_EQ(std::get<effects::Contrast>((*colour)[1]).factor, 0.75);
}

TEST(EffectKeyValue, TextOrNumber) {
  EXPECT_EQ(effect_key_value(effects::Blur{11.5}), "11.5px");
  effects::Chromatic chromatic;
  chromatic.red = 1.5;
  chromatic.invert = true;
  chromatic.angle = 30;
  EXPECT_EQ(effect_key_value(chromatic), "4px 0.5 0.5 red=150% invert angle=30deg");
  EXPECT_EQ(compact_json_text(effect_key_value(effects::Brightness{2})), "2.0");
  EXPECT_EQ(compact_json_text(effect_key_value(effects::Contrast{0.1234567})), "0.123457");
}

ObjectEffectState state_with(std::vector<EffectEntryState> entries) {
  ObjectEffectState state;
  state.frame_size = std::pair{1920.0, 1080.0};
  state.entries = std::move(entries);
  return state;
}

TEST(ListObjectEffects, KeysFilterRecordsBlendAndMask) {
  const Json listing = list_object_effects(state_with({{"e1", "blur", Json::object(), true},
                                                       {"e2", "shadow", Json::object(), false}}));
  EXPECT_EQ(compact_json_text(member_names(listing)), R"(["blur","filter","effects","mixBlendMode","mask"])");
  EXPECT_EQ(listing["blur"], "11.5px");
  // A disabled entry is listed, but kept out of the filter text so that echoing it back cannot switch it on.
  EXPECT_EQ(listing["filter"], "blur(11.5px)");
  ASSERT_EQ(listing["effects"].size(), 2u);
  EXPECT_EQ(compact_json_text(member_names(listing["effects"][1])), R"(["type","entry","enabled","value","kelve"])");
  EXPECT_EQ(listing["effects"][1]["type"], "dropShadow");
  EXPECT_EQ(listing["effects"][1]["enabled"], false);
  EXPECT_EQ(listing["effects"][1]["value"], "23.04px 12.96px 8.3136px #00000080");
  EXPECT_EQ(listing["effects"][1]["kelve"], effect_fidelity("dropShadow"));
  EXPECT_EQ(listing["mixBlendMode"], "normal");
  EXPECT_EQ(compact_json_text(listing["mask"]), R"({"isMask":false,"maskedBy":[]})");
}

TEST(ListObjectEffects, FirstEnabledEntryGivesTheKey) {
  const Json two = list_object_effects(state_with({{"a", "blur", json_of(R"({"size": 10})"), false},
                                                   {"b", "blur", json_of(R"({"size": 20})"), true},
                                                   {"c", "blur", json_of(R"({"size": 30})"), true}}));
  EXPECT_EQ(two["blur"], "23px");
  EXPECT_EQ(two["filter"], "blur(23px) blur(34.5px)");
  EXPECT_EQ(two["effects"].size(), 3u);
  const Json colour = list_object_effects(state_with({{"k", "colour", json_of(R"({"gain": 1.2})"), true}}));
  EXPECT_EQ(compact_json_text(colour["brightness"]), "1.2");
  EXPECT_EQ(colour["filter"], "brightness(1.2)");
  const Json neutral = list_object_effects(state_with({{"k", "colour", Json::object(), true}}));
  EXPECT_EQ(neutral["filter"], "none");
  ASSERT_EQ(neutral["effects"].size(), 1u);
  EXPECT_EQ(neutral["effects"][0]["type"], "colour");
  EXPECT_EQ(neutral["effects"][0]["value"], "brightness(1) contrast(1)");
  EXPECT_EQ(neutral["effects"][0]["kelve"], effect_fidelity("brightness"));
  EXPECT_EQ(list_object_effects(state_with({}))["filter"], "none");
  EXPECT_EQ(list_object_effects(ObjectEffectState{}), Json::object());
}

TEST(ListObjectEffects, BlendAndMaskRecords) {
  ObjectEffectState state = state_with({});
  state.blend_mode = "Soft Light";
  state.is_mask = true;
  state.feather = 3.14159;
  state.masked_by = {"clip_2"};
  const Json listing = list_object_effects(state);
  EXPECT_EQ(listing["mixBlendMode"], "soft-light");
  EXPECT_EQ(compact_json_text(member_names(listing["mask"])), R"(["isMask","invert","feather","kelve","maskedBy"])");
  EXPECT_EQ(listing["mask"]["feather"], 3.1416);
  EXPECT_EQ(listing["mask"]["kelve"], effect_fidelity("feather"));
  state.feather.reset();
  state.blend_mode = "Weird";
  const Json without = list_object_effects(state);
  EXPECT_TRUE(without["mask"]["feather"].is_null());
  EXPECT_EQ(without["mixBlendMode"], "normal");
}

}  // namespace
}  // namespace lt::units
