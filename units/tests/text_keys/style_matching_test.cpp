#include "lt/units/text_keys/style_matching.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace lt::units {
namespace {

TEST(StyleMatching, StretchFromStyleName) {
  struct Case {
    const char* name;
    int step;
  };
  const Case cases[] = {{"Bold Condensed", -2},  {"SemiCondensed", -1}, {"Semi Expanded", 1},
                        {"ExtraExpanded", 3},    {"Wide", 2},           {"Narrow", -2},
                        {"ultra_condensed", -4}, {"Regular", 0},        {"Extended", 2},
                        {"Extra-Condensed", -3}};
  for (const Case& c : cases) EXPECT_EQ(stretch_from_style_name(c.name), c.step) << c.name;
}

// The weights of the faces in the order the matching prefers them.
std::vector<int> preferred_weights(int wanted, std::vector<int> weights) {
  std::vector<InstalledStyle> faces;
  for (const int w : weights) faces.push_back({"Face", 1, static_cast<std::uint16_t>(w), false});
  std::stable_sort(faces.begin(), faces.end(), [&](const InstalledStyle& a, const InstalledStyle& b) {
    return compare_style_candidates(0, static_cast<std::uint16_t>(wanted), a, b) < 0;
  });
  std::vector<int> order;
  for (const auto& face : faces) order.push_back(face.weight);
  return order;
}

TEST(StyleMatching, CssWeightOrder) {
  EXPECT_EQ(preferred_weights(400, {600, 300, 500, 400}), (std::vector<int>{400, 500, 300, 600}));
  EXPECT_EQ(preferred_weights(700, {400, 600, 800, 700}), (std::vector<int>{700, 800, 600, 400}));
  EXPECT_EQ(preferred_weights(300, {400, 200, 300}), (std::vector<int>{300, 200, 400}));
  EXPECT_EQ(preferred_weights(500, {600, 400}), (std::vector<int>{400, 600}));
}

TEST(StyleMatching, WidthFirstThenNames) {
  const InstalledStyle condensed_bold{"Condensed Bold", 1, 700, false};
  const InstalledStyle light{"Light", 1, 300, false};
  EXPECT_TRUE(compare_style_candidates(0, 700, light, condensed_bold) < 0);
  const InstalledStyle bold{"Bold", 1, 700, false};
  const InstalledStyle bold_alt{"Bold Alt", 1, 700, false};
  EXPECT_TRUE(compare_style_candidates(0, 700, bold, bold_alt) < 0);
  EXPECT_TRUE(compare_style_candidates(0, 700, bold, bold) == 0);
}

}  // namespace
}  // namespace lt::units
