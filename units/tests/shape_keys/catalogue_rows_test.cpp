#include <gtest/gtest.h>

#include "lt/units/design/key_schema.hpp"
#include "lt/units/shape_keys/shape_schema_rows.hpp"
#include "lt/units/text_keys/text_key_schema.hpp"

namespace lt::units {
namespace {

// The shape rows follow the ten placement rows, the text rows follow the shape rows, unchanged.
TEST(CatalogueRows, ShapeAndTextRowsSitInTheDesignKeySchema) {
  const Json properties = design_key_schema()["properties"];
  const Json shape_rows = shape_schema_rows();
  const Json text_rows = text_key_schema();
  ASSERT_EQ(shape_rows.size(), 13u);
  ASSERT_EQ(text_rows.size(), 10u);
  ASSERT_GE(properties.size(), 33u);
  for (std::size_t i = 0; i < shape_rows.size(); ++i) EXPECT_TRUE(strict_equal(properties[10 + i], shape_rows[i]));
  for (std::size_t i = 0; i < text_rows.size(); ++i) EXPECT_TRUE(strict_equal(properties[23 + i], text_rows[i]));
  EXPECT_EQ(member_names(text_rows[0]), Json::array({"name", "unit", "accepts", "default", "range", "animatable",
                                                     "internal", "deprecatedNames", "status", "appliesTo"}));
  EXPECT_EQ(text_rows[9]["name"], "overflow");
  EXPECT_TRUE(text_rows[1]["range"].is_null());
}

}  // namespace
}  // namespace lt::units
