#include <gtest/gtest.h>

#include "lt/units/shape_keys/shape_key_names.hpp"
#include "lt/units/shape_keys/shape_schema_rows.hpp"

namespace lt::units {
namespace {

TEST(ShapeKeyNames, KindsAndRefusedAttributes) {
  EXPECT_EQ(shape_key_kind("strokeWidth"), 6);
  EXPECT_FALSE(shape_key_kind("feather"));
  const auto miter = shape_key_info("strokeMiterlimit");
  ASSERT_TRUE(miter);
  EXPECT_EQ(miter->code, "unsupported");
  EXPECT_EQ(miter->why, "strokeMiterlimit is not supported: the Fusion join style has no miter limit");
  EXPECT_EQ(miter->valid["supported"].size(), 14u);
  EXPECT_EQ(compact_json_text(miter->example), R"({"key":"strokeWidth","value":"4px"})");
  EXPECT_FALSE(shape_key_info("strokeWidth"));
}

TEST(ShapeSchemaRows, ThirteenRowsOfElevenMembers) {
  const Json rows = shape_schema_rows();
  ASSERT_EQ(rows.size(), 13u);
  const bool animatable[] = {true, false, false, true, true, true, false, false, false, false, true, true, true};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].size(), 11u);
    EXPECT_EQ(rows[i]["animatable"], animatable[i]) << rows[i]["name"];
    EXPECT_EQ(rows[i]["deprecatedNames"], Json::array());
  }
  EXPECT_EQ(compact_json_text(rows[12]["range"]), "[-100,100]");
  EXPECT_EQ(rows[6]["accepts"][2], "\"8 4\"");
  EXPECT_EQ(compact_json_text(rows[4]["kelve"]),
            R"({"resolve":"exact","afterEffects":"approximate: layer Gaussian Blur"})");
}

}  // namespace
}  // namespace lt::units
