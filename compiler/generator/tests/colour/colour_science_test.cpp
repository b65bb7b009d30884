#include "lt/fusion/colour_science.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace lt::fusion {
namespace {

TEST(ColourScience, ClassifiesTimelines) {
  using S = ColourScience;
  const struct {
    std::optional<std::string> science, timeline;
    std::optional<S> expected;
  } cases[] = {
      {std::nullopt, "DaVinci WG", S::Scene709},
      {"davinciYRGB", std::nullopt, S::Display709},
      {"ColorManaged ACES", std::nullopt, std::nullopt},
      {"davinciYRGBColorManagedv2", "Rec.709 (Scene)", S::Scene709},
      {"davinciYRGBColorManagedv2", "", S::Scene709},
      {"davinciYRGBColorManagedv2", "Rec.709 Gamma 2.4", S::Gamma24_709},
      {"davinciYRGBColorManagedv2", "DaVinci WG", S::DwgLinear},
      {"davinciYRGBColorManagedv2", "Rec.709", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(classify_timeline_colour(c.science, c.timeline), c.expected);
  for (const auto s : {S::Scene709, S::Display709, S::Gamma24_709, S::DwgLinear}) {
    EXPECT_EQ(colour_science_from_name(colour_science_name(s)), s);
  }
  EXPECT_FALSE(colour_science_from_name("Display709"));
}

TEST(ColourScience, ConvertsOneColourForTheScience) {
  const auto managed = convert_colour_for_science({0.5, 0.05, -0.2, std::nan("")}, "davinciYRGBColorManagedv2");
  EXPECT_NEAR(managed[0], 0.25959, 1e-5);
  EXPECT_DOUBLE_EQ(managed[1], 0.05 / 4.5);
  EXPECT_EQ(managed[2], 0.0);
  EXPECT_EQ(managed[3], 0.0);
  EXPECT_EQ(convert_colour_for_science({0.5, -1}, "davinciYRGB"), (std::vector<double>{0.5, 0}));
  EXPECT_EQ(convert_colour_for_science({0.5}, "ACEScct")[0], managed[0]);
}

TEST(ColourScience, SceneSpaceConvertsColourMembersAndKeys) {
  Json scene = Json::parse(R"([{"fill_color":[1,0,0,0.5],"color":"red","Stroke_Color":[0.01,0.5,1.0],
      "glow":{"color":[0.5,0.5]},"stroke_color_keyframes":[{"frame":0,"value":[-0.5,0,0]}],"size":[0.5,0.5,0.5]}])");
  convert_scene_space(scene, ColourScience::Display709);
  EXPECT_EQ(scene[0]["fill_color"][3], 0.5);
  EXPECT_DOUBLE_EQ(scene[0]["fill_color"][0].get<double>(), 1.0);
  EXPECT_EQ(scene[0]["color"], "red");
  EXPECT_DOUBLE_EQ(scene[0]["Stroke_Color"][0].get<double>(), 0.045);
  EXPECT_NEAR(scene[0]["Stroke_Color"][1].get<double>(), 0.70552, 1e-5);
  EXPECT_EQ(scene[0]["glow"]["color"], Json::parse("[0.5,0.5]"));
  EXPECT_EQ(scene[0]["stroke_color_keyframes"][0]["value"][0], 0.0);
  EXPECT_EQ(scene[0]["size"], Json::parse("[0.5,0.5,0.5]"));
  Json gamma = Json::parse("[0.5,0.5,0.5]");
  convert_space_colour(gamma, ColourScience::Gamma24_709);
  EXPECT_NEAR(gamma[0].get<double>(), 0.43293, 1e-5);
}

TEST(ColourScience, WideGamutMatrixKeepsWhite) {
  const auto m = rec709_to_dwg_matrix();
  const double expected[3][3] = {{0.5627674560, 0.3235165887, 0.1137159553},
                                 {0.0777546353, 0.7495773462, 0.1726680186},
                                 {0.0646691999, 0.1919986920, 0.7433321080}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(m[r][c], expected[r][c], 1e-9);
  }
  Json negative = Json::parse("[-1,0,0]");
  convert_space_colour(negative, ColourScience::DwgLinear);
  EXPECT_NEAR(negative[0].get<double>(), -0.5627674560, 1e-9);
}

TEST(ColourArithmetic, MatricesEncodingAndEaseNumbers) {
  const ColourMatrix identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  const ColourMatrix m = rec709_to_dwg_matrix();
  EXPECT_EQ(multiply_colour_matrices(identity, m), m);
  EXPECT_EQ(transform_colour_vector(identity, ColourVector{0.1, 0.2, 0.3}), (ColourVector{0.1, 0.2, 0.3}));
  EXPECT_EQ(encode_custom_channels({2, 7}),
            (std::vector<std::string>{"if(max(n2,0)<0.018,4.5*max(n2,0),1.099*(max(n2,0)^0.45)-0.099)",
                                      "if(max(n7,0)<0.018,4.5*max(n7,0),1.099*(max(n7,0)^0.45)-0.099)"}));
  EXPECT_EQ(read_ease_numbers(Json::parse(R"([0.25,"x",0.75,true])")), (std::array<double, 4>{0.25, 0, 0.75, 0}));
}

}  // namespace
}  // namespace lt::fusion
