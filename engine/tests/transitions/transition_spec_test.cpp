#include "lt/engine/transitions/transition_spec.hpp"

#include <gtest/gtest.h>

namespace lt::engine {
namespace {

Json parsed(std::string_view text) { return parse_json(text).value(); }

TransitionSpec read(std::string_view text) { return read_transition(parsed(text)).value(); }

TEST(TransitionSpec, BareTypeReadsWithDefaultsAndWritesSevenMembers) {
  const TransitionSpec spec = read(R"({"type": "wipe"})");
  EXPECT_EQ(spec.id, "");
  EXPECT_EQ(spec.frames, 1.0);
  EXPECT_EQ(spec.ease, "easy");
  EXPECT_EQ(spec.align, TransitionAlign::Center);
  EXPECT_FALSE(spec.preset || spec.a);
  EXPECT_EQ(compact_json_text(transition_to_json(spec)),
            R"({"id":"","type":"wipe","frames":1.0,"ease":"easy","align":"center","params":{},"a":null})");
}

TEST(TransitionSpec, MembersReadLeniently) {
  struct FramesCase {
    const char* frames;
    double expected;
  };
  for (const FramesCase& c :
       {FramesCase{"2.5", 3}, {"2.4", 2}, {"0.9", 1}, {"0", 1}, {"\"12\"", 1}, {"-4", 1}, {"7", 7}}) {
    EXPECT_EQ(read(std::string(R"({"type": "push", "frames": )") + c.frames + "}").frames, c.expected) << c.frames;
  }
  for (const char* type : {R"("Wipe")", R"("shape")", "3"}) {
    EXPECT_FALSE(read_transition(parsed(std::string(R"({"type": )") + type + "}"))) << type;
  }
  EXPECT_FALSE(read_transition(parsed("[]")));
  for (const char* align : {R"("centre")", R"("middle")", "3", R"("START")"}) {
    EXPECT_EQ(read(std::string(R"({"type": "iris", "align": )") + align + "}").align, TransitionAlign::Center);
  }
  EXPECT_EQ(read(R"({"type": "iris", "align": "start"})").align, TransitionAlign::Start);
  EXPECT_EQ(read(R"({"type": "iris", "ease": "bounce"})").ease, "bounce");
  EXPECT_EQ(read(R"({"type": "iris", "promoted": ["soft", 3, "angle"]})").promoted,
            (std::vector<std::string>{"soft", "angle"}));
}

TEST(TransitionSpec, RoundTripKeepsEveryField) {
  const Json stored = parsed(R"({"id": "tr2", "type": "zoom", "frames": 12.0, "ease": "back-in", "align": "end",
    "params": {"amount": 0.2, "x": "kept"}, "preset": "p", "extras": [1, {"b": 2}], "a": "clip_1", "promoted": ["amount"]})");
  EXPECT_TRUE(strict_equal(transition_to_json(read_transition(stored).value()), stored));
}

TEST(TransitionSpec, ParametersFallBackToTheTypeDefaults) {
  EXPECT_EQ(transition_param_number(read(R"({"type": "wipe"})"), "soft"), 0.1);
  EXPECT_EQ(transition_param_number(read(R"({"type": "wipe", "params": {"soft": 0.4}})"), "soft"), 0.4);
  EXPECT_EQ(transition_param_number(read(R"({"type": "wipe", "params": {"soft": "0.4"}})"), "soft"), 0.1);
  EXPECT_EQ(transition_param_number(read(R"({"type": "dissolve"})"), "angle"), 0.0);
  EXPECT_EQ(transition_param_bool(read(R"({"type": "slide"})"), "over"), true);
  EXPECT_EQ(transition_param_bool(read(R"({"type": "push"})"), "over"), std::nullopt);
  EXPECT_EQ(transition_param_text(read(R"({"type": "zoom"})"), "dir"), "in");
  EXPECT_EQ(transition_param_text(read(R"({"type": "push"})"), "dir"), "left");
  EXPECT_EQ(transition_param_text(read(R"({"type": "dissolve"})"), "dir"), "");
}

TEST(TransitionSpec, DefaultsAndControlsPerType) {
  EXPECT_EQ(compact_json_text(transition_defaults("iris")), R"({"shape":"circle","soft":0.1,"cx":0.5,"cy":0.5})");
  EXPECT_EQ(compact_json_text(transition_defaults("zoom")), R"({"dir":"in","blur":0.3,"amount":0.4})");
  EXPECT_TRUE(transition_defaults("morph").empty());
  EXPECT_TRUE(transition_defaults("fade").empty());
  EXPECT_TRUE(transition_controls("dissolve").empty());
  const auto zoom = transition_controls("zoom");
  ASSERT_EQ(zoom.size(), 3u);
  EXPECT_EQ(zoom[1].key, "amount");
  EXPECT_EQ(zoom[1].max, 0.9);
  EXPECT_EQ(zoom[0].options, (std::vector<std::string>{"in", "out"}));
  EXPECT_EQ(transition_controls("slide")[1].kind, TransitionControl::Kind::Toggle);
  EXPECT_EQ(transition_controls("iris")[2].label, "Centre X");
}

}  // namespace
}  // namespace lt::engine
