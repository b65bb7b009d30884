#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "lt/units/effect_keys/effect_fidelity.hpp"
#include "lt/units/effect_stack/effect_conversion.hpp"

namespace lt::units {
namespace {

EffectConversion converted(const EffectValue& value, double width = 1920, double height = 1080) {
  auto conversion = convert_effect_value(value, 0, width, height);
  if (!conversion) {
    ADD_FAILURE() << conversion.error().why;
    return {};
  }
  return std::move(*conversion);
}

std::string params_text(const EffectConversion& conversion) {
  Json params = Json::object();
  for (const auto& [name, value] : conversion.params) params[name] = value;
  return compact_json_text(params);
}

DesignRefusal refusal_for(const EffectValue& value, double width = 1920, double height = 1080) {
  auto conversion = convert_effect_value(value, 0, width, height);
  if (conversion) {
    ADD_FAILURE() << "accepted";
    return {};
  }
  return conversion.error();
}

TEST(ConvertEffectValue, FrameOfTheResult) {
  const auto shadow = convert_effect_value(effects::DropShadow{}, 3, 1920, 1080);
  ASSERT_TRUE(shadow);
  EXPECT_EQ(shadow->kind, "shadow");
  EXPECT_EQ(shadow->ordinal, 3u);
  EXPECT_EQ(compact_json_text(member_names(shadow->explanation)), R"(["dropShadow"])");
  const Json& members = shadow->explanation["dropShadow"];
  EXPECT_EQ(members.items().begin().key(), "x");
  EXPECT_EQ((--members.end()).key(), "kelve");
  const auto contrast = converted(effects::Contrast{1.2});
  EXPECT_EQ(contrast.kind, "colour");
  EXPECT_EQ(contrast.explanation["contrast"]["kelve"], effect_fidelity("contrast"));
  EXPECT_EQ(converted(effects::Brightness{1}).kind, "colour");
}

TEST(ConvertEffectValue, BlurShadowGlowGrain) {
  const auto blur = converted(effects::Blur{12});
  EXPECT_EQ(params_text(blur), R"({"size":10.434782608695652})");
  EXPECT_EQ(compact_json_text(blur.explanation["blur"]["size"]), "10.434783");
  EXPECT_EQ(params_text(converted(effects::Blur{115})), R"({"size":100.0})");
  EXPECT_EQ(refusal_for(effects::Blur{116}).why, "blur: 116px is outside 0px..115px");
  EXPECT_EQ(refusal_for(effects::Blur{-3}).why, "blur: -3px is outside 0px..115px");
  EXPECT_EQ(refusal_for(effects::Blur{500}, 1200).why, "blur: 500px is outside 0px..71.875px");
  EXPECT_EQ(refusal_for(effects::Blur{500}, 1080).why, "blur: 500px is outside 0px..64.687px");
  EXPECT_EQ(compact_json_text(refusal_for(effects::Blur{116}).valid), R"({"range":["0px","115px"]})");

  EXPECT_EQ(params_text(converted(effects::DropShadow{960, 10, 8, {0.5, 0.05, 1, 0.25}})),
            R"({"x":0.5,"y":-0.009259259259259259,"softness":0.00962278675904542,"red":0.25958940050628576,)"
            R"("green":0.011111111111111112,"blue":1.0,"opacity":0.25})");
  EXPECT_EQ(compact_json_text(converted(effects::DropShadow{}).params[1].second), "0.0");
  EXPECT_EQ(refusal_for(effects::DropShadow{-961, 0, 0, {}}).why, "dropShadow: x -961px is outside -960px..960px");
  EXPECT_EQ(refusal_for(effects::DropShadow{0, 0, -1, {}}).why, "dropShadow: blur -1px is outside 0px..166.272px");

  const auto plain_glow = converted(effects::Glow{12, 1, 0, std::nullopt});
  ASSERT_EQ(plain_glow.params.size(), 4u);
  EXPECT_EQ(plain_glow.params.back().second, false);
  EXPECT_EQ(converted(effects::Glow{12, 0.5, 0.5, effects::kOpaqueWhite}).params.size(), 7u);
  EXPECT_EQ(refusal_for(effects::Glow{12, 1.5, 0.2, std::nullopt}).why, "glow: strength 1.5 is outside 0..1");

  effects::Grain grain;
  grain.seed = 7;
  grain.animated = false;
  const auto stored = converted(grain);
  EXPECT_EQ(params_text(stored), R"({"amount":0.25,"size":1.5,"softness":0.3,"colour":0.25,"animated":false,"seed":7.0})");
  EXPECT_EQ(stored.explanation["grain"]["animated"], false);
  EXPECT_EQ(converted(effects::Grain{}, 1280).params[1].second, 2.25);
  EXPECT_EQ(converted(effects::Grain{}, 3840).params[1].second, 0.75);
  grain.seed = 7.5;
  const DesignRefusal seed = refusal_for(grain);
  EXPECT_EQ(seed.why, "grain: seed 7.5 is outside 0..9999 (a whole number)");
  EXPECT_EQ(compact_json_text(seed.example), R"({"seed":7})");
  grain.seed = 1;
  grain.size = 0.25;
  EXPECT_EQ(refusal_for(grain).why, "grain: size 0.25px is outside 0.5px..8px");
  EXPECT_EQ(refusal_for(grain, 1280).why, "grain: size 0.25px is outside 0.333px..5.333px");
}

TEST(ConvertEffectValue, DirectionPixelateVignetteHueTint) {
  EXPECT_EQ(params_text(converted(effects::DirectionalBlur{500, 360})), R"({"length":500.0,"angle":360.0})");
  EXPECT_EQ(refusal_for(effects::DirectionalBlur{501, 0}).why, "directionalBlur: length 501px is outside 0px..500px");
  EXPECT_EQ(refusal_for(effects::DirectionalBlur{400, 0}, 1280).why,
            "directionalBlur: length 400px is outside 0px..333.333px");
  EXPECT_EQ(converted(effects::DirectionalBlur{20, 0}, 3840).explanation["directionalBlur"]["lengthPx"], 20.0);
  EXPECT_EQ(refusal_for(effects::DirectionalBlur{40, 361}).why, "directionalBlur: angle 361deg is outside -360deg..360deg");

  EXPECT_EQ(converted(effects::Pixelate{16}).explanation["pixelate"]["blocksAcross"], 120.0);
  EXPECT_EQ(converted(effects::Pixelate{7}).explanation["pixelate"]["blocksAcross"], 274.0);
  EXPECT_EQ(refusal_for(effects::Pixelate{0.5}, 1280).why, "pixelate: size 0.5px is outside 0.667px..133.333px");

  EXPECT_TRUE(convert_effect_value(effects::Vignette{-1, 0.4, 0.8, 0}, 0, 1920, 1080));
  EXPECT_EQ(refusal_for(effects::Vignette{1.2, 0.4, 0.8, 0}).why, "vignette: amount 120% is outside -100%..100%");
  EXPECT_EQ(refusal_for(effects::Vignette{0.5, 2, 0.8, 2}).why, "vignette: size 200% is outside 0%..150%");
  EXPECT_EQ(converted(effects::Vignette{0.3, 0.4, 0.8, 0}).explanation["vignette"]["amountPct"], 30.0);

  EXPECT_EQ(refusal_for(effects::HueSaturation{-180.5, 1, 0}).why, "hueSaturation: hue -180.5deg is outside -180deg..180deg");
  EXPECT_EQ(refusal_for(effects::HueSaturation{0, 2.5, 0}).why, "hueSaturation: saturation 250% is outside 0%..200%");
  EXPECT_TRUE(convert_effect_value(effects::HueSaturation{180, 2, -1}, 0, 1920, 1080));

  const DesignRefusal amount = refusal_for(effects::Tint{1.5, effects::kOpaqueBlack, effects::kOpaqueWhite});
  EXPECT_EQ(amount.why, "tint: amount 1.5 is outside 0..1");
  EXPECT_EQ(compact_json_text(amount.valid), R"({"range":["0","1"]})");
  const DesignRefusal translucent = refusal_for(effects::Tint{1, {0, 0, 0, 0.5}, {1, 1, 1, 0.5}});
  EXPECT_EQ(translucent.code, "bad-value");
  EXPECT_EQ(translucent.why,
            "tint: the dark colour is translucent; a tint colour is opaque (neither Fusion nor After Effects reads its "
            "alpha)");
  const auto tint = converted(effects::Tint{});
  EXPECT_EQ(params_text(tint), R"({"dark":[0.0,0.0,0.0,1.0],"light":[1.0,1.0,1.0,1.0],"amount":1.0})");
  EXPECT_EQ(tint.explanation["tint"]["dark"], "#000000");
}

TEST(ConvertEffectValue, ZoomSharpenLevelsPosterizeDisplace) {
  const auto zoom = converted(effects::ZoomBlur{0, 0, 1});
  EXPECT_EQ(compact_json_text(zoom.explanation["zoomBlur"]["centre"]), "[0.0,1.0]");
  const DesignRefusal zoom_amount = refusal_for(effects::ZoomBlur{1.2, 0.5, 0.5});
  EXPECT_EQ(zoom_amount.why, "zoomBlur: amount 1.2 is outside 0..1 (100%)");
  EXPECT_EQ(zoom_amount.example, "0.2 0.5 0.5");
  EXPECT_EQ(refusal_for(effects::ZoomBlur{0.2, 2, -0.1}).why,
            "zoomBlur: centre x 2 is outside 0..1 (the far edge of the picture)");

  EXPECT_EQ(refusal_for(effects::Sharpen{1, 25}).why, "sharpen: radius 25px is outside 0.1px..20px");
  EXPECT_EQ(refusal_for(effects::Sharpen{1, 25}, 1000).why, "sharpen: radius 25px is outside 0.052px..10.417px");
  EXPECT_EQ(converted(effects::Sharpen{1, 1.5}, 1000).params[1].second, 2.88);
  EXPECT_EQ(refusal_for(effects::Sharpen{5.5, 1}).why, "sharpen: amount 5.5 is outside 0..5 (500%)");

  const DesignRefusal inverted = refusal_for(effects::Levels{0.5, 0.5, 1, 0, 1});
  EXPECT_EQ(inverted.code, "bad-value");
  EXPECT_EQ(inverted.why, "levels: input black 127.5 must be below input white 127.5");
  EXPECT_TRUE(convert_effect_value(effects::Levels{0, 1, 1, 1, 0}, 0, 1920, 1080));
  EXPECT_EQ(refusal_for(effects::Levels{0, 1.2, 1, 0, 1}).why, "levels: input white 306 is outside 0..255 (100%)");
  EXPECT_EQ(refusal_for(effects::Levels{0, 1, 0.05, 0, 1}).why, "levels: gamma 0.05 is outside 0.1..10");
  const auto levels = converted(effects::Levels{16.0 / 255, 235.0 / 255, 1.2, 0, 1});
  EXPECT_EQ(compact_json_text(levels.explanation["levels"]["inWhite"]), "235.0");

  EXPECT_EQ(converted(effects::Posterize{2.5}).params[0].second, 2.5);
  const DesignRefusal posterize = refusal_for(effects::Posterize{1});
  EXPECT_EQ(posterize.why, "posterize: levels 1 is outside 2..32");
  EXPECT_EQ(compact_json_text(posterize.example), "6");

  EXPECT_EQ(params_text(converted(effects::Displace{20, 120, 0, 1}, 1280)),
            R"({"amount":30.0,"size":180.0,"evolution":0.0,"seed":1.0})");
  EXPECT_EQ(refusal_for(effects::Displace{300, 120, 0, 1}, 1280).why, "displace: amount 300px is outside 0px..133.333px");
  EXPECT_EQ(refusal_for(effects::Displace{20, 120, 0, 1000}).why, "displace: seed 1000 is outside 0..999");
  EXPECT_EQ(refusal_for(effects::Displace{-1, 120, 0, 1000}).why, "displace: amount -1px is outside 0px..200px");
}

TEST(ConvertEffectValue, ChromaticLensBrightnessContrast) {
  EXPECT_EQ(params_text(converted(effects::Chromatic{})),
            R"({"amount":4.0,"x":0.5,"y":0.5,"red":1.0,"green":0.0,"blue":-1.0,"falloff":0.0,"invert":false,)"
            R"("mode":"radial","angle":0.0})");
  EXPECT_EQ(converted(effects::Chromatic{false, false, 20}, 1280).params[0].second, 30.0);
  EXPECT_EQ(refusal_for(effects::Chromatic{false, false, 21}, 1280).why, "chromatic: amount 21px is outside -20px..20px");
  EXPECT_EQ(refusal_for(effects::Chromatic{false, false, 30.0000001}).why,
            "chromatic: amount 30.0000001px is outside -30px..30px");
  EXPECT_EQ(converted(effects::Chromatic{false, false, 7}, 1000).params[0].second, 13.44);
  effects::Chromatic weights;
  weights.red = 2.5;
  EXPECT_EQ(refusal_for(weights).why, "chromatic: red 250% is outside -200%..200%");
  weights.red = 1;
  weights.falloff = 1.2;
  EXPECT_EQ(refusal_for(weights).why, "chromatic: falloff 120% is outside 0%..100% (the frame's corner)");
  weights.falloff = 0;
  weights.angle = -400;
  EXPECT_EQ(refusal_for(weights).why, "chromatic: angle -400deg is outside -360deg..360deg");
  const auto tiny = converted(effects::Chromatic{false, false, -1e-9});
  EXPECT_EQ(compact_json_text(tiny.params[0].second), "0.0");

  EXPECT_EQ(refusal_for(effects::Lens{0.5, 6, 0.5, 0.5}, 1280).why, "lens: radius 6px is outside 6.667px..1333.333px");
  const auto lens = converted(effects::Lens{0.5, 300, 0.5, 0.5}, 1280);
  EXPECT_EQ(lens.params[1].second, 450.0);
  EXPECT_EQ(lens.explanation["lens"]["radiusPx"], 300.0);
  EXPECT_EQ(refusal_for(effects::Lens{0.95, 300, 0.5, 0.5}).why, "lens: strength 0.95 is outside -1 (-100%)..0.9 (90%)");
  EXPECT_EQ(refusal_for(effects::Lens{0.5, 300, 1.5, 0.5}).why,
            "lens: centre x 1.5 is outside 0..1 (the far edge of the picture)");

  EXPECT_EQ(refusal_for(effects::Brightness{3.5}).why, "brightness: 3.5 is outside 0..3 (300%)");
  EXPECT_EQ(compact_json_text(refusal_for(effects::Brightness{3.5}).example), "1.2");
  const auto contrast = converted(effects::Contrast{1.2});
  EXPECT_EQ(compact_json_text(contrast.params[0].second), "0.19999999999999996");
  EXPECT_EQ(compact_json_text(contrast.explanation["contrast"]["stored"]), "0.2");
  EXPECT_EQ(refusal_for(effects::Contrast{2.5}).why, "contrast: 2.5 is outside 0..2 (200%)");
}

TEST(ConvertEffectValue, NotANumberFailsEveryRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const EffectValue& value :
       {EffectValue{effects::Blur{nan}}, EffectValue{effects::Glow{12, nan, 0, std::nullopt}},
        EffectValue{effects::Levels{0, 1, nan, 0, 1}}, EffectValue{effects::Posterize{nan}},
        EffectValue{effects::Chromatic{false, false, nan}}, EffectValue{effects::Brightness{nan}},
        EffectValue{effects::Grain{true, 0.25, 1.5, 0.3, 0.25, nan}}}) {
    EXPECT_FALSE(convert_effect_value(value, 0, 1920, 1080)) << value.index();
  }
  EXPECT_FALSE(convert_effect_value(effects::Pixelate{16}, 0, 0, 1080));
}

}  // namespace
}  // namespace lt::units
