#include "lt/app/path_tools/path_parts.hpp"

#include <gtest/gtest.h>

namespace lt::app::path_tools {
namespace {

Json json(std::string_view text) { return Json::parse(text); }

TEST(PathParts, ReadsWithPositionDefaults) {
  for (const char* text : {R"({"points": []})", "{}", R"({"points": 5})", "[]"}) {
    EXPECT_FALSE(read_path_part(json(text), 0)) << text;
  }
  auto second = read_path_part(json(R"({"points": [{"x": 1, "inX": 2.5, "y": "3", "corner": 1}]})"), 1);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->id, "part-2");
  EXPECT_EQ(second->name, "Path 2");
  EXPECT_TRUE(second->visible && second->closed && !second->locked);
  EXPECT_EQ(second->points, (std::vector<Pt>{{1, 0, 2.5, 0, 0, 0, false}}));
  EXPECT_EQ(read_path_part(json(R"({"points": [{}]})"), 0)->name, "Main Path");
  EXPECT_EQ(read_path_part(json(R"({"points": [{}]})"), 2)->name, "Path 3");

  auto flags = read_path_part(
      json(
          R"({"points": [{"corner": true}], "id": "p", "name": "Rim", "visible": 0, "locked": "yes", "closed": false})"),
      4);
  ASSERT_TRUE(flags);
  EXPECT_EQ(flags->id, "p");
  EXPECT_EQ(flags->name, "Rim");
  EXPECT_TRUE(flags->visible);
  EXPECT_FALSE(flags->locked);
  EXPECT_FALSE(flags->closed);
  EXPECT_TRUE(flags->points[0].corner);
  EXPECT_TRUE(read_path_part(json(R"({"points": [{}], "visible": false, "locked": true})"), 0)->locked);
}

TEST(PathParts, EqualityComparesNumbers) {
  auto part = [](double x) {
    PathPart p{"part-1", "Main Path", {{x, 1, 0, 0, 0, 0, false}}};
    return std::vector<PathPart>{p};
  };
  EXPECT_TRUE(path_parts_equal(part(0.0), part(-0.0)));
  EXPECT_FALSE(path_parts_equal(part(1), part(2)));
  const auto nan = part(std::nan(""));
  EXPECT_FALSE(path_parts_equal(nan, nan));
  auto renamed = part(1);
  renamed[0].name = "Other";
  EXPECT_FALSE(path_parts_equal(part(1), renamed));
  auto longer = part(1);
  longer[0].points.push_back({});
  EXPECT_FALSE(path_parts_equal(part(1), longer));
}

}  // namespace
}  // namespace lt::app::path_tools
