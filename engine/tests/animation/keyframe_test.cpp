#include "lt/engine/animation/keyframe.hpp"

#include <limits>

#include <gtest/gtest.h>

namespace lt::engine {
namespace {

TEST(KeyframeJson, WritesOnlyWhatIsSetInItsOrder) {
  Keyframe plain;
  plain.frame = 12;
  plain.value = 3;
  plain.corner = true;
  EXPECT_EQ(compact_json_text(keyframe_to_json(plain)), R"({"frame":12.0,"value":3,"easing":""})");

  Keyframe full;
  full.value = Json::parse(R"({"b":1,"a":[2]})");
  full.easing = "Custom";
  full.custom_ease = EaseCurve{0.1, 0.2, 0.3, 0.4};
  full.spatial_in = Vec2{1, 2};
  full.spatial_out = Vec2{-3, std::numeric_limits<double>::infinity()};
  full.spatial_uniform = true;
  full.spatial_corner = true;
  full.spatial_aspect = 2;
  EXPECT_EQ(compact_json_text(keyframe_to_json(full)),
            R"({"frame":0.0,"value":{"b":1,"a":[2]},"easing":"Custom","customEase":[0.1,0.2,0.3,0.4],)"
            R"("spatialIn":[1.0,2.0],"spatialOut":[-3.0,null],"spatialUniform":true,"spatialCorner":true,)"
            R"("spatialAspect":2.0})");
}

TEST(KeyframeJson, ReadingTakesDefaultsForWhatDoesNotFit) {
  Keyframe read = keyframe_from_json(Json::parse(
      R"({"frame":"7","easing":3,"customEase":[1,2,3],"spatialIn":[0,0],"spatialOut":[5,"x"],
          "spatialUniform":"true","spatialCorner":true,"spatialAspect":-2,"corner":1,"leaveEase":"x"})"));
  EXPECT_EQ(read.frame, 0.0);
  EXPECT_TRUE(read.value.is_null());
  EXPECT_EQ(read.easing, "");
  EXPECT_FALSE(read.custom_ease);
  EXPECT_FALSE(read.spatial_in);
  EXPECT_FALSE(read.spatial_out);
  EXPECT_FALSE(read.spatial_uniform);
  EXPECT_TRUE(read.spatial_corner);
  EXPECT_EQ(read.spatial_aspect, -2.0);
  EXPECT_FALSE(read.corner);

  Keyframe good = keyframe_from_json(Json::parse(
      R"({"frame":4.5,"value":[1,2],"easing":"Custom","customEase":[0,1,1,0],"spatialOut":[0,-3],"corner":true})"));
  EXPECT_EQ(good.frame, 4.5);
  EXPECT_EQ(good.custom_ease, (EaseCurve{0, 1, 1, 0}));
  EXPECT_EQ(good.spatial_out, (Vec2{0, -3}));
  EXPECT_TRUE(good.corner);
  EXPECT_EQ(keyframes_from_json(Json::parse(R"([1, {"frame":2}])")).size(), 2u);
  EXPECT_TRUE(keyframes_from_json(Json::object()).empty());
}

}  // namespace
}  // namespace lt::engine
