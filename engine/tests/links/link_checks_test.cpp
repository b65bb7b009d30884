#include "lt/engine/links/link_checks.hpp"

#include <gtest/gtest.h>

#include "links/wire_fixture.hpp"

namespace lt::engine {
namespace {

using testing::shipped_catalogue;
using testing::wire_scene;

Json& clip_of(Json& scene, std::size_t track, std::size_t index) { return scene["tracks"][track]["clips"][index]; }

void add_port(Json& clip, std::string_view id, std::string_view source_clip, std::string_view path) {
  if (!clip.contains("inPorts")) clip["inPorts"] = Json::array();
  clip["inPorts"].push_back(Json{{"id", id}, {"name", "x"}, {"clip", source_clip}, {"path", path}});
}

void add_link(Json& clip, std::string_view from, std::string_view to) {
  if (!clip.contains("paramLinks")) clip["paramLinks"] = Json::array();
  clip["paramLinks"].push_back(Json{{"from", from}, {"to", to}, {"mul", 1.0}, {"add", 0.0}});
}

std::optional<LinkRefusal> check(Json& scene, std::string_view from, std::string_view to,
                                 std::string_view clip = "c1") {
  return check_link_endpoints(shipped_catalogue(), scene, clip, from, to);
}

TEST(LinkChecks, RefusalsInTheirOrder) {
  Json scene = wire_scene();
  struct Case {
    const char* from;
    const char* to;
    const char* clip;
    std::optional<LinkRefusal> expected;
  };
  const Case cases[] = {
      {"fx.b.size", "fx.b.size", "nope", LinkRefusal::Self},
      {"fx.b.size", "tr.t.rotation", "nope", LinkRefusal::Missing},
      {"fx.b.size", "tr.t.rotation", "c3", LinkRefusal::Locked},
      {"fx.b.size", "in.n9", "c1", LinkRefusal::Readonly},
      {"in.n9", "fx.b.size", "c1", LinkRefusal::Missing},
      {"tr.t.rotation", "tr.t.positionX", "c1", LinkRefusal::Unit},
      {"tr.t.rotation", "tr.t.scaleX", "c1", std::nullopt},
      {"tr.t.positionX", "tr.t.position", "c1", LinkRefusal::Self},
      {"tr.t.position", "tr.t.positionY", "c1", LinkRefusal::Self},
      {"src.f.color", "tr.t.opacity", "c1", LinkRefusal::Axis},
      {"src.f.color", "tr.t.position", "c1", LinkRefusal::Type},
      {"tr.t.opacity", "src.f.color", "c1", std::nullopt},
      {"fx.b.size", "fx.b.blend", "c1", LinkRefusal::Busy},
      {"fx.b.size", "src.f.gradientAngle", "c1", LinkRefusal::Readonly},
      {"fx.b.size", "src.f.content", "c1", LinkRefusal::Missing},
      {"fx.s.amount", "fx.b.size", "c1", LinkRefusal::Type},
  };
  for (const Case& c : cases) EXPECT_EQ(check(scene, c.from, c.to, c.clip), c.expected) << c.from << " -> " << c.to;
}

TEST(LinkChecks, BusyKeyedAndCycles) {
  Json scene = wire_scene();
  add_link(clip_of(scene, 0, 0), "fx.b.size", "tr.t.scale");
  EXPECT_EQ(check(scene, "tr.t.opacity", "tr.t.scaleX"), LinkRefusal::Busy);
  EXPECT_EQ(check(scene, "tr.t.opacity", "tr.t.scale"), std::nullopt);
  Json again = wire_scene();
  add_link(clip_of(again, 0, 0), "fx.b.size", "tr.t.scaleX");
  EXPECT_EQ(check(again, "tr.t.opacity", "tr.t.scaleX"), std::nullopt);

  Json keyed = wire_scene();
  clip_of(keyed, 0, 0)["properties"]["tr.t.scaleUniform"] = Json{{"keyframes", Json::array({Json{{"frame", 0}}})}};
  clip_of(keyed, 0, 0)["properties"]["tr.t.scaleX"] = Json{{"keyframes", Json::array({Json{{"frame", 0}}})}};
  EXPECT_EQ(check(keyed, "tr.t.opacity", "tr.t.scaleX"), LinkRefusal::Keyed);
  EXPECT_TRUE(scale_companion_keyed(clip_of(keyed, 0, 0), "tr.t.scaleUniform"));
  Json own_keys = wire_scene();
  clip_of(own_keys, 0, 0)["properties"]["tr.t.scaleX"] = Json{{"keyframes", Json::array({Json{{"frame", 0}}})}};
  EXPECT_EQ(check(own_keys, "tr.t.opacity", "tr.t.scaleX"), std::nullopt);

  Json loop = wire_scene();
  add_link(clip_of(loop, 0, 0), "tr.t.opacity", "tr.t.rotation");
  EXPECT_EQ(check(loop, "tr.t.rotation", "tr.t.opacity"), LinkRefusal::Cycle);
  // Across clips through ports: c2 reads c1's rotation, c1 reads c2's opacity.
  add_port(clip_of(loop, 0, 1), "n1", "c1", "tr.t.rotation");
  add_link(clip_of(loop, 0, 1), "in.n1", "tr.t.opacity");
  add_port(clip_of(loop, 0, 0), "n1", "c2", "tr.t.opacity");
  EXPECT_EQ(check(loop, "in.n1", "tr.t.scaleX"), std::nullopt);
  EXPECT_EQ(check(loop, "in.n1", "tr.t.opacity"), LinkRefusal::Cycle);
}

TEST(LinkChecks, EndpointsResolveThroughPorts) {
  Json scene = wire_scene();
  add_port(clip_of(scene, 0, 1), "p1", "c1", "tr.t.position");
  add_port(clip_of(scene, 0, 1), "n2", "c1", "tr.t.position");
  add_port(clip_of(scene, 0, 1), "p3", "c1", "tr.t.rotation");
  add_port(clip_of(scene, 0, 1), "n4", "c1", "");
  clip_of(scene, 0, 1)["inPorts"].push_back(Json{{"id", 5}, {"clip", "c1"}});
  EXPECT_EQ(resolve_link_endpoint(shipped_catalogue(), scene, "c2", "in.p1"),
            (LinkEndpoint{WireKind::Point, LinkUnit::Pixels}));
  EXPECT_EQ(resolve_link_endpoint(shipped_catalogue(), scene, "c2", "in.n2").error(), LinkRefusal::Type);
  EXPECT_EQ(resolve_link_endpoint(shipped_catalogue(), scene, "c2", "in.p3").error(), LinkRefusal::Type);
  EXPECT_EQ(resolve_link_endpoint(shipped_catalogue(), scene, "c2", "in.n4").error(), LinkRefusal::Missing);
  EXPECT_EQ(read_in_ports(clip_of(scene, 0, 1)).size(), 4u);

  Json chase = wire_scene();
  add_port(clip_of(chase, 0, 0), "n1", "c2", "in.n1");
  add_port(clip_of(chase, 0, 1), "n1", "c1", "in.n1");
  EXPECT_EQ(resolve_link_endpoint(shipped_catalogue(), chase, "c1", "in.n1").error(), LinkRefusal::Cycle);
  EXPECT_EQ(in_port_status(shipped_catalogue(), chase, "c1", "n1"), "Missing");
}

TEST(LinkChecks, BrokenStoredWiresAndPortStatus) {
  Json scene = wire_scene();
  add_link(clip_of(scene, 0, 0), "tr.t.opacity", "tr.t.rotation");
  add_link(clip_of(scene, 0, 0), "tr.t.rotation", "tr.t.opacity");
  EXPECT_EQ(broken_wire_nodes(scene), (std::set<std::string>{"c1/tr.t.opacity"}));

  Json ports = wire_scene();
  add_port(clip_of(ports, 0, 0), "n1", "c2", "in.n1");
  add_link(clip_of(ports, 0, 0), "in.n1", "tr.t.rotation");
  add_port(clip_of(ports, 0, 1), "n1", "c1", "tr.t.rotation");
  EXPECT_EQ(broken_wire_nodes(ports), (std::set<std::string>{"c2/in.n1"}));
  EXPECT_EQ(in_port_status(shipped_catalogue(), ports, "c1", "n1"), "");
  EXPECT_EQ(in_port_status(shipped_catalogue(), ports, "c2", "n1"), "Cycle");
  EXPECT_EQ(in_port_status(shipped_catalogue(), ports, "c1", "zz"), "Missing");
  EXPECT_EQ(in_port_status(shipped_catalogue(), ports, "nope", "n1"), "Missing");
  const auto edges = scene_wire_edges(ports);
  ASSERT_EQ(edges.size(), 3u);
  EXPECT_EQ(edges[0], (WireEdge{"c2/in.n1", "c1/in.n1"}));
}

}  // namespace
}  // namespace lt::engine
