#include <gtest/gtest.h>

#include <map>

#include "document_edits/links_and_ports/wire_edges.hpp"
#include "document_edits/text_and_stagger/stagger_row_lists.hpp"
#include "document_edits/text_and_stagger/text_run_order.hpp"

namespace lt::engine {
namespace {

TEST(LinkComponentEdges, FlattensPairsAndSkipsLinksThatDoNotPair) {
  const std::vector<LinkPair> links = {
      {"tr.e1.position", "src.e2.color"},  // two components into three: no pairing
      {"fx.e3.amount", "tr.e1.anchor"},    // one component drives both
      {"tr.e1.anchor", "tr.e4.position"},
  };
  const std::vector<WireEdge> expected = {
      {"fx.e3.amount", "tr.e1.anchor#0"},
      {"fx.e3.amount", "tr.e1.anchor#1"},
      {"tr.e1.anchor#0", "tr.e4.position#0"},
      {"tr.e1.anchor#1", "tr.e4.position#1"},
  };
  EXPECT_EQ(link_component_edges(links), expected);
  EXPECT_TRUE(link_component_edges({}).empty());
}

TEST(ComponentValues, AllOrNone) {
  const std::map<std::string, double, std::less<>> stored = {{"a#0", 1.5}, {"a#2", -2.0}};
  const auto reader = [&](std::string_view key) -> std::optional<double> {
    const auto it = stored.find(key);
    return it == stored.end() ? std::nullopt : std::optional<double>(it->second);
  };
  EXPECT_EQ(component_values({"a#0", "a#2"}, reader), (std::vector<double>{1.5, -2.0}));
  EXPECT_FALSE(component_values({"a#0", "a#1", "a#2"}, reader));
  const auto none = component_values({}, reader);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

Json text_clip(bool with_fill) {
  Json clip = parse_json(R"({"id": "c", "objectType": "text", "containers": {
    "transform": {"entries": [{"id": "t", "cap": "transform.placement"}]},
    "source": {"entries": [{"id": "r", "cap": "text.relative"}]}, "effects": {"entries": []}}})")
                  .value();
  if (with_fill)
    clip["containers"]["source"]["entries"].push_back(parse_json(R"({"id": "f", "cap": "text.fill"})").value());
  return clip;
}

TEST(ResolveStaggerRows, KeepsOnlyRowsTheClipCanDrive) {
  StaggerRow fill;
  fill.kind = StaggerRow::Kind::Paint;
  fill.paint = StaggerPaint::Fill;
  fill.cap = "text.fill";
  StaggerRow position;
  position.kind = StaggerRow::Kind::Relative;
  position.param = RelativeParam::Position;
  const std::vector<StaggerRow> rows = {fill, position};

  const ClipModel bare = read_clip_model(text_clip(false));
  const auto without_fill = resolve_stagger_rows(rows, bare);
  ASSERT_EQ(without_fill.size(), 1u);
  EXPECT_EQ(without_fill[0].row, position);
  EXPECT_EQ(without_fill[0].property_key, "src.r.position");
  EXPECT_FALSE(resolve_stagger_row(fill, bare));

  const ClipModel filled = read_clip_model(text_clip(true));
  const auto with_fill = resolve_stagger_rows(rows, filled);
  ASSERT_EQ(with_fill.size(), 2u);
  EXPECT_EQ(with_fill[0].property_key, "src.f.opacity");
  EXPECT_EQ(with_fill[0].slot_key, stagger_slot_design_key(filled, fill));
}

TEST(VisualTextRuns, VisualOrderAndWholeCharacters) {
  // "ab " then two Hebrew letters (two bytes each), left-to-right base: the Hebrew run stays right.
  const std::string text = "ab \xD7\x90\xD7\x91";
  const auto runs = visual_text_runs(text, false);
  ASSERT_TRUE(runs);
  ASSERT_EQ(runs->size(), 2u);
  EXPECT_EQ((*runs)[0], (TextRun{0, 3, false}));
  EXPECT_EQ((*runs)[1], (TextRun{3, 7, true}));
  // In a right-to-left base the Latin run comes after the Hebrew one on screen.
  const auto rtl = visual_text_runs(text, true);
  ASSERT_TRUE(rtl);
  ASSERT_FALSE(rtl->empty());
  EXPECT_TRUE(rtl->front().right_to_left);
  EXPECT_EQ(rtl->front().end, 7u);
  EXPECT_FALSE(visual_text_runs("\xD7", true));  // a cut character
}

}  // namespace
}  // namespace lt::engine
