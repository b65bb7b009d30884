#include "lt/engine/animation/simplify.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "lt/engine/animation/sampling.hpp"

namespace lt::engine {
namespace {

SimplifyReport simplify(const char* keys, SimplifyTolerance tolerance = {}) {
  Json list = Json::parse(keys);
  return simplify_keys(list.get_ref<const Json::array_t&>(), tolerance);
}

TEST(Simplify, Refusals) {
  struct Case {
    const char* keys;
    const char* message;
  };
  const Case cases[] = {
      {R"([{"frame":0,"value":0},{"frame":1,"value":1}])", "two keys or fewer"},
      {R"([{"frame":0,"value":0},{"frame":10,"value":1},{"frame":10,"value":2}])", "two keys on one frame"},
      {R"([{"frame":0,"value":0},{"frame":5,"value":"x"},{"frame":10,"value":2}])", "not a number or a list of numbers"},
      {R"([{"frame":0,"value":[0,0]},{"frame":5,"value":[1,2,3]},{"frame":10,"value":[2,2]}])",
       "not a number or a list of numbers"},
      {R"([{"frame":0,"value":0},{"value":1},{"frame":10,"value":2}])", "not a number or a list of numbers"},
      {R"([{"frame":0,"value":0},{"frame":10,"value":9},{"frame":20,"value":0}])", "nothing removable"},
  };
  for (const Case& c : cases) {
    SimplifyReport report = simplify(c.keys);
    EXPECT_EQ(report.message, c.message) << c.keys;
    EXPECT_EQ(report.before, report.after);
    EXPECT_EQ(report.max_error, 0.0);
  }
  SimplifyReport unsorted = simplify(R"([{"frame":20,"value":0},{"frame":0,"value":0},{"frame":10,"value":9}])");
  EXPECT_EQ(unsorted.message, "nothing removable");
  EXPECT_EQ(unsorted.frames, (std::vector<double>{0, 10, 20}));
}

TEST(Simplify, StraightAndConstantRunsMerge) {
  SimplifyReport line = simplify(R"([{"frame":0,"value":0},{"frame":10,"value":5,"baked":true},
                                     {"frame":20,"value":10,"leave":1,"leaveEase":[0,0,1,1]}])");
  EXPECT_EQ(line.message, "");
  EXPECT_EQ(line.after, 2u);
  EXPECT_EQ(compact_json_text(line.keys), R"([{"frame":0,"value":0},{"frame":20,"value":10,"easing":"Linear"}])");
  EXPECT_EQ(line.frames, (std::vector<double>{0, 20}));

  SimplifyReport flat = simplify(R"([{"frame":0,"value":[3,3]},{"frame":4,"value":[3,3]},{"frame":9,"value":[3,3],"easing":"Hold"},
                                     {"frame":12,"value":[3,3]},{"frame":20,"value":[3,3]}])");
  EXPECT_EQ(flat.message, "");
  // The Hold key and the one before it stay.
  EXPECT_EQ(flat.frames, (std::vector<double>{0, 4, 9, 20}));
  EXPECT_EQ(flat.keys[2]["easing"], "Hold");
  EXPECT_EQ(flat.keys[3]["easing"], "Linear");
}

TEST(Simplify, NamedEaseBeforeCustomAndOvershootLast) {
  // Keys sampled from one ease-in span collapse onto "Ease in".
  Json source = Json::parse(R"([{"frame":0,"value":0},{"frame":30,"value":90,"easing":"Ease in"}])");
  Json dense = Json::array();
  for (int f = 0; f <= 30; f += 3) dense.push_back({{"frame", f}, {"value", *evaluate_property_at(source, f)}});
  SimplifyReport eased = simplify_keys(dense.get_ref<const Json::array_t&>());
  EXPECT_EQ(eased.message, "");
  ASSERT_EQ(eased.after, 2u);
  EXPECT_EQ(eased.keys[1]["easing"], "Ease in");
  EXPECT_FALSE(eased.keys[1].contains("customEase"));

  source = Json::parse(R"([{"frame":0,"value":0},{"frame":30,"value":90,"customEase":[0.3,-0.4,0.6,1.3]}])");
  dense = Json::array();
  for (int f = 0; f <= 30; f += 2) dense.push_back({{"frame", f}, {"value", *evaluate_property_at(source, f)}});
  SimplifyReport overshoot = simplify_keys(dense.get_ref<const Json::array_t&>(), {0.005, 0.0});
  ASSERT_EQ(overshoot.message, "");
  EXPECT_LT(overshoot.after, dense.size());
  EXPECT_LE(overshoot.max_relative_error, 0.005 + 1e-9);
  bool leaves_unit_range = false;
  for (const Json& key : overshoot.keys) {
    if (key.value("easing", "") != "Custom") continue;
    double y1 = key["customEase"][1].get<double>();
    double y2 = key["customEase"][3].get<double>();
    leaves_unit_range |= y1 < 0 || y1 > 1 || y2 < 0 || y2 > 1;
  }
  EXPECT_TRUE(leaves_unit_range);
}

TEST(Simplify, CornersAndSampleFrames) {
  // A steep rise then a plateau: the joint at frame 10 is a turning point and a corner.
  SimplifyReport corner = simplify(R"([{"frame":0,"value":0},{"frame":5,"value":50},{"frame":10,"value":100},
                                       {"frame":15,"value":100},{"frame":20,"value":100}])");
  EXPECT_EQ(corner.message, "");
  ASSERT_EQ(corner.frames, (std::vector<double>{0, 10, 20}));
  EXPECT_EQ(corner.keys[1]["corner"], true);
  EXPECT_FALSE(corner.keys[2].contains("corner"));

  SimplifyReport fractional = simplify(R"([{"frame":0.5,"value":0},{"frame":5,"value":4.5},{"frame":10.25,"value":9.75}])");
  EXPECT_EQ(fractional.message, "");
  EXPECT_EQ(fractional.frames, (std::vector<double>{0.5, 10.25}));
}

}  // namespace
}  // namespace lt::engine

namespace lt::engine {
namespace {

TEST(Simplify, HugeSpansAreRefusedNotWalked) {
  SimplifyReport report = simplify_keys(
      Json::parse(R"([{"frame":0,"value":0},{"frame":5e8,"value":1},{"frame":1e9,"value":2}])").get_ref<const Json::array_t&>());
  EXPECT_EQ(report.message, "no fit within tolerance");
  EXPECT_EQ(report.after, 3u);
}

}  // namespace
}  // namespace lt::engine
