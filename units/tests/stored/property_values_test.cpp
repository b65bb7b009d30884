#include "lt/units/stored/property_values.hpp"

#include <gtest/gtest.h>

#include "stored_test_support.hpp"

namespace lt::units {
namespace {

using test::frame;
using test::json;
using test::text;
using K = ConversionKind;

constexpr const char* kEaseIn = "cubic-bezier(0.3333333333333333, 0, 0.6666666666666666, 0.3333333333333333)";

std::string stored_text(const char* property, K kind = K::Copy, bool exact = true) {
  return text(store_property_value(json(property), kind, frame(1920, 1080, 1, exact)));
}

std::string read_text(const Json& stored, K kind = K::Copy) { return text(read_stored_property(stored, kind, frame())); }

TEST(StoredProperty, StaticValuesAndMemberOrder) {
  EXPECT_EQ(stored_text(R"j({"keyframes":[],"static":0.5})j"), R"j({"value":0.5})j");
  EXPECT_EQ(stored_text(R"j({"static":0.5,"keyframes":[]})j"), R"j({"value":0.5,"x-order":["static","keyframes"]})j");
  for (const char* editing : {R"j({"keyframes":[],"static":0.5})j", R"j({"static":0.5,"keyframes":[]})j"}) {
    EXPECT_EQ(read_text(*store_property_value(json(editing), K::Copy, frame())), editing);
  }
  for (const char* unstorable : {R"j({"static":5})j", R"j({"keyframes":[],"static":5,"expression":"x"})j", R"j({"keyframes":{},"static":5})j",
                                 R"j({"keyframes":[]})j", "[1]"}) {
    EXPECT_EQ(stored_text(unstorable), "none") << unstorable;
  }
}

TEST(StoredProperty, EasesMoveToTheKeyWhereTheSegmentStarts) {
  const char* editing = R"j({"keyframes":[{"frame":0,"value":1,"easing":"Linear"},{"frame":10,"value":2,"easing":"Ease in"}],"static":1})j";
  const Json stored = *store_property_value(json(editing), K::Copy, frame());
  EXPECT_EQ(text(stored), std::string(R"j({"value":1,"keys":[{"at":0,"value":1,"ease":")j") + kEaseIn +
                              R"j(","x-ease":"Ease in"},{"at":10,"value":2}],"x-arrive":{"ease":"linear","x-ease":null}})j");
  EXPECT_EQ(read_text(stored), editing);
}

TEST(StoredProperty, EaseVocabulary) {
  struct Case {
    const char* keyframe;  // the second of two keyframes
    const char* stored;    // "none" when unstorable, else the first key's ease members
    const char* read;      // the second keyframe read back
  } cases[] = {
      {R"j({"frame":1,"value":0,"easing":"soft-in-out"})j", R"j("ease":"linear","x-ease":"soft-in-out")j",
       R"j({"frame":1,"value":0,"easing":"soft-in-out"})j"},
      {R"j({"frame":1,"value":0})j", R"j("ease":"linear")j", R"j({"frame":1,"value":0,"easing":"Linear"})j"},
      {R"j({"frame":1,"value":0,"easing":"Hold"})j", R"j("ease":"hold")j", R"j({"frame":1,"value":0,"easing":"Hold"})j"},
      {R"j({"frame":1,"value":0,"easing":"Custom","customEase":[0.42,0,0.58,1]})j", R"j("ease":"cubic-bezier(0.42, 0, 0.58, 1)")j",
       R"j({"frame":1,"value":0,"easing":"Custom","customEase":[0.42,0.0,0.58,1.0]})j"},
      {R"j({"frame":1,"value":0,"easing":"Custom"})j", R"j("ease":"linear","x-ease":"Custom")j", R"j({"frame":1,"value":0,"easing":"Custom"})j"},
      {R"j({"frame":1,"value":0,"easing":"Linear","customEase":[0,0,1,1]})j", "none", ""},
      {R"j({"frame":1,"value":0,"easing":"Custom","customEase":[0,0,1]})j", "none", ""},
      {R"j({"frame":1,"value":0,"spatialIn":[1,0],"spatialOut":[0,1]})j", "none", ""},
      {R"j({"frame":"1","value":0})j", "none", ""},
      {R"j({"frame":1})j", "none", ""},
      {R"j({"frame":1,"value":0,"leaveEase":3})j", "none", ""},
  };
  for (const auto& c : cases) {
    const std::string editing = std::string(R"j({"keyframes":[{"frame":0,"value":0,"easing":"Linear"},)j") + c.keyframe + R"j(],"static":0})j";
    const auto stored = store_property_value(json(editing), K::Copy, frame());
    if (std::string(c.stored) == "none") {
      EXPECT_FALSE(stored.has_value()) << c.keyframe;
      EXPECT_FALSE(store_property_value(json(editing), K::Copy, frame(1920, 1080, 1, false)).has_value()) << c.keyframe;
      continue;
    }
    ASSERT_TRUE(stored.has_value()) << c.keyframe;
    EXPECT_NE(text(stored).find(c.stored), std::string::npos) << text(stored);
    const auto read = read_stored_property(*stored, K::Copy, frame());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(text((*read)["keyframes"][1]), c.read);
  }
}

TEST(StoredProperty, KeyMembersKeepTheirOrderAndLeaveEase) {
  const char* editing = R"j({"keyframes":[{"value":3,"frame":2.5,"leaveEase":"out","easing":"Hold"}],"static":3})j";
  const Json stored = *store_property_value(json(editing), K::Copy, frame());
  EXPECT_EQ(text(stored), R"j({"value":3,"keys":[{"at":2.5,"value":3,"x-leave":"out","x-order":["value","frame","leaveEase","easing"]}],)j"
                          R"j("x-arrive":{"ease":"hold","x-ease":null}})j");
  EXPECT_EQ(read_text(stored), editing);
}

TEST(StoredProperty, ReadingRefusals) {
  for (const char* bad : {
           R"j({"keys":[]})j",
           R"j({"value":1,"keys":{}})j",
           R"j({"value":1,"keys":[]})j",
           R"j({"value":1,"keys":[{"at":0,"value":1}],"x-arrive":{}})j",
           R"j({"value":1,"keys":[{"at":0,"value":1}],"x-arrive":{"ease":"ease-in"}})j",
           R"j({"value":1,"keys":[{"at":0,"value":1}],"x-arrive":{"ease":"cubic-bezier(0.1,0.2,0.3,0.4)"}})j",
           R"j({"value":1,"keys":[{"at":0,"value":1}],"x-arrive":{"ease":"cubic-bezier( 0.1, 0.2, 0.3, 0.4 )"}})j",
           R"j({"value":1,"keys":[{"at":0,"value":1}],"x-arrive":{"ease":"cubic-bezier(inf, 0, 1, 1)"}})j",
           R"j({"value":1,"keys":[{"at":0,"value":1}],"x-arrive":{"ease":"cubic-bezier(nan, 0, 1, 1)"}})j",
           R"j({"value":1,"keys":[{"value":1}],"x-arrive":{"ease":"linear"}})j",
           R"j({"value":1,"keys":[1],"x-arrive":{"ease":"linear"}})j",
       }) {
    EXPECT_EQ(read_text(json(bad)), "none") << bad;
  }
  // An empty key list still needs its arrival ease; an ease on the last key is ignored.
  EXPECT_EQ(read_text(json(R"j({"value":1,"keys":[],"x-arrive":{"ease":"linear"}})j")), R"j({"keyframes":[],"static":1})j");
  EXPECT_EQ(read_text(json(R"j({"value":1,"keys":[{"at":0,"value":1,"ease":"bogus"}],"x-arrive":{"ease":"linear"},"notes":1})j")),
            R"j({"keyframes":[{"frame":0,"value":1,"easing":"Linear"}],"static":1})j");
}

TEST(StoredProperty, ValueKindsBothWays) {
  struct Case {
    K kind;
    const char* editing;
    const char* stored;
    const char* read;  // what reading the stored value gives
  } cases[] = {
      {K::Length, "0.5", "960.0", "0.5"},
      {K::Length, "1", "1920.0", "1.0"},
      {K::Point, "[0.5,0.25]", "[960.0,810.0]", "[0.5,0.25]"},
      {K::Angle, "30", "-30.0", "30.0"},
      {K::Angle, "0", "0.0", "0.0"},
      {K::Colour, "[1,0,0]", R"j("color(srgb 1 0 0)")j", "[1.0,0.0,0.0]"},
      {K::Colour, "[0,0,0,0.5]", R"j("color(srgb 0 0 0 / 0.5)")j", "[0.0,0.0,0.0,0.5]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text(encode_param_value(c.kind, json(c.editing), frame())), c.stored) << c.editing;
    EXPECT_EQ(text(decode_param_value(c.kind, json(c.stored), frame())), c.read) << c.stored;
  }
  EXPECT_EQ(text(encode_param_value(K::Point, json("[0.5,0.25,1]"), frame())), "none");
  EXPECT_EQ(text(encode_param_value(K::Colour, json("[1.2,0,0]"), frame())), "none");
  // -0 turns into +0 only when exactness is off.
  EXPECT_EQ(text(encode_param_value(K::Angle, json("-0.0"), frame())), "none");
  EXPECT_EQ(text(encode_param_value(K::Angle, json("-0.0"), frame(1920, 1080, 1, false))), "0.0");
  EXPECT_EQ(text(decode_param_value(K::Colour, json(R"j("color(srgb 2 0 0)")j"), frame())), "[1.0,0.0,0.0]");
  for (const char* bad : {R"j("color(srgb 1  0 0)")j", R"j("color(srgb 1 0)")j", R"j("color(srgb inf 0 0)")j",
                          R"j("color(srgb 1 0 0 / nan)")j", R"j("color(srgb )")j", "[1,0,0]"}) {
    EXPECT_EQ(text(decode_param_value(K::Colour, json(bad), frame())), "none") << bad;
  }
}

TEST(StoredProperty, MemberOrderNote) {
  const std::vector<std::string_view> canonical{"frame", "value", "easing"};
  EXPECT_FALSE(member_order_note(json("{}"), canonical).has_value());
  EXPECT_FALSE(member_order_note(json(R"j({"frame":0,"easing":"x"})j"), canonical).has_value());
  EXPECT_EQ(text(member_order_note(json(R"j({"easing":"x","frame":0})j"), canonical)), R"j(["easing","frame"])j");
  EXPECT_EQ(text(member_order_note(json(R"j({"frame":0,"other":1})j"), canonical)), R"j(["frame","other"])j");
}

}  // namespace
}  // namespace lt::units
