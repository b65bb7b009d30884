#include "lt/fusion/node_spec_table.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace lt::fusion {
namespace {

TEST(NodeSpecTable, CompiledInCopyEqualsTheSchemaFile) {
  std::ifstream in(std::filesystem::path(LT_SOURCE_ROOT) / "schema" / "nodes.json", std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(node_spec_text(), file);
}

TEST(NodeSpecTable, HoldsThirtyKindsAndTheirParams) {
  const Json& table = node_spec_table();
  ASSERT_TRUE(table.is_object());
  EXPECT_EQ(table.size(), 30u);
  size_t params = 0;
  for (const auto& [key, spec] : table.items()) {
    ASSERT_TRUE(spec.contains("params")) << key;
    params += spec["params"].size();
    EXPECT_EQ(spec.contains("frame_size_dependent"), key != "control") << key;
  }
  EXPECT_EQ(params, 147u);
  // Loaded once: every reader sees the same table.
  EXPECT_EQ(&node_spec_table(), &table);
}

TEST(NodeSpecTable, Lookups) {
  EXPECT_EQ(find_node_spec(Json{{"type", "Blur"}}), nullptr);
  EXPECT_EQ(find_node_spec(Json{{"type", 3}}), nullptr);
  const Json* blur = find_node_spec(Json{{"type", "blur"}});
  ASSERT_NE(blur, nullptr);
  EXPECT_EQ(string_member(*blur, "fusion"), "Blur");
  const Json* y = find_param_spec(*find_node_spec_by_key("shadow"), "y");
  ASSERT_NE(y, nullptr);
  EXPECT_EQ((*y)["component"], 1);
  EXPECT_EQ((*y)["fusion"], Json::array({"ShadowOffset"}));
  EXPECT_EQ(find_param_spec(*blur, "nope"), nullptr);
}

TEST(NodeSpecTable, TiersThatHaveNoFusionForm) {
  EXPECT_TRUE(tier_refuses_node(*find_node_spec_by_key("combine")));
  EXPECT_FALSE(tier_refuses_node(*find_node_spec_by_key("control")));
  EXPECT_FALSE(tier_refuses_node(*find_node_spec_by_key("stylelayer")));
  EXPECT_TRUE(tier_refuses_node(Json{{"tier", "baked"}}));
  EXPECT_FALSE(tier_refuses_node(Json{{"tier", 1}}));
}

}  // namespace
}  // namespace lt::fusion
