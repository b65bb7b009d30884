#include "lt/engine/animation/spatial.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "lt/engine/animation/sampling.hpp"

namespace lt::engine {
namespace {

Json key(double frame, const char* value, const char* extra = "") {
  Json k = Json::parse(std::string(R"({"frame":)") + std::to_string(frame) + R"(,"value":)" + value + extra + "}");
  return k;
}

Vec2 point_of(const std::optional<Json>& value) { return *read_point(*value); }

TEST(SpatialCurve, WhichSpansAreCurved) {
  Json a = key(0, "[0,0]");
  Json b = key(10, "[100,0]");
  EXPECT_FALSE(span_curve(a, b));
  EXPECT_EQ(compact_json_text(*evaluate_property_at(Json::array({a, b}), 5)), "[50.0,0.0]");
  for (const char* handle : {R"([0,0])", R"([5,"x"])", R"([5,null])", R"([5])", R"([5,5,5])", R"("5,5")"}) {
    Json out = a;
    out["spatialOut"] = Json::parse(handle);
    EXPECT_FALSE(span_curve(out, b)) << handle;
  }
  Json out = a;
  out["spatialOut"] = Json::array({0, 50});
  auto curve = span_curve(out, b);
  ASSERT_TRUE(curve);
  EXPECT_EQ(curve->p1, (Vec2{0, 50}));
  EXPECT_EQ(curve->p2, curve->p3);
  Json not_a_point = key(10, "[100,0,0]", R"(,"spatialIn":[1,1])");
  EXPECT_FALSE(span_curve(out, not_a_point));
}

TEST(SpatialCurve, ArcLengthAgainstUniformTraversal) {
  Json a = key(0, "[0,0]", R"(,"spatialOut":[0,80])");
  Json b = key(10, "[100,0]", R"(,"spatialIn":[-10,10])");
  SpanCurve curve = *span_curve(a, b);
  Vec2 by_length = point_of(eval_spatial_span(a, b, 0.5));
  b["spatialUniform"] = true;
  Vec2 by_parameter = point_of(eval_spatial_span(a, b, 0.5));
  EXPECT_EQ(by_parameter, bezier_point(curve, 0.5));
  EXPECT_GT(std::hypot(by_length.x - by_parameter.x, by_length.y - by_parameter.y), 1.0);

  // Half the length is reached at the table's parameter.
  double t = arc_param_at(curve, 0.5, {1, 1});
  CoarseArcTable table = arc_length_table(curve, {1, 1});
  double half = table[kCoarseArcSteps] / 2.0;
  Vec2 p = bezier_point(curve, t);
  EXPECT_EQ(p, by_length);
  EXPECT_NEAR(bezier_length(curve, {1, 1}), table[kCoarseArcSteps], 0.05);
  EXPECT_GT(half, 0.0);
  // The cached table is the same as a fresh one, call after call.
  EXPECT_EQ(arc_param_at(curve, 0.5, {1, 1}), t);
}

TEST(SpatialCurve, AspectScalesXDistances) {
  Json a = key(0, "[0,0]", R"(,"spatialOut":[0,80])");
  Json b = key(10, "[100,0]");
  Vec2 plain = point_of(eval_spatial_span(a, b, 0.3));
  for (const char* aspect : {"0", "-1", "\"2\"", "1"}) {
    Json b2 = b;
    b2["spatialAspect"] = Json::parse(aspect);
    EXPECT_EQ(point_of(eval_spatial_span(a, b2, 0.3)), plain) << aspect;
  }
  Json wide = b;
  wide["spatialAspect"] = 2;
  EXPECT_NE(point_of(eval_spatial_span(a, wide, 0.3)), plain);
}

TEST(SpatialCurve, OvershootLeavesAlongTheEndChord) {
  Json a = key(0, "[0,0]", R"(,"spatialOut":[30,0])");
  Json b = key(10, "[100,0]", R"(,"spatialIn":[-30,0])");
  Vec2 past = point_of(eval_spatial_span(a, b, 1.25));
  EXPECT_NEAR(past.x, 125.0, 1e-9);
  EXPECT_NEAR(past.y, 0.0, 1e-12);
  Vec2 before = point_of(eval_spatial_span(a, b, -0.1));
  EXPECT_NEAR(before.x, -10.0, 1e-9);

  // A curve whose points coincide has no length: no offset, whatever the progress.
  Json c = key(0, "[5,5]", R"(,"spatialOut":[0,0])");
  Json d = key(10, "[5,5]", R"(,"spatialIn":[0,0])");
  c["spatialOut"] = Json::array({1e-300, 0});
  d["value"] = Json::array({5 + 1e-300, 5});
  for (double e : {-0.5, 0.5, 1.5}) {
    Vec2 p = point_of(eval_spatial_span(c, d, e));
    EXPECT_NEAR(p.x, 5.0, 1e-12);
    EXPECT_NEAR(p.y, 5.0, 1e-12);
  }
}

TEST(SpatialCurve, FineTable) {
  SpanCurve curve{{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  FineArcTable fine = fine_arc_length_table(curve, 1, 1);
  EXPECT_EQ(fine.total, 1e-12);
  SpanCurve line{{0, 0}, {10, 0}, {20, 0}, {30, 0}};
  FineArcTable straight = fine_arc_length_table(line, 2, 1);
  EXPECT_NEAR(straight.total, 60.0, 1e-9);
  EXPECT_NEAR(straight.lengths[200], 30.0, 1e-9);
}

}  // namespace
}  // namespace lt::engine
