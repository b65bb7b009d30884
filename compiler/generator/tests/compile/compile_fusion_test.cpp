#include "lt/fusion/compile_fusion.hpp"

#include <gtest/gtest.h>

#include <string>

#include "lt/fusion/merge_tools.hpp"
#include "lt/fusion/scene.hpp"
#include "lua_check.hpp"
#include "stand_in_emitters.hpp"

namespace lt::fusion {
namespace {

Json null_objects(size_t count) {
  Json objects = Json::array();
  for (size_t i = 0; i < count; ++i) objects.push_back(Json{{"kind", "null"}});
  return objects;
}

std::string refusal(const Json& objects, const FusionCompileSettings& settings = {}) {
  const auto result = compile_fusion(objects, settings);
  return result ? std::string("compiled") : result.error();
}

Json nested(int depth) {
  Json value = 1;
  for (int i = 0; i < depth; ++i) value = Json::array({value});
  return value;
}

TEST(CompileFusionLimits, SettingsRangesAreInclusive) {
  const auto with = [](auto change) {
    FusionCompileSettings s;
    change(s);
    return refusal(null_objects(1), s);
  };
  EXPECT_EQ(with([](auto& s) { s.frame_width = s.frame_height = 16384; }), "compiled");
  EXPECT_EQ(with([](auto& s) { s.frame_width = 16385; }), "compiler frame dimensions must be 1..16384");
  EXPECT_EQ(with([](auto& s) { s.frame_height = 0; }), "compiler frame dimensions must be 1..16384");
  EXPECT_EQ(with([](auto& s) { s.clip_duration = 1000000; }), "compiled");
  EXPECT_EQ(with([](auto& s) { s.clip_duration = 1000001; }),
            "compiler duration must be 1..1000000 and trim start nonnegative");
  EXPECT_EQ(with([](auto& s) { s.clip_duration = 0; }),
            "compiler duration must be 1..1000000 and trim start nonnegative");
  EXPECT_EQ(with([](auto& s) { s.trim_start = -1; }),
            "compiler duration must be 1..1000000 and trim start nonnegative");
  EXPECT_EQ(with([](auto& s) { s.target_width = 0; }), "compiled");
  EXPECT_EQ(with([](auto& s) { s.has_target = true, s.target_width = 0, s.target_height = 10; }),
            "invalid compiler target dimensions");
}

TEST(CompileFusionLimits, ObjectCountValueWalkAndSizes) {
  EXPECT_EQ(refusal(null_objects(4096)), "compiled");
  Json too_many = null_objects(4097);
  too_many[0]["deep"] = nested(40);
  EXPECT_EQ(refusal(too_many), "compiler object limit exceeded");

  EXPECT_EQ(refusal(Json::array({Json{{"kind", "null"}, {"v", nested(31)}}})), "compiled");
  EXPECT_EQ(refusal(Json::array({Json{{"kind", "null"}, {"v", nested(32)}}})),
            "compiler payload nesting/value limit exceeded");

  Json values = Json::array({Json{{"kind", "null"}, {"v", Json::array()}}});
  for (int i = 0; i < 99997; ++i) values[0]["v"].push_back(0);
  EXPECT_EQ(refusal(values), "compiled");  // 1 object + kind + array + 99997 numbers
  values[0]["v"].push_back(0);
  EXPECT_EQ(refusal(values), "compiler payload nesting/value limit exceeded");

  EXPECT_EQ(refusal(Json::array({Json{{"kind", "null"}, {"s", std::string(65536, 'a')}}})), "compiled");
  EXPECT_EQ(refusal(Json::array({Json{{"kind", "null"}, {"s", std::string(65537, 'a')}}})),
            "compiler string limit exceeded");
  EXPECT_EQ(refusal(Json::array({Json{{"kind", "null"}, {std::string(65537, 'k'), 1}}})),
            "compiler key limit exceeded");
  // The last object is walked first.
  EXPECT_EQ(refusal(Json::array({Json{{"s", std::string(65537, 'a')}}, Json{{"v", nested(40)}}})),
            "compiler payload nesting/value limit exceeded");

  Json big = Json::array({Json{{"kind", "null"}, {"a", std::string(60000, 'x')}}});
  size_t size = compact_json_text(big).size();
  while (size + 60010 < 2097152) {
    big.push_back(Json{{"kind", "null"}, {"a", std::string(60000, 'x')}});
    size = compact_json_text(big).size();
  }
  const size_t filler = 2097152 - size - std::string(R"(,{"a":""})").size();
  big.push_back(Json{{"a", std::string(filler, 'y')}});
  ASSERT_EQ(compact_json_text(big).size(), 2097152u);
  EXPECT_NE(refusal(big), "kelve input exceeds 2 MiB limit");
  big.back()["a"] = std::string(filler + 1, 'y');
  EXPECT_EQ(refusal(big), "kelve input exceeds 2 MiB limit");
}

TEST(CompileFusionLimits, SceneErrorsAndTheFailureGuard) {
  EXPECT_EQ(refusal(Json::array()), "the scene needs at least one object");
  EXPECT_EQ(refusal(Json::array({Json{{"kind", "Video"}}})), "not ported yet: _scene_object_tools for kind \"Video\"");
  EXPECT_EQ(refusal(Json::array({Json{{"kind", "null"}, {"node_graph", "fx"}}})),
            "the effect graph of object 1 is not a JSON object");

  struct Throwing : SceneEmitters {
    SceneResult text_plus(const Json&, const std::string&, const FusionCompileSettings&,
                          FusionWarnings&) const override {
      throw std::runtime_error("fault");
    }
  } throwing;
  const Json text = Json::array({Json{{"kind", "text"}}});
  const Json before = text;
  const auto failed = compile_fusion(text, {}, throwing);
  EXPECT_EQ(failed.error(), "local kelve failed; composition was not delivered");
  EXPECT_TRUE(strict_equal(text, before));
  EXPECT_TRUE(compile_fusion(null_objects(1), {}).has_value());
}

TEST(CompileFusionDocument, MediaOutFrameAndLuaSyntax) {
  const auto out = compile_fusion_payload(Json::parse(R"({"objects":[{"kind":"null"}],"clip_duration":48})"));
  ASSERT_TRUE(out.has_value()) << out.error();
  EXPECT_EQ(out->output_node, "Background");
  EXPECT_EQ(out->text, testing::read_golden("null_object.setting", &out->text));
  testing::expect_lua_chunk(out->text);
}

TEST(CompileFusionDocument, TargetSizeClearsFrameFormatSettings) {
  FusionCompileSettings settings;
  settings.has_target = true;
  settings.target_width = 3840;
  settings.target_height = 2160;
  const auto scaled = compile_fusion(null_objects(1), settings);
  EXPECT_EQ(scaled->text.find("UseFrameFormatSettings = Input { Value = 1, }"), std::string::npos);
  settings.target_width = 1920;
  settings.target_height = 1080;
  EXPECT_NE(compile_fusion(null_objects(1), settings)->text.find("UseFrameFormatSettings = Input { Value = 1, }"),
            std::string::npos);
  EXPECT_EQ(
      clear_frame_format_settings("UseFrameFormatSettings\nValue = 1 UseFrameFormatSettings = Input { Value\t=\t1, }"),
      "UseFrameFormatSettings\nValue = 1 UseFrameFormatSettings = Input { Value\t=\t0, }");
}

TEST(CompileFusionDocument, UnusableToolNamesInTextOrder) {
  const std::string text = write_media_out(
      "\t\tgood_1 = Merge {\n\t\t},\n\t\tbad-name = Merge {\n\t\t},\n\t\t1st = Blur {\n\t\t},\n"
      "\t\tnot a tool line\n\t\tx.y = Foo {\n\t\t},\n\t\tCaf\xc3\xa9 = Merge {\n\t\t},\n",
      "good_1");
  EXPECT_EQ(find_unusable_tool_names(text), (std::vector<std::string>{"bad-name", "1st", "x.y", "Caf\xc3\xa9"}));
  EXPECT_EQ(scene_error_text(UnusableToolNames{{"a-b", "c.d"}}), "unusable tool name(s): a-b, c.d");
}

TEST(CompileFusionDriver, ColourTargetAndScienceReachTheObjects) {
  struct Recording : SceneEmitters {
    mutable Json seen;
    SceneResult text_plus(const Json& object, const std::string&, const FusionCompileSettings&,
                          FusionWarnings&) const override {
      seen.push_back(object);
      return FusionSceneOutput{"", "Background"};
    }
  };
  const Json objects = Json::parse(R"([{"kind":"text","color":[0.01,0,0]},{"kind":"text","color_science":"own"}])");
  FusionCompileSettings settings;
  settings.colour_target = "display709";
  settings.color_science = "davinciYRGB";
  Recording recording;
  ASSERT_TRUE(compile_fusion(objects, settings, recording).has_value());
  EXPECT_DOUBLE_EQ(recording.seen[0]["color"][0].get<double>(), 0.045);
  EXPECT_EQ(recording.seen[0]["color_science"], "davinciYRGB");
  EXPECT_EQ(recording.seen[1]["color_science"], "own");
  for (const char* word : {"Display709", "scene709"}) {
    Recording other;
    settings.colour_target = word;
    ASSERT_TRUE(compile_fusion(objects, settings, other).has_value());
    EXPECT_EQ(other.seen[0]["color"][0], 0.01);
  }
}

}  // namespace
}  // namespace lt::fusion

namespace lt::fusion {
namespace {

TEST(CompileFusionDocument, KelvePayloadGoldenAndLuaSyntax) {
  std::ifstream in(std::string(LT_FIXTURES) + "/kelve_shape_and_text.payload.json", std::ios::binary);
  Json payload = Json::parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  // The kelve fixture carries a zero frame height on purpose; the compile refuses it as it stands.
  EXPECT_EQ(compile_fusion_payload(payload).error(), "compiler frame dimensions must be 1..16384");
  payload["frame_height"] = 1080;
  const Json before = payload;
  const auto out = compile_fusion(payload["objects"], read_fusion_settings(payload), testing::StandInSources{});
  ASSERT_TRUE(out.has_value()) << out.error();
  EXPECT_EQ(out->text, testing::read_golden("kelve_shape_and_text.setting", &out->text));
  EXPECT_TRUE(strict_equal(payload, before));
  testing::expect_lua_chunk(out->text);
}

// The same payload through the real Text+, shape and effect writers.
TEST(CompileFusionDocument, KelvePayloadWithShapesAndTextGolden) {
  std::ifstream in(std::string(LT_FIXTURES) + "/kelve_shape_and_text.payload.json", std::ios::binary);
  Json payload = Json::parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  payload["frame_height"] = 1080;
  const Json before = payload;
  const auto out = compile_fusion_payload(payload);
  ASSERT_TRUE(out.has_value()) << out.error();
  EXPECT_EQ(out->text, testing::read_golden("kelve_shape_and_text_tools.setting", &out->text));
  EXPECT_NE(out->text.find(" = TextPlus {"), std::string::npos);
  EXPECT_NE(out->text.find(" = sRectangle {"), std::string::npos);
  EXPECT_TRUE(strict_equal(payload, before));
  testing::expect_lua_chunk(out->text);
}

}  // namespace
}  // namespace lt::fusion
