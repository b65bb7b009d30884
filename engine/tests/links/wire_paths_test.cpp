#include "lt/engine/links/wire_paths.hpp"

#include <gtest/gtest.h>

#include "lt/engine/links/wire_graph.hpp"

namespace lt::engine {
namespace {

Json parsed(std::string_view text) { return parse_json(text).value(); }

using Axes = std::vector<std::string>;

TEST(WirePaths, KindsByText) {
  struct Case {
    const char* path;
    WireKind kind;
  };
  const Case cases[] = {
      {"in.c3", WireKind::Colour},
      {"in.p1", WireKind::Point},
      {"in.n1", WireKind::Number},
      {"in.x1", WireKind::Number},
      {"in.", WireKind::Number},
      {"in.p1.x", WireKind::Number},
      {"src.e.color", WireKind::Colour},
      {"src.e.colorX", WireKind::Number},
      {"tr.e.position", WireKind::Point},
      {"tr.e.anchor", WireKind::Point},
      {"tr.e.positionX", WireKind::Number},
      {"fx.e.color", WireKind::Number},
  };
  for (const Case& c : cases) EXPECT_EQ(path_value_kind(c.path), c.kind) << c.path;
  EXPECT_EQ(in_port_name("in.p1"), "p1");
  EXPECT_EQ(in_port_name("in."), std::nullopt);
  EXPECT_EQ(in_port_name("in.p1.x"), std::nullopt);
  EXPECT_EQ(in_port_path("c2"), "in.c2");
}

TEST(WirePaths, AxesAndPairing) {
  EXPECT_EQ(parse_link_target("tr.e.scale"), (Axes{"tr.e.scaleX", "tr.e.scaleY"}));
  EXPECT_EQ(parse_link_target("tr.e.positionY"), (Axes{"tr.e.position#1"}));
  EXPECT_EQ(parse_link_target("tr.e.position"), (Axes{"tr.e.position#0", "tr.e.position#1"}));
  EXPECT_EQ(parse_link_target("fx.b.size"), (Axes{"fx.b.size"}));
  EXPECT_EQ(parse_link_target("in.p2"), (Axes{"in.p2#0", "in.p2#1"}));
  EXPECT_EQ(parse_link_target("src.f.color").size(), 3u);

  const auto fan = pair_link_axes("tr.e.rotation", "tr.e.scale");
  ASSERT_TRUE(fan);
  EXPECT_EQ(*fan, (std::vector<AxisPair>{{"tr.e.rotation", "tr.e.scaleX"}, {"tr.e.rotation", "tr.e.scaleY"}}));
  const auto pairwise = pair_link_axes("tr.e.position", "tr.e.scale");
  ASSERT_TRUE(pairwise);
  EXPECT_EQ(*pairwise, (std::vector<AxisPair>{{"tr.e.position#0", "tr.e.scaleX"}, {"tr.e.position#1", "tr.e.scaleY"}}));
  EXPECT_FALSE(pair_link_axes("src.f.color", "tr.e.position"));
  EXPECT_FALSE(pair_link_axes("tr.e.scale", "tr.e.positionX"));
}

TEST(WirePaths, ReadersSkipMalformedLinks) {
  const Json clip = parsed(R"({"paramLinks": [{"from": "a", "to": "b"}, {"from": 1, "to": "c"},
                                              {"from": "d", "to": "e", "mul": 2, "add": "x"}, 5]})");
  const auto records = read_param_link_records(clip);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].mul, 1.0);
  EXPECT_EQ(records[1].mul, 2.0);
  EXPECT_EQ(records[1].add, 0.0);
  EXPECT_EQ(read_param_links(parsed(R"({"paramLinks": {}})")).size(), 0u);
}

TEST(WirePaths, EndpointUnitsComeFromTheCatalogue) {
  const ParamCatalogue catalogue = read_param_catalogue(parsed(R"({"params": [
    {"id": "transform.placement", "param": "rotation", "kind": "cap", "destination": "PANEL_OR_BASEMENT", "type": "number", "unit": "deg"},
    {"id": "transform.placement", "param": "position", "kind": "cap", "destination": "PANEL_OR_BASEMENT", "type": "point", "unit": "px"},
    {"id": "text.fill", "param": "color", "kind": "cap", "destination": "PANEL_OR_BASEMENT", "type": "color"},
    {"id": "text.fill", "param": "gradientAngle", "kind": "cap", "destination": "PANEL_OR_BASEMENT", "type": "number"}]})"));
  const Json clip = parsed(R"({"containers": {
    "transform": {"entries": [{"id": "t", "cap": "transform.placement"}]},
    "source": {"entries": [{"id": "f", "cap": "text.fill"}, {"id": "nocap"}]},
    "effects": {"entries": [{"id": "s", "cap": "stagger"}]}}})");
  EXPECT_EQ(param_link_unit(catalogue, clip, "tr.t.rotation"), (LinkEndpoint{WireKind::Number, LinkUnit::Degrees}));
  EXPECT_EQ(param_link_unit(catalogue, clip, "tr.t.position"), (LinkEndpoint{WireKind::Point, LinkUnit::Pixels}));
  EXPECT_EQ(param_link_unit(catalogue, clip, "tr.t.positionX"), (LinkEndpoint{WireKind::Number, LinkUnit::Pixels}));
  EXPECT_EQ(param_link_unit(catalogue, clip, "tr.t.scaleUniform"), (LinkEndpoint{WireKind::Number, LinkUnit::Other}));
  EXPECT_EQ(param_link_unit(catalogue, clip, "src.f.color"), (LinkEndpoint{WireKind::Colour, LinkUnit::Other}));
  EXPECT_EQ(param_link_unit(catalogue, clip, "src.f.gradientAngle").error(), LinkRefusal::Readonly);
  EXPECT_EQ(param_link_unit(catalogue, clip, "fx.s.amount").error(), LinkRefusal::Type);
  EXPECT_EQ(param_link_unit(catalogue, clip, "tr.t.skew").error(), LinkRefusal::Missing);
  EXPECT_EQ(param_link_unit(catalogue, clip, "src.nocap.x").error(), LinkRefusal::Missing);
  EXPECT_EQ(param_link_unit(catalogue, clip, "in.p1").error(), LinkRefusal::Missing);
}

TEST(WirePaths, RefusalNamesRoundTrip) {
  EXPECT_EQ(parse_link_refusal_kind("Readonly"), LinkRefusal::Readonly);
  EXPECT_EQ(static_cast<int>(*parse_link_refusal_kind("Readonly")), 6);
  EXPECT_EQ(parse_link_refusal_kind("ReadOnly"), std::nullopt);
  EXPECT_EQ(parse_link_refusal_kind("missing"), std::nullopt);
  EXPECT_EQ(link_refusal_kind_name(LinkRefusal::Keyed), "Keyed");
}

TEST(WireGraph, ReachabilityAndClipCycles) {
  EXPECT_TRUE(wire_reaches({}, "a", "a"));
  const std::vector<WireEdge> loop = {{"a", "b"}, {"b", "c"}, {"c", "b"}};
  EXPECT_TRUE(wire_reaches(loop, "a", "c"));
  EXPECT_FALSE(wire_reaches(loop, "c", "a"));
  // A graph grown edge by edge answers for the edges it holds at the time of asking.
  WireGraph grown;
  grown.add({"a", "b"});
  EXPECT_FALSE(grown.reaches("a", "c"));
  grown.add({"c", "c"});
  grown.add({"b", "c"});
  EXPECT_TRUE(grown.reaches("a", "c"));
  EXPECT_FALSE(grown.reaches("c", "b"));
  EXPECT_TRUE(grown.reaches("z", "z"));
  const std::vector<LinkPair> links = {{"fx.e.a", "fx.e.b"}};
  EXPECT_TRUE(link_closes_cycle(links, "fx.e.b", "fx.e.a"));
  EXPECT_FALSE(link_closes_cycle(links, "fx.e.c", "fx.e.a"));
  EXPECT_TRUE(link_closes_cycle({{"tr.t.positionX", "fx.e.a"}}, "fx.e.a", "tr.t.position"));
}

TEST(WireClips, GroupsAreWalkedRightAfterTheirClip) {
  const Json scene = parsed(R"({"audioTracks": [{"clips": [{"id": "s"}]}], "tracks": [
    {"clips": [{"id": "g", "tracks": [{"clips": [{"id": "g1"}]}], "audioTracks": [{"clips": [{"id": "g2"}]}]}, {"id": "b"}]},
    {"clips": 5}]})");
  std::vector<std::string> ids;
  for (const Json* clip : collect_wire_clips(scene)) ids.push_back((*clip)["id"].get<std::string>());
  EXPECT_EQ(ids, (std::vector<std::string>{"g", "g1", "g2", "b", "s"}));
}

}  // namespace
}  // namespace lt::engine
