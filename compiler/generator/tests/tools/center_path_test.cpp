#include "lt/fusion/center_path.hpp"

#include <gtest/gtest.h>

#include "lt/fusion/transform_tools.hpp"
#include "lua_check.hpp"

namespace lt::fusion {
namespace {

Json path_object(const char* keys) { return Json{{"center_path_keyframes", Json::parse(keys)}}; }

TEST(CenterPath, UnreadablePathsAreDropped) {
  EXPECT_FALSE(write_center_path(Json::object()));
  EXPECT_FALSE(write_center_path(path_object(R"([{"frame":0,"value":[0.5,0.5]}])")));
  EXPECT_FALSE(write_center_path(path_object(R"([{"frame":0,"value":[0.5,0.5]},{"value":[1,1]}])")));
  EXPECT_FALSE(write_center_path(path_object(R"([{"frame":0,"value":[0.5,0.5]},{"frame":1,"value":[0.5]}])")));
  const auto still = write_center_path(path_object(R"([{"frame":0,"value":[0.5,0.5]},{"frame":9,"value":[0.5,0.5]}])"));
  ASSERT_TRUE(still);
  EXPECT_FALSE(write_key_spline(*still, "P", "PD"));
}

TEST(CenterPath, PolyPathWithLockedDisplacementRows) {
  const auto keys = write_center_path(path_object(
      R"([{"frame":10,"value":[1,0.5],"easing":3,"ease_handles":[0.1,0.2,0.3]},{"frame":0,"value":[0.5,0.5],"spatial_out":[0.1,0]}])"));
  ASSERT_TRUE(keys);
  EXPECT_EQ((*keys)[0].frame, 0);
  EXPECT_EQ((*keys)[1].easing, "Linear");
  EXPECT_FALSE((*keys)[1].ease_handles);
  const auto text = write_key_spline(*keys, "TPath", "TPathDisplacement");
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("\t\t\t\t\t\t\t{ LockY = true, X = 0, Y = 0, RX = 0.1, RY = 0 },\n"
                       "\t\t\t\t\t\t\t{ LockY = true, X = 0.5, Y = 0 },\n"),
            std::string::npos);
  EXPECT_NE(text->find("\t\t\t\t[0] = { 0, RH = { 3.333333, 0.333333 }, Flags = { LockedY = true } },\n"
                       "\t\t\t\t[10] = { 1, LH = { 6.666667, 0.666667 }, Flags = { LockedY = true } }\n"),
            std::string::npos);
  EXPECT_EQ(text->substr(text->size() - 4), "\t\t},");
  const std::string transform =
      write_transform_keys("T", "In", path_object(R"([{"frame":0,"value":[0.5,0.5]},{"frame":10,"value":[1,0.5]}])"));
  EXPECT_NE(transform.find("Center = Input {\n\t\t\t\t\tSourceOp = \"TPath\",\n\t\t\t\t\tSource = \"Position\","),
            std::string::npos);
  testing::expect_lua_chunk("{\n" + transform + "}");
}

TEST(CenterPath, ProgressFollowsSegmentLengths) {
  const auto keys = write_center_path(
      path_object(R"([{"frame":0,"value":[0,0.5]},{"frame":5,"value":[0.6,0.5]},{"frame":9,"value":[0.9,0.5]}])"));
  EXPECT_NEAR(path_segment_length((*keys)[0], (*keys)[1]), 0.6, 1e-12);
  const auto text = write_key_spline(*keys, "P", "PD");
  EXPECT_NE(text->find("[5] = { 0.666667"), std::string::npos);
}

}  // namespace
}  // namespace lt::fusion
