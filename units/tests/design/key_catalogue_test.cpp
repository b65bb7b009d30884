#include "lt/units/design/key_catalogue.hpp"

#include <gtest/gtest.h>

namespace lt::units {
namespace {

TEST(KeyCatalogue, NamesInFamilyOrder) {
  const auto names = design_key_names();
  ASSERT_EQ(names.size(), 57u);
  EXPECT_EQ(names[0], "x");
  EXPECT_EQ(names[10], "borderRadius");
  EXPECT_EQ(names[24], "blur");
  EXPECT_EQ(names[47], "fontSize");
  EXPECT_EQ(names[56], "overflow");
}

TEST(KeyCatalogue, IsDesignKey) {
  for (const char* name :
       {"x", "overflow", "strokeSoftEdge", "z", "skewY", "pathLength", "backdrop-filter", "feather"}) {
    EXPECT_TRUE(is_design_key(name)) << name;
  }
  for (const char* name : {"X", "Rotate", "angle", "text.font.size", "", "colour", "url"}) {
    EXPECT_FALSE(is_design_key(name)) << name;
  }
}

TEST(KeyCatalogue, BadKeyHints) {
  struct Case {
    const char* name;
    std::string why;
  };
  const Case cases[] = {
      {"angle", "c: angle is not a design key; angle is the model's old name, use rotate"},
      {"text.font.style",
       "c: text.font.style is not a design key; text.font.style is the model's old name, use fontWeight and fontStyle"},
      {"strokeSoftEdge", "c: strokeSoftEdge is not a design key; strokeSoftEdge is the model's old name, use softEdge"},
      {"fontSzie", "c: fontSzie is not a design key; did you mean fontSize?"},
      {"blurr", "c: blurr is not a design key; did you mean blur?"},
      {"Rotate", "c: Rotate is not a design key; did you mean rotate?"},
      {"X", "c: X is not a design key; did you mean x?"},
      {"colour", "c: colour is not a design key"},
      {"rotation", "c: rotation is not a design key"},
      {"strokeColor", "c: strokeColor is not a design key"},
      {"backgroundColor", "c: backgroundColor is not a design key"},
  };
  for (const Case& c : cases) {
    const DesignRefusal refusal = bad_key_refusal(c.name, "c");
    EXPECT_EQ(refusal.code, "bad-key");
    EXPECT_EQ(refusal.why, c.why);
    EXPECT_EQ(refusal.valid["keys"].size(), 57u);
    EXPECT_EQ(compact_json_text(refusal.example), R"({"x":80})");
  }
}

TEST(KeyCatalogue, DeprecationPolicy) {
  const Json policy = deprecation_policy_json();
  std::vector<std::string> names;
  for (const auto& item : policy.items()) names.push_back(item.key());
  EXPECT_EQ(names, (std::vector<std::string>{"apiVersion", "units", "scene", "deprecation", "removedIn"}));
  EXPECT_EQ(policy["deprecation"].get<std::string>().size(), 453u);
  EXPECT_EQ(policy["units"], "design/1");
}

}  // namespace
}  // namespace lt::units
