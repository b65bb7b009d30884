// The shapes the run and describe tools give their answers: capped receipts and the compact describe view.
#include <gtest/gtest.h>

#include "lt/app/ui_mcp/tools/command_road.hpp"
#include "lt/app/ui_mcp/tools/tool_calls.hpp"

namespace lt::app {
namespace {

Json changes(std::size_t count) {
  Json list = Json::array();
  for (std::size_t k = 0; k < count; ++k) list.push_back(Json{{"object", "clip_" + std::to_string(k)}, {"key", "k"}});
  return list;
}

// A receipt padded with a "why" so that its compact text is exactly `bytes` long.
Json receipt_of_size(Json receipt, std::size_t bytes) {
  receipt["why"] = "";
  const std::size_t base = compact_json_text(receipt).size();
  receipt["why"] = std::string(bytes - base, 'x');
  return receipt;
}

TEST(ReceiptCaps, OnlyOverLongReceiptsWithLongListsAreCut) {
  Json base = Json::object();
  base["id"] = "anim.set";
  base["changes"] = changes(50);
  const Json exact = receipt_of_size(base, 16384);
  Json untouched = exact;
  cap_edit_receipt(untouched);
  EXPECT_TRUE(strict_equal(untouched, exact));

  Json over = receipt_of_size(base, 16385);
  cap_edit_receipt(over);
  EXPECT_EQ(over["changes"].size(), 20u);
  EXPECT_EQ(over["changesTotal"], 50);
  EXPECT_EQ(over["changesTruncated"], true);
  EXPECT_EQ(compact_json_text(over["capped"]),
            R"({"lists":["changes"],"limitBytes":16384,"hint":"send detail:\"full\" for the whole receipt"})");

  Json short_lists = base;
  short_lists["changes"] = changes(20);
  short_lists["units"] = Json{{"anim", Json{{"eases", Json::array({1, 2, 3, 4, 5, 6})}}}};
  short_lists = receipt_of_size(short_lists, 20000);
  const Json kept = short_lists;
  cap_edit_receipt(short_lists);
  EXPECT_TRUE(strict_equal(short_lists, kept));

  Json eases = base;
  eases["changesTruncated"] = true;
  eases["changes"] = changes(21);
  eases["units"] = Json{{"anim", Json{{"eases", Json::array({1, 2, 3, 4, 5, 6, 7})}}}};
  eases = receipt_of_size(eases, 17000);
  cap_edit_receipt(eases);
  EXPECT_EQ(compact_json_text(eases["capped"]["lists"]), R"(["changes","eases"])");
  EXPECT_EQ(eases["units"]["anim"]["easesTotal"], 7);
  EXPECT_EQ(eases["units"]["anim"]["easesTruncated"], true);
  EXPECT_EQ(compact_json_text(member_names(eases)),
            R"(["id","changes","changesTruncated","units","why","changesTotal","capped"])");

  Json not_a_list = receipt_of_size(Json{{"changes", "many"}}, 20000);
  const Json same = not_a_list;
  cap_edit_receipt(not_a_list);
  EXPECT_TRUE(strict_equal(not_a_list, same));
}

TEST(DescribeCompact, StripsTextsForPeopleAndShrinksTheSchema) {
  Json answer = parse_json(R"({"kind":"text","params":[
      {"a":1,"label":"L","section":"S","b":2,"keywords":["k"],"c":3},
      {"key":"x","options":null},{"key":"y","options":["p","q"]},7],
      "design":{"properties":[{"name":"fill.colour"},{"nope":1},{"name":4},{"name":"fill.colour"}]}})")
                    .value();
  describe_params_compact(answer);
  EXPECT_EQ(compact_json_text(answer["params"]),
            R"([{"a":1,"c":3,"b":2},{"key":"x"},{"key":"y","options":["p","q"]},7])");
  EXPECT_EQ(compact_json_text(answer["design"]["keys"]), R"(["fill.colour","fill.colour"])");
  EXPECT_EQ(compact_json_text(member_names(answer)), R"(["kind","params","design","compact"])");

  describe_params_compact(answer);
  EXPECT_EQ(compact_json_text(answer["design"]["keys"]), "[]");

  Json bare = parse_json(R"({"params":"none"})").value();
  describe_params_compact(bare);
  EXPECT_EQ(compact_json_text(bare),
            R"({"params":"none","design":{"keys":[],"schema":"lumatrope://schema/design","note":"compact: ask for )"
            R"(describe with full: true, or read the schema resource, for each key's unit, range, default and )"
            R"(kelve"},"compact":true})");
}

TEST(ChangeRecord, ListsObjectsMadeRemovedAndChangedWithTheirKeys) {
  const Json before = parse_json(R"({"tracks":[{"clips":[
      {"id":"a","left":0,"properties":{"tr.P.x":{"static":1},"tr.P.y":{"static":2}}},
      {"id":"b","left":0},
      {"id":"g","tracks":[{"clips":[{"id":"inner","label":"x"}]}]}]}],"audioTracks":[]})")
                          .value();
  const Json after = parse_json(R"({"tracks":[{"clips":[
      {"id":"a","left":0,"properties":{"tr.P.x":{"static":1.0},"tr.P.z":{"static":3}}},
      {"id":"c","left":5},
      {"id":"g","tracks":[{"clips":[{"id":"inner","label":"y"}]}]}]}],"audioTracks":[]})")
                         .value();
  EXPECT_EQ(compact_json_text(scene_change_record(before, after)),
            R"({"list":[{"object":"a","key":"tr.P.x"},{"object":"a","key":"tr.P.z"},{"object":"a","key":"tr.P.y"},)"
            R"({"object":"c","key":"$created"},{"object":"inner","key":"label"},{"object":"b","key":"$removed"}],)"
            R"("truncated":false})");
  EXPECT_TRUE(scene_change_record(before, before).is_null());

  Json many = parse_json(R"({"tracks":[{"clips":[]}]})").value();
  for (int k = 0; k < 300; ++k) many["tracks"][0]["clips"].push_back(Json{{"id", "n" + std::to_string(k)}});
  const Json record = scene_change_record(parse_json(R"({"tracks":[]})").value(), many);
  EXPECT_EQ(record["list"].size(), 256u);
  EXPECT_EQ(record["truncated"], true);
}

TEST(ResolveStatusLine, NamesTheLinkInOneSentence) {
  EXPECT_EQ(resolve_status_line({true, "  Show  ", "", ""}), "Resolve connected: Show");
  EXPECT_EQ(resolve_status_line({true, "Show", " Edit 1 ", ""}), "Resolve connected: Show / Edit 1");
  EXPECT_EQ(resolve_status_line({true, " ", "Edit", ""}), "Resolve connected");
  EXPECT_EQ(resolve_status_line({false, "Show", "", "the send failed"}), "the send failed");
  EXPECT_EQ(resolve_status_line({false, "", "", ""}), "Resolve is not connected");
  const Json yes = parse_json(R"({"dryRun":true,"validated":true})").value();
  const Json no = parse_json(R"({"dryRun":true,"validated":false})").value();
  EXPECT_TRUE(is_validated_dry_run(&yes));
  EXPECT_FALSE(is_validated_dry_run(&no));
  EXPECT_FALSE(is_validated_dry_run(nullptr));
}

}  // namespace
}  // namespace lt::app
