#include "lt/units/design/key_schema.hpp"

#include <gtest/gtest.h>

namespace lt::units {
namespace {

TEST(DesignKeySchema, MembersAndPlacementRows) {
  const Json schema = design_key_schema();
  std::vector<std::string> names;
  for (const auto& item : schema.items()) names.push_back(item.key());
  EXPECT_EQ(names,
            (std::vector<std::string>{"system", "space", "properties", "boxes", "time", "refusals", "deprecated"}));
  EXPECT_EQ(schema["space"],
            "px from the frame's top-left, y down; % of the frame; deg clockwise; colour as displayed; time in frames, "
            "\"1.5s\" or \"500ms\"");

  const Json& properties = schema["properties"];
  ASSERT_EQ(properties.size(), 10u + 13u + 10u + 23u + 7u + 3u);
  EXPECT_EQ(compact_json_text(properties[0]),
            R"({"name":"x","unit":"px","accepts":["px","%","pt"],"default":null,"range":null,"animatable":true,)"
            R"("internal":"transform.placement.position[0] = (x + w/2)/W","deprecatedNames":["centerX","center"],)"
            R"("status":"stable"})");
  EXPECT_EQ(compact_json_text(properties[5]["accepts"]),
            R"x(["factor","%","[sx, sy] or \"sx sy\" (per axis: stored as scaleX and scaleY with size = 1)"])x");
  EXPECT_EQ(compact_json_text(properties[5]["deprecatedNames"]), R"(["size","scaleX","scaleY"])");
  EXPECT_EQ(compact_json_text(properties[2]["range"]), "[0,null]");
  EXPECT_EQ(properties[2]["deprecatedNames"], Json::array());
  EXPECT_EQ(compact_json_text(properties[6]["range"]), "[0,1]");
  EXPECT_EQ(properties[4]["default"], 0);
  EXPECT_EQ(properties[7]["default"], "50% 50%");

  EXPECT_EQ(properties[10]["name"], "borderRadius");
  EXPECT_EQ(properties[23]["name"], "fontSize");
  EXPECT_EQ(properties[33]["name"], "blur");
  EXPECT_EQ(properties[56]["name"], "z");
  EXPECT_EQ(compact_json_text(properties[56]),
            R"({"name":"z","unit":"px toward the viewer","status":"reserved","note":"reserved, not yet supported"})");
  for (std::size_t i = properties.size() - 3; i < properties.size(); ++i) {
    EXPECT_FALSE(properties[i].contains("unit"));
    EXPECT_EQ(properties[i]["status"], "unsupported");
  }
  EXPECT_EQ(properties.back()["name"], "skewY");
}

TEST(DesignKeySchema, TimeRefusalsAndDeprecated) {
  const Json schema = design_key_schema();
  EXPECT_EQ(compact_json_text(schema["time"]["accepts"]), R"(["36","\"36f\"","\"1.5s\"","\"500ms\"","\"0:01.5\""])");
  ASSERT_EQ(schema["refusals"].size(), 33u);
  EXPECT_EQ(
      compact_json_text(schema["refusals"][13]),
      R"({"code":"bad-path","meaning":"SVG path data this build cannot read, or a path it cannot draw as one contour"})");
  ASSERT_EQ(schema["deprecated"].size(), 13u);
  EXPECT_EQ(compact_json_text(schema["deprecated"][0]), R"({"key":"center","deprecated":true,"use":"x and y"})");
  EXPECT_TRUE(strict_equal(schema, design_key_schema()));
}

}  // namespace
}  // namespace lt::units
