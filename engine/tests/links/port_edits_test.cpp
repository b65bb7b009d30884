#include "lt/engine/links/port_edits.hpp"

#include <gtest/gtest.h>

#include "links/wire_fixture.hpp"

namespace lt::engine {
namespace {

using testing::shipped_catalogue;
using testing::wire_scene;

Json& clip_of(Json& scene, std::size_t index) { return scene["tracks"][0]["clips"][index]; }

TEST(PortEdits, AddingPortsNumbersAndNamesThem) {
  Json scene = wire_scene();
  const auto& rows = shipped_catalogue();
  EXPECT_EQ(add_in_port(rows, scene, "c1", "tr.t.position", "c2", std::nullopt), (InPortResult{"p1", true}));
  EXPECT_EQ(add_in_port(rows, scene, "c1", "tr.t.position", "c2", "Other"), (InPortResult{"p1", false}));
  EXPECT_EQ(clip_of(scene, 1)["inPorts"].size(), 1u);
  EXPECT_EQ(compact_json_text(clip_of(scene, 1)["inPorts"][0]),
            R"({"id":"p1","name":"position","clip":"c1","path":"tr.t.position"})");

  clip_of(scene, 1)["inPorts"].push_back(Json{{"id", "c7"}, {"clip", "x"}, {"path", "y"}});
  clip_of(scene, 1)["inPorts"].push_back(Json{{"id", "nx"}, {"clip", "x"}, {"path", "z"}});
  EXPECT_EQ(add_in_port(rows, scene, "c1", "src.f.color", "c2", "  Tint  "), (InPortResult{"c8", true}));
  EXPECT_EQ(clip_of(scene, 1)["inPorts"].back()["name"], "Tint");
  EXPECT_EQ(add_in_port(rows, scene, "c1", "tr.t.rotation", "c2", "   "), (InPortResult{"n9", true}));
  EXPECT_EQ(clip_of(scene, 1)["inPorts"].back()["name"], "rotation");
}

TEST(PortEdits, AddingRefusals) {
  Json scene = wire_scene();
  const auto& rows = shipped_catalogue();
  EXPECT_EQ(add_in_port(rows, scene, "c1", "tr.t.rotation", "c1", std::nullopt).error(), LinkRefusal::Self);
  EXPECT_EQ(add_in_port(rows, scene, "zz", "tr.t.rotation", "c2", std::nullopt).error(), LinkRefusal::Missing);
  EXPECT_EQ(add_in_port(rows, scene, "c1", "tr.t.rotation", "c3", std::nullopt).error(), LinkRefusal::Locked);
  EXPECT_EQ(add_in_port(rows, scene, "c1", "src.f.gradientAngle", "c2", std::nullopt).error(), LinkRefusal::Readonly);
  clip_of(scene, 1)["inPorts"] = Json::object();
  const Json before = scene;
  EXPECT_EQ(add_in_port(rows, scene, "c1", "tr.t.rotation", "c2", std::nullopt).error(), LinkRefusal::Type);
  EXPECT_TRUE(strict_equal(scene, before));
}

TEST(PortEdits, PointingAPortElsewhere) {
  Json scene = wire_scene();
  const auto& rows = shipped_catalogue();
  ASSERT_TRUE(add_in_port(rows, scene, "c1", "tr.t.position", "c2", std::nullopt));
  EXPECT_EQ(set_in_port_source(rows, scene, "c2", "p1", "c1", "tr.t.rotation"), LinkRefusal::Type);
  EXPECT_EQ(set_in_port_source(rows, scene, "c2", "p1", "c2", "tr.t.anchor"), LinkRefusal::Self);
  EXPECT_EQ(set_in_port_source(rows, scene, "c2", "p9", "c1", "tr.t.anchor"), LinkRefusal::Missing);
  EXPECT_EQ(set_in_port_source(rows, scene, "c2", "p1", "c1", "tr.t.position"), std::nullopt);
  EXPECT_EQ(set_in_port_source(rows, scene, "c2", "p1", "c1", "tr.t.anchor"), std::nullopt);
  EXPECT_EQ(compact_json_text(clip_of(scene, 1)["inPorts"][0]),
            R"({"id":"p1","name":"position","clip":"c1","path":"tr.t.anchor"})");

  // c1 follows c2's port through a link; pointing that port at c1's driven value would loop.
  Json loop = wire_scene();
  ASSERT_TRUE(add_in_port(rows, loop, "c1", "tr.t.rotation", "c2", std::nullopt));
  ASSERT_TRUE(add_in_port(rows, loop, "c2", "in.n1", "c1", std::nullopt));
  clip_of(loop, 0)["paramLinks"] = Json::array({Json{{"from", "in.n1"}, {"to", "tr.t.opacity"}}});
  EXPECT_EQ(set_in_port_source(rows, loop, "c2", "n1", "c1", "tr.t.opacity"), LinkRefusal::Cycle);
}

TEST(PortEdits, RemovingAPortTakesItsLinks) {
  Json scene = wire_scene();
  Json& c2 = clip_of(scene, 1);
  c2["inPorts"] = Json::array({Json{{"id", "p1"}, {"clip", "c1"}, {"path", "tr.t.position"}}});
  c2["paramLinks"] =
      Json::array({Json{{"from", "in.p1"}, {"to", "tr.t.anchor"}}, Json{{"from", "in.p1#0"}, {"to", "tr.t.rotation"}},
                   Json{{"from", "in.p12"}, {"to", "tr.t.opacity"}}});
  c2["z"] = 1;
  const Json before = scene;
  EXPECT_EQ(remove_in_port(scene, "c2", "p9"), LinkRefusal::Missing);
  EXPECT_TRUE(strict_equal(scene, before));
  EXPECT_EQ(remove_in_port(scene, "c2", "p1"), std::nullopt);
  EXPECT_EQ(member_names(clip_of(scene, 1)).dump(), R"(["id","containers","properties","z","paramLinks"])");
  EXPECT_EQ(compact_json_text(clip_of(scene, 1)["paramLinks"]), R"([{"from":"in.p12","to":"tr.t.opacity"}])");
  EXPECT_EQ(remove_in_port(scene, "c3", "p1"), LinkRefusal::Locked);
  EXPECT_EQ(remove_in_port(scene, "zz", "p1"), LinkRefusal::Missing);
}

}  // namespace
}  // namespace lt::engine
