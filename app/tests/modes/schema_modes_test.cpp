#include <gtest/gtest.h>

#include "lt/units/json.hpp"
#include "host/support/test_support.hpp"

using lt::app::testing::run_in_process;

TEST(SchemaModes, CommandSchemaParsesBack) {
  const auto run = run_in_process({"--schema"});
  EXPECT_EQ(run.code, 0);
  ASSERT_TRUE(run.out.ends_with("\n"));
  auto parsed = lt::parse_json(run.out);
  ASSERT_TRUE(parsed) << parsed.error();
  EXPECT_TRUE(parsed->is_array());
}

TEST(SchemaModes, DocumentSchemaIsTheResourceFileAsItStands) {
  lt::app::testing::ScopedEnv env;
  env.set("LUMATROPE_RESOURCE_ROOT", LT_SOURCE_ROOT);
  const auto run = run_in_process({"--doc-schema"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, lt::app::testing::read_text(std::string(LT_SOURCE_ROOT) + "/schema/document.json") + "\n");
  auto schema = lt::parse_json(run.out);
  ASSERT_TRUE(schema);
  EXPECT_EQ((*schema)["$defs"]["scene"]["required"], lt::Json::array({"tracks"}));
}
