// Values of a read clip at a frame: stored values, pairs and axes, wires, in-ports, params by entry.
#include "lt/engine/read_model/property_reading.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "lt/engine/read_model/scene_model.hpp"

namespace lt::engine {
namespace {

constexpr const char* kPlacement = R"("containers":{"transform":{"entries":[{"id":"p","cap":"transform.placement"}]}})";

ClipModel clip_of(const std::string& members) {
  return read_clip_model(*parse_json("{" + std::string(kPlacement) + "," + members + "}"));
}

std::string value_text(const std::optional<Json>& value) { return value ? compact_json_text(*value) : "none"; }

TEST(PropertyReading, KeysWinOverTheStaticValueAndAnEmptyListLeavesIt) {
  const ClipModel keyed = clip_of(
      R"("properties":{"tr.p.rotation":{"static":40,"keyframes":[{"frame":0,"value":0},{"frame":10,"value":10}]}})");
  EXPECT_EQ(property_number_at(keyed, "angle", 5, -1), 5);
  const ClipModel unkeyed = clip_of(R"("properties":{"tr.p.rotation":{"static":40,"keyframes":[]}})");
  EXPECT_EQ(property_number_at(unkeyed, "angle", 5, -1), 40);
  EXPECT_EQ(property_number_at(unkeyed, "missing", 5, -1), -1);
}

TEST(PropertyReading, CentreAndAxesFollowWhatIsStored) {
  struct Case {
    const char* properties;
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      // both axes stored: the centre joins them
      {R"("tr.p.position":{"static":[0.1,0.2]},"tr.p.positionX":{"static":0.3},"tr.p.positionY":{"static":0.4})",
       "center", "[0.3,0.4]"},
      // one axis only: the stored pair
      {R"("tr.p.position":{"static":[0.1,0.2]},"tr.p.positionX":{"static":0.3})", "center", "[0.1,0.2]"},
      // an axis at its default reads the pair's element
      {R"("tr.p.position":{"static":[0.1,0.2]},"tr.p.positionX":{"static":0.5000000001})", "centerX", "0.1"},
      // an axis off its default, or keyed, is live
      {R"("tr.p.position":{"static":[0.1,0.2]},"tr.p.positionX":{"static":0.7})", "centerX", "0.7"},
      {R"("tr.p.position":{"static":[0.1,0.2]},"tr.p.positionX":{"static":0.5,"keyframes":[{"frame":0,"value":0.9}]})",
       "centerX", "0.9"},
      {R"("tr.p.scale":{"static":[2,3]})", "scaleY", "3"},
  };
  for (const Case& c : cases) {
    const ClipModel clip = clip_of(std::string(R"("properties":{)") + c.properties + "}");
    EXPECT_EQ(value_text(property_value_at(clip, c.name, 0)), c.expected) << c.properties;
  }
}

TEST(PropertyReading, NumberAndPairReadersTakeTheDefaultForOtherKinds) {
  const ClipModel clip =
      clip_of(R"("properties":{"a":{"static":[1]},"b":{"static":["a",3]},"c":{"static":true},"d":{"static":[4,5,6]}})");
  EXPECT_EQ(property_pair_at(clip, "a", 0, {7, 8}), (std::pair<double, double>{7, 8}));
  EXPECT_EQ(property_pair_at(clip, "b", 0, {7, 8}), (std::pair<double, double>{7, 3}));
  EXPECT_EQ(property_pair_at(clip, "d", 0, {7, 8}), (std::pair<double, double>{4, 5}));
  EXPECT_EQ(property_number_at(clip, "c", 0, 9), 9);
  EXPECT_FALSE(property_number_opt_at(clip, "c", 0));
  EXPECT_EQ(json_member_number(*parse_json(R"({"t":true,"f":false,"s":"1"})"), "t", 9), 1);
  EXPECT_EQ(json_member_number(*parse_json(R"({"t":true,"f":false,"s":"1"})"), "f", 9), 0);
  EXPECT_EQ(json_member_number(*parse_json(R"({"t":true,"f":false,"s":"1"})"), "s", 9), 9);
}

TEST(PropertyReading, WiresDriveNumbersAndOneAxisOfTheScale) {
  const ClipModel clip = clip_of(R"("properties":{"tr.p.rotation":{"static":10},"tr.p.scale":{"static":[2,3]},
      "tr.p.opacity":{"static":0.5},"src.s.width":{"static":[0.1,0.2]}},
      "paramLinks":[{"from":"angle","to":"tr.p.opacity","mul":0.01,"add":0.1},
                    {"from":"tr.p.rotation","to":"tr.p.scaleX","mul":2}])");
  EXPECT_DOUBLE_EQ(property_number_at(clip, "blend", 0, -1), 0.2);
  EXPECT_EQ(value_text(property_value_at(clip, "tr.p.scale", 0)), "[20.0,3.0]");
  EXPECT_EQ(property_number_at(clip, "scaleX", 0, -1), 20);
  // a link on a keyed param takes no part
  const ClipModel keyed = clip_of(R"("properties":{"tr.p.rotation":{"static":10},
      "tr.p.opacity":{"keyframes":[{"frame":0,"value":0.7}]}},"paramLinks":[{"from":"angle","to":"blend"}])");
  EXPECT_EQ(property_number_at(keyed, "blend", 0, -1), 0.7);
}

TEST(PropertyReading, DrivingIndicesMustBeWholeAndInside) {
  for (const char* from : {"src.a.v#2", "src.a.v#", "src.a.v#-1", "src.a.v#+", "src.a.v#1x"}) {
    const ClipModel clip = clip_of(std::string(R"("properties":{"src.a.v":{"static":[4,5]},"src.a.n":{"static":1}},
        "paramLinks":[{"from":")") +
                                   from + R"(","to":"src.a.n"}])");
    EXPECT_FALSE(wire_source_number_at(clip, from, 0)) << from;
    EXPECT_EQ(property_number_at(clip, "src.a.n", 0, -1), 1) << from;
  }
  const ClipModel clip = clip_of(R"("properties":{"src.a.v":{"static":[4,5]}})");
  EXPECT_EQ(wire_source_number_at(clip, "src.a.v#+1", 0), 5);
  EXPECT_EQ(parse_element_index("18446744073709551615"), 18446744073709551615ull);
  EXPECT_FALSE(parse_element_index("18446744073709551616"));
}

TEST(PropertyReading, KeyedTestSeesPairsAndSplitCentres) {
  const ClipModel clip = clip_of(R"("properties":{"tr.p.scale":{"keyframes":[{"frame":0,"value":[1,1]}]},
      "tr.p.positionX":{"static":0.2},"tr.p.positionY":{"keyframes":[{"frame":0,"value":0.1}]}})");
  EXPECT_TRUE(param_is_keyed(clip, "scaleX"));
  EXPECT_TRUE(param_is_keyed(clip, "center"));
  EXPECT_FALSE(param_is_keyed(clip, "angle"));
}

TEST(PropertyReading, EntryParamsComeFromTheFirstEntryOfTheCap) {
  const ClipModel clip = read_clip_model(*parse_json(R"({"containers":{"source":{"entries":[
      {"id":"k","cap":"shape.stroke"},{"id":"g","cap":"shape.geometry_rectangle"},{"id":"k2","cap":"shape.stroke"}]}},
      "properties":{"src.k.width":{"static":4},"src.k2.width":{"static":9},"src.g.width":{"static":0.3},
      "src.k.paint":{"static":"none"},"src.g.color":{"static":[1,0]},"src.g.cornerRadius":{"keyframes":[
      {"frame":3,"value":0},{"frame":1,"value":1}]},"src.k.join":{"static":"bevel"}}})"));
  EXPECT_EQ(container_param_number_at(clip, "shape.stroke", ".width", 0, 0), 4);
  EXPECT_FALSE(container_param_key(clip, "shape.fill", ".width"));
  EXPECT_FALSE(container_param_key(clip, "shape.stroke", ".dash"));
  EXPECT_TRUE(paint_is_none(clip, "shape.stroke"));
  EXPECT_EQ(source_param_key(clip, ".width"), "src.g.width");
  EXPECT_EQ(source_param_number_at(clip, ".width", 0, 1), 0.3);
  EXPECT_EQ(source_param_number_at(clip, ".height", 0, 0.2), 0.2);
  EXPECT_EQ(source_param_colour(clip, ".color", {0, 0, 0, 0.5f}), (std::array<float, 4>{0, 0, 0, 0.5f}));
  EXPECT_EQ(corner_radius_key_frames(clip), (std::vector<double>{3, 1}));
  EXPECT_EQ(entry_choice_at(clip, "src", "k", "join", 0, {"miter", "round", "bevel"}), 2);
  EXPECT_EQ(entry_choice_at(clip, "src", "k", "missing", 0, {"miter", "round", "bevel"}), 0);
  EXPECT_EQ(entry_number_at(clip, "src", "k2", "width", 0, 1.5f), 9.0f);
  const ClipModel coloured = read_clip_model(*parse_json(R"({"containers":{"source":{"entries":[
      {"id":"g","cap":"shape.geometry_rectangle"}]}},"properties":{"src.g.color":{"static":[1,0,0]}}})"));
  EXPECT_EQ(source_param_colour(coloured, ".color", {0, 0, 0, 0.5f}), (std::array<float, 4>{1, 0, 0, 1}));
}

constexpr const char* kPortScene = R"({"tracks":[{"id":"t","clips":[
    {"id":"a","left":0,"duration":50,"containers":{"transform":{"entries":[{"id":"p","cap":"transform.placement"}]}},
     "properties":{"tr.p.rotation":{"keyframes":[{"frame":0,"value":0},{"frame":10,"value":100}]},
                   "tr.p.position":{"static":[0.25,0.75]}},
     "inPorts":[{"id":"n1","clip":"b","path":"tr.q.rotation"}]},
    {"id":"b","left":5,"duration":50,"sourceIn":2,"containers":{"transform":{"entries":[{"id":"q","cap":"transform.placement"}]}},
     "properties":{"tr.q.rotation":{"keyframes":[{"frame":0,"value":0},{"frame":20,"value":20}]}},
     "inPorts":[{"id":"n2","clip":"a","path":"in.n1"},{"id":"p3","clip":"a","path":"tr.p.position"}]}]}]})";

TEST(PropertyReading, InPortsReadTheSourceAtItsOwnFrameAndStopCycles) {
  const auto scene = read_scene_model(*parse_json(kPortScene));
  ASSERT_TRUE(scene);
  const ClipModel& a = scene->tracks[0].clips[0];
  const ClipModel& b = scene->tracks[0].clips[1];
  // a's frame 10 is composition frame 10, b's local frame 10 - 5 + 2 = 7
  const InPortRead read = in_port_value_at(a, "in.n1", 10);
  EXPECT_TRUE(read.in_port);
  EXPECT_EQ(read.value, 7);
  EXPECT_FALSE(in_port_value_at(a, "tr.p.rotation", 10).in_port);
  EXPECT_FALSE(in_port_value_at(a, "in.zz", 0).value);
  // b reads a's port, which reads b: the chain ends where a pair repeats, and a later read still works
  EXPECT_EQ(in_port_value_at(b, "in.n2", 7).value, 7);
  EXPECT_EQ(in_port_value_at(b, "in.p3#1", 0).value, 0.75);
  EXPECT_FALSE(in_port_value_at(b, "in.p3#2", 0).value);
  const auto both = in_port_values_at(b, "in.p3", 0);
  ASSERT_TRUE(both);
  EXPECT_EQ(*both, (std::vector<std::optional<double>>{0.25, 0.75}));
  EXPECT_FALSE(in_port_values_at(b, "tr.q.rotation", 0));
}

TEST(PropertyReading, InPortCyclesEndWithNoneOnEachThread) {
  const auto scene = read_scene_model(*parse_json(R"({"tracks":[{"id":"t","clips":[
      {"id":"a","duration":5,"inPorts":[{"id":"n1","clip":"b","path":"in.n2"}]},
      {"id":"b","duration":5,"inPorts":[{"id":"n2","clip":"a","path":"in.n1"}]}]}]})"));
  ASSERT_TRUE(scene);
  const ClipModel& a = scene->tracks[0].clips[0];
  std::optional<double> other = 1;
  std::thread worker([&] { other = in_port_value_at(a, "in.n1", 0).value; });
  const InPortRead read = in_port_value_at(a, "in.n1", 0);
  worker.join();
  EXPECT_TRUE(read.in_port);
  EXPECT_FALSE(read.value);
  EXPECT_FALSE(other);
}

TEST(PropertyReading, ObjectsAreFoundDepthFirstInTrackOrder) {
  const auto scene = read_scene_model(*parse_json(R"({"tracks":[
      {"id":"t1","clips":[{"id":"g","objectType":"group","tracks":[{"id":"in","clips":[{"id":"x","label":"inner"}]}]}]},
      {"id":"t2","clips":[{"id":"x","label":"outer"}]}],
      "audioTracks":[{"id":"a","clips":[{"id":"s"}]}]})"));
  ASSERT_TRUE(scene);
  const ClipModel* found = find_object_in_timeline(*scene, "x");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->label, "inner");
  EXPECT_EQ(find_object_in_timeline(*scene, "s"), nullptr);
}

}  // namespace
}  // namespace lt::engine
