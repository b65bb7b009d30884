#include "lt/units/text_keys/text_key_schema.hpp"

#include <gtest/gtest.h>

namespace lt::units {
namespace {

TEST(TextKeySchema, TenRowsOfTenMembers) {
  const Json rows = text_key_schema();
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0]["name"], "fontSize");
  EXPECT_EQ(rows[9]["name"], "overflow");
  for (const Json& row : rows) {
    EXPECT_EQ(row.size(), 10u);
    EXPECT_TRUE(row.contains("range"));
    EXPECT_EQ(compact_json_text(row["appliesTo"]), R"(["text"])");
  }
  EXPECT_EQ(compact_json_text(rows[2]["range"]), "[1,1000]");
  EXPECT_EQ(compact_json_text(rows[5]["default"]), "1.34");
  EXPECT_EQ(rows[3]["unit"], "normal | italic");
  EXPECT_TRUE(rows[4]["animatable"]);
  EXPECT_FALSE(rows[6]["animatable"]);
}

}  // namespace
}  // namespace lt::units
