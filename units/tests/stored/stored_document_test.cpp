#include "lt/units/stored/stored_document.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "stored/stored_depth.hpp"
#include "stored_test_support.hpp"

namespace lt::units {
namespace {

using test::json;
using test::text;

constexpr const char* kRoundTripFixtures[] = {"project", "bare_scene", "odd_document", "mixed_numbers"};

// What a save and an open do: store, write pretty text, parse it, open it.
Result<Json> saved_and_opened(const Json& document) {
  auto parsed = parse_json(pretty_json_text(store_document(document)));
  if (!parsed) return parsed;
  return open_document_value(std::move(*parsed));
}

bool kept_whole(const Json& stored) {
  const auto legacy = stored.find("x-legacy");
  return legacy != stored.end() && legacy->is_object() && legacy->contains("document");
}

TEST(StoredDocument, FixturesRoundTripExactly) {
  for (const char* name : kRoundTripFixtures) {
    const Json document = json(test::read_fixture(std::string("roundtrip/") + name + ".json"));
    const auto opened = saved_and_opened(document);
    ASSERT_TRUE(opened.has_value()) << name << ": " << opened.error();
    EXPECT_EQ(text(*opened), text(document)) << name;
    EXPECT_FALSE(kept_whole(store_document(document))) << name << " fell back to the whole-document form";
  }
}

TEST(StoredDocument, GoldenStoredForms) {
  for (const char* name : {"project", "bare_scene"}) {
    const Json document = json(test::read_fixture(std::string("roundtrip/") + name + ".json"));
    const std::string produced = pretty_json_text(store_document(document)) + "\n";
    const std::string golden_name = std::string("golden/") + name + ".kelverproj";
    if (std::getenv("LT_UPDATE_GOLDEN")) std::ofstream(test::fixture_path(golden_name), std::ios::binary) << produced;
    const std::string golden = test::read_fixture(golden_name);
    const auto differs = std::mismatch(produced.begin(), produced.end(), golden.begin(), golden.end());
    EXPECT_TRUE(produced == golden) << "stored form of " << name << " changed near \""
                                    << produced.substr(static_cast<std::size_t>(differs.first - produced.begin()), 80)
                                    << "\" (LT_UPDATE_GOLDEN=1 rewrites it)";
  }
}

TEST(StoredDocument, DocumentLevelMembers) {
  EXPECT_EQ(text(store_document(json("{}"))), R"j({"format":"lumatrope/2","minApp":"0.1.8"})j");
  EXPECT_EQ(text(*open_document_value(store_document(json("{}")))), "{}");
  const Json project = json(R"j({"timelines":[],"bins":[],"media":[],"toolDefaults":{},"lastTimelineId":"tl_1"})j");
  EXPECT_EQ(
      text(store_document(project)),
      R"j({"format":"lumatrope/2","minApp":"0.1.8","comps":[],"bins":[],"media":[],"toolDefaults":{},"lastCompId":"tl_1"})j");
  const Json first_form = json(R"j({"format":"lumatrope/1","bins":[]})j");
  EXPECT_EQ(
      text(store_document(first_form)),
      R"j({"format":"lumatrope/2","minApp":"0.1.8","x-legacy":{"top":{"format":"lumatrope/1"},"order":["format","bins"]},"bins":[]})j");
  EXPECT_EQ(text(*document_from_value(store_document(first_form))), text(first_form));
  for (const char* value : {"[1,2]", R"j("text")j", "3", "null", "true"})
    EXPECT_EQ(text(store_document(json(value))), value);
  // A member the stored form owns keeps the document whole.
  const Json owned = json(R"j({"x-legacy":5,"comps":1})j");
  EXPECT_EQ(text(store_document(owned)),
            R"j({"format":"lumatrope/2","x-legacy":{"document":{"x-legacy":5,"comps":1}}})j");
  EXPECT_EQ(text(*open_document_value(store_document(owned))), text(owned));
}

TEST(StoredDocument, BareScenes) {
  // Without "x-legacy" the swap removal of "minApp" reorders a bare scene, so it is kept whole.
  const Json plain = json(R"j({"tracks":[],"sceneFps":30})j");
  EXPECT_EQ(text(store_document(plain)),
            R"j({"format":"lumatrope/2","x-legacy":{"document":{"tracks":[],"sceneFps":30}}})j");
  const Json usual = json(R"j({"sceneVersion":7,"tracks":[]})j");
  EXPECT_EQ(
      text(store_document(usual)),
      R"j({"format":"lumatrope/2","minApp":"0.1.8","layers":[],"x-legacy":{"fields":{"sceneVersion":7},"order":["sceneVersion","tracks"]}})j");
  EXPECT_EQ(text(*open_document_value(store_document(usual))), text(usual));
}

TEST(StoredDocument, FormatKinds) {
  struct Case {
    const char* value;
    StoredFormatKind kind;
  } cases[] = {
      {R"j({"format":"lumatrope/2"})j", StoredFormatKind::StoredForm},
      {R"j({"format":"lumatrope/2.3"})j", StoredFormatKind::StoredForm},
      {R"j({"format":"lumatrope/02"})j", StoredFormatKind::StoredForm},
      {R"j({"format":"lumatrope/+2"})j", StoredFormatKind::StoredForm},
      {R"j({"format":"lumatrope/2.x"})j", StoredFormatKind::StoredForm},
      {R"j({"format":"lumatrope/1"})j", StoredFormatKind::EditingForm},
      {R"j({"format":3})j", StoredFormatKind::EditingForm},
      {R"j({"format":null})j", StoredFormatKind::EditingForm},
      {R"j({"a":1})j", StoredFormatKind::EditingForm},
      {"[1]", StoredFormatKind::EditingForm},
      {R"j({"format":"lumatrope/2x"})j", StoredFormatKind::NewerForm},
      {R"j({"format":"lumatrope/0"})j", StoredFormatKind::NewerForm},
      {R"j({"format":"lumatrope/3"})j", StoredFormatKind::NewerForm},
      {R"j({"format":"lumatrope/x"})j", StoredFormatKind::NewerForm},
      {R"j({"format":"lumatrope/"})j", StoredFormatKind::NewerForm},
      {R"j({"format":"lumatrope/-2"})j", StoredFormatKind::NewerForm},
      {R"j({"format":"lumatrope/+"})j", StoredFormatKind::NewerForm},
      {R"j({"format":"Lumatrope/2"})j", StoredFormatKind::NewerForm},
      {R"j({"format":"lumat"})j", StoredFormatKind::NewerForm},
      {R"j({"format":"lumatrope/4294967298"})j", StoredFormatKind::NewerForm},
  };
  for (const auto& c : cases) EXPECT_EQ(stored_format_of(json(c.value)), c.kind) << c.value;
}

TEST(StoredDocument, OpenRefusalsSayOneSentence) {
  struct Case {
    const char* value;
    const char* refusal;
  } cases[] = {
      {R"j({"format":"lumatrope/3"})j",
       "This file is lumatrope/3 - a newer format than this Lumatrope reads (lumatrope/2). Update Lumatrope to open "
       "it."},
      {R"j({"format":"kelver/9"})j",
       "This file is kelver/9 - a newer format than this Lumatrope reads (lumatrope/2). Update Lumatrope to open it."},
      {R"j({"format":"lumatrope/2","comps":{}})j", "this lumatrope/2 file is damaged: comps"},
      {R"j({"format":"lumatrope/2","comps":[{"scene":{"layers":[],"name":"x"}}]})j",
       "this lumatrope/2 file is damaged: scene"},
      {R"j({"format":"lumatrope/2","scene":{"layers":[{"objects":[{"id":"c"}]}]}})j",
       "this lumatrope/2 file is damaged: scene"},
      {R"j({"format":"lumatrope/2","layers":{},"x-legacy":{"scene":{"layers":1}},"extra":1})j", ""},
      {R"j({"format":"lumatrope/2","layers":[],"name":"x"})j", "this lumatrope/2 file is damaged: scene"},
      {R"j({"format":"lumatrope/2","scene":{"layers":[{"objects":[{"id":"c","type":"a","start":"soon"}]}]}})j",
       "this lumatrope/2 file is damaged: scene"},
  };
  for (const auto& c : cases) {
    const auto opened = open_document_value(json(c.value));
    if (*c.refusal == '\0') {
      EXPECT_TRUE(opened.has_value()) << c.value;
    } else {
      ASSERT_FALSE(opened.has_value()) << c.value;
      EXPECT_EQ(opened.error(), c.refusal);
    }
  }
  EXPECT_EQ(read_stored_document(json("[1]")).error(), "this lumatrope/2 file is damaged: not an object");
  EXPECT_EQ(text(*open_document_value(json("[1]"))), "[1]");
  EXPECT_EQ(text(*open_document_value(
                json(R"j({"format":"lumatrope/2","minApp":5,"x-legacy":{"document":[7]},"comps":{}})j"))),
            "[7]");
  // The minApp member plays no part in reading.
  EXPECT_EQ(text(*open_document_value(json(R"j({"format":"lumatrope/2","bins":[]})j"))), R"j({"bins":[]})j");
}

// Arrays nesting `levels` deep around a number.
Json nested_arrays(int levels) {
  Json value = 1;
  for (int level = 0; level < levels; ++level) value = Json::array({std::move(value)});
  return value;
}

TEST(StoredDocument, DocumentsAtTheDepthLimitStoreToTextThatOpensAgain) {
  // Each document nests exactly kMaxJsonDepth levels; where it lands in the stored form adds levels.
  struct Case {
    const char* name;
    Json document;
  } cases[] = {
      {"plain member", Json{{"a", nested_arrays(kMaxJsonDepth - 1)}}},
      {"member the stored form owns", Json{{"comps", nested_arrays(kMaxJsonDepth - 1)}}},
      {"scene field", Json{{"tracks", Json::array()}, {"deep", nested_arrays(kMaxJsonDepth - 1)}}},
      {"timeline scene field",
       Json{{"timelines", Json::array({Json{
                              {"scene", Json{{"tracks", Json::array()}, {"x", nested_arrays(kMaxJsonDepth - 4)}}}}})}}},
      {"kept whole", Json{{"x-legacy", nested_arrays(kMaxJsonDepth - 1)}}},
  };
  for (auto& c : cases) {
    ASSERT_FALSE(json_nests_deeper_than(c.document, kMaxJsonDepth)) << c.name;
    ASSERT_TRUE(json_nests_deeper_than(c.document, kMaxJsonDepth - 1)) << c.name;
    const Json stored = store_document(c.document);
    EXPECT_FALSE(json_nests_deeper_than(stored, kMaxStoredJsonDepth)) << c.name;
    auto parsed = parse_json(pretty_json_text(stored), kMaxStoredJsonDepth);
    ASSERT_TRUE(parsed.has_value()) << c.name << ": " << parsed.error();
    const auto opened = open_document_value(std::move(*parsed));
    ASSERT_TRUE(opened.has_value()) << c.name << ": " << opened.error();
    EXPECT_EQ(text(*opened), text(c.document)) << c.name;
  }
}

TEST(StoredDocument, EditingDocumentsDeeperThanTheLimitAreRefused) {
  // Text may nest two levels more for the stored form, never for the editing document it holds.
  const Json deep{{"a", nested_arrays(kMaxJsonDepth)}};
  EXPECT_EQ(open_document_value(deep).error(), "JSON nests deeper than 64 levels");
  Json held = json(R"j({"format":"lumatrope/2","x-legacy":{}})j");
  held["x-legacy"]["document"] = deep;
  EXPECT_FALSE(open_document_value(held).has_value());
  held["x-legacy"]["document"] = Json{{"a", nested_arrays(kMaxJsonDepth - 1)}};
  EXPECT_TRUE(open_document_value(held).has_value());
}

TEST(StoredDocument, DeepNestingIsRefusedNotRecursed) {
  // A group inside a group far past the limit, built in memory (the text reader already limits depth).
  Json clip = json(R"j({"id":"leaf","type":"a"})j");
  for (int level = 0; level < 5000; ++level) {
    Json group = json(R"j({"id":"g","type":"group","layers":[{"objects":[]}]})j");
    group["layers"][0]["objects"].push_back(std::move(clip));
    clip = std::move(group);
  }
  Json stored = json(R"j({"format":"lumatrope/2","layers":[{"objects":[]}],"x-legacy":{}})j");
  stored["layers"][0]["objects"].push_back(std::move(clip));
  EXPECT_EQ(open_document_value(std::move(stored)).error(), "this lumatrope/2 file is damaged: scene");
}

}  // namespace
}  // namespace lt::units
