// object.path arguments in px: which forms convert, which refuse, and the report they leave.
#include "lt/units/path_data/shape_path_input.hpp"

#include <gtest/gtest.h>

namespace lt::units {
namespace {

TEST(ShapePathInput, FormsThatPassRefuseOrConvert) {
  EXPECT_EQ(*shape_path_input(*parse_json(R"({"points":[[0,0],[1,1]]})"), 1920, 1080), std::nullopt);
  EXPECT_EQ(*shape_path_input(Json("d"), 1920, 1080), std::nullopt);
  const struct {
    const char* arguments;
    const char* why;
  } refusals[] = {
      {R"({"d":5})", "d must be a string of SVG path data"},
      {R"({"d":5,"points":[]})",
       "send one of d (SVG path data, px), pointsPx (px) or points (frame fractions), not several"},
      {R"({"pointsPx":[[0,0]],"points":[]})",
       "send one of d (SVG path data, px), pointsPx (px) or points (frame fractions), not several"},
  };
  for (const auto& r : refusals) {
    const auto result = shape_path_input(*parse_json(r.arguments), 1920, 1080);
    ASSERT_FALSE(result) << r.arguments;
    EXPECT_EQ(result.error().code, "bad-path");
    EXPECT_EQ(result.error().why, r.why);
  }
}

TEST(ShapePathInput, ReportsNodesBoundsArcsAndTheCallersClosed) {
  const auto px = shape_path_input(*parse_json(R"({"id":"a","pointsPx":[[0,0],[960,540]]})"), 1920, 1080);
  ASSERT_TRUE(px && *px);
  const Json& report = (*px)->report;
  EXPECT_EQ(report["source"], "pointsPx");
  EXPECT_EQ(report["nodes"], 2);
  EXPECT_EQ(compact_json_text(report["boundsPx"]), R"({"x":0.0,"y":0.0,"width":960.0,"height":540.0})");
  EXPECT_FALSE((*px)->arguments.contains("pointsPx"));
  EXPECT_EQ((*px)->arguments.begin().key(), "id");
  EXPECT_FALSE(report.contains("arcs"));

  const auto arc = shape_path_input(*parse_json(R"({"closed":false,"d":"M 0 0 A 50 50 0 0 1 100 0 Z"})"), 1920, 1080);
  ASSERT_TRUE(arc && *arc);
  EXPECT_TRUE((*arc)->report.contains("arcs"));
  EXPECT_EQ((*arc)->report["closed"], false);
  EXPECT_EQ((*arc)->arguments["closed"], false);
}

}  // namespace
}  // namespace lt::units
