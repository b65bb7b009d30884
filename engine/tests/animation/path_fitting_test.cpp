#include "lt/engine/animation/path_fitting.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "lt/engine/animation/sampling.hpp"

namespace lt::engine {
namespace {

double axis_at(const Json& keys, double frame) { return evaluate_property_at(keys, frame, ScalarHint::yes)->get<double>(); }

TEST(HermiteFitting, SplitsAtWholeFramesOnlyWhenAsked) {
  MotionSampler line = [](double f) { return Vec2{f, 0}; };
  std::vector<HermitePiece> pieces;
  int asked = 0;
  fit_hermite_pieces(line, 0, 1.5, [&](const HermitePiece&) { return ++asked, false; }, pieces);
  EXPECT_EQ(pieces.size(), 1u);
  EXPECT_EQ(asked, 0);

  pieces.clear();
  fit_hermite_pieces(line, 0, 3, [](const HermitePiece& p) { return p.end - p.start < 3; }, pieces);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].end, 2.0);  // 1.5 rounds away from zero
  EXPECT_EQ(pieces[1].start, 2.0);

  pieces.clear();
  fit_hermite_pieces(line, 0, std::nan(""), [](const HermitePiece&) { return false; }, pieces);
  EXPECT_EQ(pieces.size(), 1u);
}

TEST(HermiteFitting, EasedPieceAndAxisEase) {
  EXPECT_EQ(axis_ease(5, 100, -100, 5 + 1e-10), kLinearEase);
  EaseCurve ease = axis_ease(0, 30, 90, 90);
  EXPECT_EQ(ease, (EaseCurve{kOneThird, 30.0 / 90.0, kTwoThirds, 1.0}));
  HermitePiece piece{{0, 0}, {10, 0}, {20, 30}, {30, 30}, 0, 3};
  Vec2 mid = eval_eased_piece(piece, 1.5);
  EXPECT_NEAR(mid.x, 15.0, 1e-5);
  EXPECT_NEAR(mid.y, 15.0, 1e-5);
}

TEST(AxisSplit, StraightAndHeldSpansSplitOneToOne) {
  Json keys = Json::parse(R"([{"frame":0,"value":[0,0],"easing":"S-curve"},
                               {"frame":10,"value":[100,0],"easing":"Ease in","spatialCorner":true,"corner":true}])");
  AxisKeyLists split = split_spatial_keyframes(keys);
  EXPECT_EQ(compact_json_text(split.x),
            R"([{"frame":0,"value":0,"easing":"S-curve"},{"frame":10,"value":100,"easing":"Ease in","spatialCorner":true,"corner":true}])");
  EXPECT_EQ(compact_json_text(split.y),
            R"([{"frame":0,"value":0,"easing":"S-curve"},{"frame":10,"value":0,"easing":"Ease in","spatialCorner":true,"corner":true}])");

  Json held = Json::parse(R"([{"frame":0,"value":[0,0],"spatialOut":[0,40]},
                               {"frame":10,"value":[100,0],"easing":"Hold","spatialIn":[0,-50]}])");
  split = split_spatial_keyframes(held);
  EXPECT_EQ(split.x.size(), 2u);
  EXPECT_EQ(compact_json_text(split.y[1]), R"({"frame":10,"value":0,"easing":"Hold"})");
}

TEST(AxisSplit, CurvedSpanIsFittedWithCustomEases) {
  Json keys = Json::parse(R"([{"frame":0,"value":[0,0]},
                               {"frame":10,"value":[100,0],"easing":"S-curve","spatialIn":[0,-50],"leave":1}])");
  AxisKeyLists split = split_spatial_keyframes(keys);
  ASSERT_GT(split.x.size(), 2u);
  ASSERT_EQ(split.x.size(), split.y.size());
  for (std::size_t i = 1; i < split.x.size(); ++i) {
    for (const Json* list : {&split.x, &split.y}) {
      const Json& key = (*list)[i];
      EXPECT_EQ(key["easing"], "Custom");
      EXPECT_EQ(key["customEase"][0].get<double>(), kOneThird);
      EXPECT_EQ(key["customEase"][2].get<double>(), kTwoThirds);
      double frame = key["frame"].get<double>();
      EXPECT_TRUE(frame == std::floor(frame) || i + 1 == split.x.size());
    }
  }
  EXPECT_EQ(compact_json_text(split.x.back()).find("spatial"), std::string::npos);
  EXPECT_EQ(split.x.back()["leave"], 1);
  EXPECT_EQ(split.x.back()["frame"], 10);
  // Piece ends sit on the path; inside, pieces of 2 frames or more were checked to 1e-4, and the
  // shorter ones are accepted unchecked.
  for (double f = 0; f <= 10; f += 0.5) {
    Vec2 want = *read_point(*evaluate_property_at(keys, f));
    double tolerance = f == std::floor(f) ? 1e-9 : 0.05;
    EXPECT_NEAR(axis_at(split.x, f), want.x, tolerance) << f;
    EXPECT_NEAR(axis_at(split.y, f), want.y, tolerance) << f;
  }
}

TEST(AxisMerge, UnalignedKeysBecomeUniformCurves) {
  Json x = Json::parse(R"([{"frame":0,"value":0},{"frame":10,"value":100,"easing":"S-curve"}])");
  Json y = Json::parse(R"([{"frame":0,"value":0},{"frame":5,"value":80,"easing":"Ease out"},{"frame":10,"value":0}])");
  Json merged = merge_axis_keyframes(x, y, {0.5, 0.5});
  ASSERT_GE(merged.size(), 3u);
  EXPECT_EQ(compact_json_text(merged[0]).find("spatialUniform"), std::string::npos);
  for (std::size_t i = 1; i < merged.size(); ++i) {
    EXPECT_EQ(merged[i]["easing"], "Linear");
    EXPECT_EQ(merged[i]["spatialUniform"], true);
  }
  for (double f = 0; f <= 10; f += 0.5) {
    Vec2 got = *read_point(*evaluate_property_at(merged, f));
    EXPECT_NEAR(got.x, axis_at(x, f), 1e-4 + 1e-9) << f;
    EXPECT_NEAR(got.y, axis_at(y, f), 1e-4 + 1e-9) << f;
  }
}

TEST(AxisMerge, AlignedKeysThirdsRuleAndFlags) {
  Json x = Json::parse(R"([{"frame":0,"value":0},{"frame":3.0000004,"value":10,"easing":"Hold"}])");
  Json y = Json::parse(R"([{"frame":0,"value":5},{"frame":3,"value":20,"easing":"Hold","spatialCorner":true}])");
  Json merged = merge_axis_keyframes(x, y, {0, 0});
  EXPECT_EQ(compact_json_text(merged),
            R"([{"frame":0.0,"value":[0.0,5.0],"easing":"Linear"},{"frame":3.0,"value":[0.0,20.0],"easing":"Hold"}])");

  // Ease in on X against Linear on Y: time handles on thirds, so one exact uniform curve.
  x = Json::parse(R"([{"frame":0,"value":0},{"frame":10,"value":90,"easing":"Ease in"}])");
  y = Json::parse(R"([{"frame":0,"value":0},{"frame":10,"value":30},{"frame":20,"value":60}])");
  merged = merge_axis_keyframes(x, y, {0, 0});
  ASSERT_GE(merged.size(), 3u);
  EXPECT_EQ(compact_json_text(merged[0]["spatialOut"]), "[0.0,10.0]");
  EXPECT_EQ(compact_json_text(merged[1]["spatialIn"]), "[-60.0,-10.0]");
  EXPECT_EQ(merged[1]["frame"], 10.0);
  for (double f = 0; f <= 20; f += 0.5) {
    Vec2 got = *read_point(*evaluate_property_at(merged, f));
    EXPECT_NEAR(got.x, axis_at(x, f), 1e-4 + 1e-9) << f;
    EXPECT_NEAR(got.y, axis_at(y, f), 1e-4 + 1e-9) << f;
  }

  // An X key without the flag hides the Y key's; an empty X list takes the default.
  x = Json::parse(R"([{"frame":4,"value":1}])");
  y = Json::parse(R"([{"frame":4,"value":2,"spatialCorner":true,"corner":true}])");
  EXPECT_EQ(compact_json_text(merge_axis_keyframes(x, y, {0, 0})), R"([{"frame":4.0,"value":[1.0,2.0],"easing":"Linear"}])");
  EXPECT_EQ(compact_json_text(merge_axis_keyframes(Json::array(), y, {7, 0})),
            R"([{"frame":4.0,"value":[7.0,2.0],"easing":"Linear","corner":true,"spatialCorner":true}])");
}

TEST(KeyWrites, HandlesEasesAndFollowingKeys) {
  Json key = Json::parse(R"({"frame":1,"spatialIn":[1,1],"value":2})");
  set_key_handle(key, "spatialIn", Vec2{1e-13, 0});
  EXPECT_EQ(compact_json_text(key), R"({"frame":1,"value":2})");
  set_key_handle(key, "spatialOut", Vec2{3, 4});
  set_custom_ease(key, {0.1, 0.2, 0.3, 0.4});
  EXPECT_EQ(compact_json_text(key),
            R"({"frame":1,"value":2,"spatialOut":[3.0,4.0],"easing":"Custom","customEase":[0.1,0.2,0.3,0.4]})");
  Json not_object = 5;
  set_key_handle(not_object, "spatialIn", Vec2{1, 1});
  EXPECT_EQ(not_object, 5);

  Json keys = Json::parse(R"([{"frame":0},{"frame":5},{"frame":10},{"frame":5}])");
  EXPECT_EQ(find_following_key(keys, 0, 5), &keys[1]);
  EXPECT_EQ(find_following_key(keys, 5, 10), &keys[2]);
  EXPECT_EQ(find_following_key(keys, 0, 10), nullptr);
  EXPECT_EQ(find_following_key(keys, 3, 5), nullptr);
}

TEST(DistanceProfile, TableAndPointByDistance) {
  MotionSampler still = [](double) { return Vec2{1, 1}; };
  DistanceTable table = motion_distance_table(still, 0, 2);
  ASSERT_EQ(table.values.size(), 17u);
  EXPECT_EQ(table.values[8], 0.5);
  MotionSampler accelerating = [](double f) { return Vec2{f * f, 0}; };
  table = motion_distance_table(accelerating, 0, 10);
  SpanCurve line{{0, 0}, {0, 100}, {0, 200}, {0, 300}};
  Vec2 half = eval_path_by_distance(line, table, std::sqrt(50.0));
  EXPECT_NEAR(half.y, 150.0, 0.5);
  EXPECT_EQ(eval_path_by_distance(line, table, 99), (Vec2{0, 300}));
  EXPECT_EQ(eval_path_by_distance(line, table, -5), (Vec2{0, 0}));
}

}  // namespace
}  // namespace lt::engine

namespace lt::engine {
namespace {

TEST(HermiteFitting, HugeSpansStayBounded) {
  // A document may put two keys a billion frames apart; the fit must still end promptly.
  Json keys = Json::parse(R"([{"frame":0,"value":[0,0],"spatialOut":[0,900]},{"frame":1e9,"value":[100,0]}])");
  AxisKeyLists split = split_spatial_keyframes(keys);
  EXPECT_LE(split.x.size(), 3u);
  EXPECT_EQ(split.x.back()["value"], 100);
}

}  // namespace
}  // namespace lt::engine
