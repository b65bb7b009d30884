#include <gtest/gtest.h>

#include "effect_keys/effect_test_support.hpp"
#include "lt/units/effect_keys/effect_value_parsers.hpp"

namespace lt::units {
namespace {

using testing::expect_refusals;
using testing::json_of;
using testing::refusal_of;
using testing::value_of;

template <class T, class Parser>
void expect_values(Parser parse, std::initializer_list<std::pair<const char*, T>> cases) {
  for (const auto& [json, expected] : cases) EXPECT_EQ(value_of<T>(parse(json_of(json))), expected) << json;
}

TEST(ParseSharpen, FormsAndRefusals) {
  expect_values<effects::Sharpen>(parse_sharpen, {{R"("100% 1.5px")", {1, 1.5}},
                                                  {R"("1.5px 100%")", {1, 1.5}},
                                                  {R"("150%")", {1.5, 1.5}},
                                                  {R"("3px")", {1, 3}},
                                                  {R"("2pt")", {1, 2 * 1.3333333333333333}},
                                                  {R"("2")", {2, 1.5}},
                                                  {R"("2PX")", {1, 2}},
                                                  {"0.5", {0.5, 1.5}},
                                                  {"{}", {1, 1.5}},
                                                  {R"({"amount": "2"})", {2, 1.5}},
                                                  {R"({"amount": "50%"})", {0.5, 1.5}}});
  const char* not_understood =
      "sharpen: \"2px\" is not understood (an amount as a number or percentage, a radius as a length, once each)";
  expect_refusals(parse_sharpen, {{R"("1px 2px")", "bad-value", not_understood},
                                  {R"("1 2")", "bad-value", nullptr},
                                  {R"("1.5em")", "bad-value", nullptr},
                                  {R"("")", "bad-value", "sharpen: \"\" has no amount or radius"},
                                  {R"({"strength": 1})", "bad-value", "sharpen: strength is not a sharpen setting"},
                                  {"[]", "bad-value", "sharpen: expected \"100% 1.5px\" or an object, got []"}});
}

TEST(ParseDisplace, FormsAndRefusals) {
  expect_values<effects::Displace>(parse_displace, {{R"("20px 120px 0 1")", {20, 120, 0, 1}},
                                                    {R"("0 20px 1 120px")", {20, 120, 0, 1}},
                                                    {R"("30")", {30, 120, 0, 1}},
                                                    {R"("30px 5")", {30, 120, 5, 1}},
                                                    {R"("5 7")", {20, 120, 5, 7}},
                                                    {"12", {12, 120, 0, 1}},
                                                    {R"({"seed": "7"})", {20, 120, 0, 7}}});
  expect_refusals(
      parse_displace,
      {{R"("20px 120px 30px")", "bad-value", "displace: \"20px 120px 30px\" has more than two lengths (amount, then size)"},
       {R"("1 2 3")", "bad-value", "displace: \"1 2 3\" has more than an evolution and a seed as plain numbers"},
       {R"("50%")", "bad-value",
        "displace: \"50%\" is not understood (two lengths for the amount and size, then the evolution and the seed as "
        "plain numbers)"},
       {R"(" , ")", "bad-value", "displace: nothing to set"},
       {R"({"seed": "7px"})", "bad-value", "displace seed: expected a plain number, got \"7px\""},
       {R"({"speed": 1})", "bad-value", "displace: speed is not a displace setting"}});
  EXPECT_EQ(refusal_of(parse_displace(json_of(R"({"seed": "7px"})"))).valid["form"],
            "[amount px] [size px] [evolution] [seed]");
}

TEST(ParsePixelateAndVignette, FormsAndRefusals) {
  expect_values<effects::Pixelate>(parse_pixelate, {{R"("16")", {16}}, {R"("16px")", {16}}, {R"("12pt")", {16}},
                                                    {"8", {8}}, {"{}", {16}}, {R"({"size": "4px"})", {4}}});
  expect_refusals(parse_pixelate, {{R"("10%")", "bad-unit", nullptr},
                                   {R"("4px 4px")", "bad-value", "pixelate: expected one size like \"16px\", got \"4px 4px\""},
                                   {R"({"sizes": 4})", "bad-value", "pixelate: sizes is not a pixelate setting"},
                                   {"true", "bad-value", "pixelate: expected \"16px\" or an object, got true"}});
  expect_values<effects::Vignette>(parse_vignette, {{R"("50% 40% 80% 0%")", {0.5, 0.4, 0.8, 0}},
                                                    {R"("30%")", {0.3, 0.4, 0.8, 0}},
                                                    {R"("0.3")", {0.3, 0.4, 0.8, 0}},
                                                    {"0.3", {0.3, 0.4, 0.8, 0}},
                                                    {R"("50")", {50, 0.4, 0.8, 0}},
                                                    {R"("-20%")", {-0.2, 0.4, 0.8, 0}},
                                                    {R"({"roundness": "100%"})", {0.5, 0.4, 0.8, 1}}});
  expect_refusals(parse_vignette,
                  {{R"("1 2 3 4 5")", "bad-value",
                    "vignette: expected 1 to 4 values (amount size softness roundness), got \"1 2 3 4 5\""},
                   {R"("")", "bad-value", nullptr},
                   {R"({"radius": 1})", "bad-value", "vignette: radius is not a vignette setting"}});
  EXPECT_TRUE(refusal_of(parse_vignette("50% 4px")).why.starts_with("vignette size"));
}

TEST(ParsePosterizeAndZoomBlur, FormsAndRefusals) {
  expect_values<effects::Posterize>(parse_posterize, {{"6", {6}},
                                                      {R"("6")", {6}},
                                                      {R"("6 levels")", {6}},
                                                      {R"({"levels": 6})", {6}},
                                                      {R"({"levels": " 6 "})", {6}},
                                                      {"{}", {6}},
                                                      {"6.5", {6.5}}});
  expect_refusals(parse_posterize,
                  {{R"("6 bands")", "bad-value", "posterize: expected a number of levels like \"6\", got \"6 bands\""},
                   {R"("6 Levels")", "bad-value", nullptr},
                   {R"("inf")", "bad-value", nullptr},
                   {R"({"levels": true})", "bad-value", "posterize levels: expected a number, got true"},
                   {R"({"bands": 6})", "bad-value", "posterize: bands is not a posterize setting"},
                   {"true", "bad-value", "posterize: expected a number like 6 or an object, got true"}});
  EXPECT_EQ(compact_json_text(refusal_of(parse_posterize(true)).example), "6");
  expect_values<effects::ZoomBlur>(parse_zoom_blur, {{R"("20% 50% 50%")", {0.2, 0.5, 0.5}},
                                                     {R"("0.3")", {0.3, 0.5, 0.5}},
                                                     {"20", {20, 0.5, 0.5}},
                                                     {R"({"x": 0.25})", {0.2, 0.25, 0.5}}});
  expect_refusals(parse_zoom_blur,
                  {{R"("20% 50%")", "bad-value", "zoomBlur: \"20% 50%\" is not an amount or an amount and a centre (x y)"},
                   {R"("20px")", "bad-value", "zoomBlur: \"20px\" is not a number or a percentage"},
                   {R"({"z": 1})", "bad-value", "zoomBlur: z is not a zoom blur setting"}});
}

TEST(ParseHueSaturation, FormsAndRefusals) {
  expect_values<effects::HueSaturation>(parse_hue_saturation, {{R"("30deg 120% 10%")", {30, 1.2, 0.1}},
                                                               {R"("120% 30deg 10%")", {30, 1.2, 0.1}},
                                                               {R"("0.5turn")", {180, 1, 0}},
                                                               {R"("270deg")", {-90, 1, 0}},
                                                               {"-190", {170, 1, 0}},
                                                               {"540", {180, 1, 0}},
                                                               {R"("")", {0, 1, 0}},
                                                               {R"({"saturation": 0})", {0, 0, 0}},
                                                               {R"({"hue": "190"})", {-170, 1, 0}}});
  expect_refusals(parse_hue_saturation,
                  {{R"("30deg 40deg")", "bad-value", "hueSaturation: two angles (\"40deg\")"},
                   {R"("120% 10% 5%")", "bad-value", "hueSaturation: \"5%\" is not understood"},
                   {R"({"sat": 1})", "bad-value", "hueSaturation: sat is not a hue/saturation setting"},
                   {"[1]", "bad-value", "hueSaturation: expected \"30deg 120% 10%\" or an object, got [1]"}});
  EXPECT_EQ(fold_hue(190), -170);
  EXPECT_EQ(fold_hue(-180), -180);
  EXPECT_EQ(fold_hue(-540), 180);
}

TEST(ParseDirectionalBlur, FormsAndRefusals) {
  expect_values<effects::DirectionalBlur>(parse_directional_blur, {{R"("40px 30deg")", {40, 30}},
                                                                   {R"("30deg 40px")", {40, 30}},
                                                                   {R"("30deg")", {40, 30}},
                                                                   {R"("400deg")", {40, 400}},
                                                                   {"25", {25, 0}},
                                                                   {R"({"angle": 30})", {40, 30}}});
  expect_refusals(parse_directional_blur,
                  {{R"("40px 30")", "unit-needed", nullptr},
                   {R"("40px 30deg 10px")", "bad-value", "directionalBlur: \"10px\" is not understood"},
                   {R"("10deg 20deg")", "bad-value", "directionalBlur: two angles (\"20deg\")"},
                   {R"("10%")", "bad-unit", nullptr},
                   {R"({"len": 1})", "bad-value", "directionalBlur: len is not a directional blur setting"}});
  EXPECT_TRUE(refusal_of(parse_directional_blur("40px 30")).why.starts_with("directional blur angle"));
}

TEST(EffectParsers, NoneArraysAndNonFiniteNumbers) {
  for (const auto parse : {parse_posterize, parse_zoom_blur, parse_hue_saturation, parse_directional_blur, parse_glow,
                           parse_grain, parse_lens, parse_sharpen, parse_displace}) {
    EXPECT_TRUE(testing::is_none(parse(" none ")));
    EXPECT_EQ(refusal_of(parse(Json::array())).code, "bad-value");
    EXPECT_FALSE(parse("1e400"));
    EXPECT_FALSE(parse(std::numeric_limits<double>::infinity()));
  }
}

}  // namespace
}  // namespace lt::units
