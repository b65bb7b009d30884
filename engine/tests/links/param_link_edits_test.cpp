#include "lt/engine/links/param_link_edits.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "links/wire_fixture.hpp"

namespace lt::engine {
namespace {

using testing::shipped_catalogue;
using testing::wire_scene;

Json& clip_of(Json& scene, std::size_t index) { return scene["tracks"][0]["clips"][index]; }

std::string answer(const EditOutcome& outcome) { return outcome.done() ? "done" : std::string(outcome.message); }

TEST(ParamLinkEdits, StoringLinksReplacesTheLinkToTheSamePath) {
  Json scene = wire_scene();
  EXPECT_EQ(answer(link_clip_params(scene, "nope", "fx.b.size", "fx.b.size", 1, 0)), "Self");
  EXPECT_EQ(answer(link_clip_params(scene, "c1", "tr.t.rotation", "fx.b.size", 1, INFINITY)), "Type");
  EXPECT_EQ(answer(link_clip_params(scene, "nope", "tr.t.rotation", "fx.b.size", 1, 0)), "Missing");
  EXPECT_EQ(answer(link_clip_params(scene, "c3", "tr.t.rotation", "fx.b.size", 1, 0)), "Locked");
  EXPECT_EQ(answer(link_clip_params(scene, "c1", "tr.zz.rotation", "fx.b.size", 1, 0)), "Missing");
  EXPECT_EQ(answer(link_clip_params(scene, "c1", "in.p2", "fx.b.size", 1, 0)), "Missing");
  EXPECT_EQ(answer(link_clip_params(scene, "c1", "tr.t.rotation", "in.p1", 1, 0)), "Missing");
  EXPECT_EQ(answer(link_clip_params(scene, "c1", "tr.t.rotation", "fx.b.blend", 1, 0)), "Busy");

  EXPECT_EQ(answer(link_clip_params(scene, "c1", "tr.t.rotation", "fx.b.size", 2, 1)), "done");
  EXPECT_EQ(answer(link_clip_params(scene, "c1", "tr.t.opacity", "fx.b.size", 3, 0)), "done");
  EXPECT_EQ(compact_json_text(clip_of(scene, 0)["paramLinks"]),
            R"([{"from":"tr.t.opacity","to":"fx.b.size","mul":3.0,"add":0.0}])");
  EXPECT_EQ(answer(link_clip_params(scene, "c1", "fx.b.size", "tr.t.opacity", 1, 0)), "Cycle");
  // The link into fx.b.size is judged without itself, since it would be replaced.
  EXPECT_EQ(answer(link_clip_params(scene, "c1", "tr.t.anchor", "fx.b.size", 1, 0)), "done");

  clip_of(scene, 1)["inPorts"] = Json::array({Json{{"id", "p1"}, {"clip", "c1"}, {"path", "tr.t.position"}}});
  EXPECT_EQ(answer(link_clip_params(scene, "c2", "in.p1", "tr.t.anchor", 1, 0)), "done");
  clip_of(scene, 1)["paramLinks"] = Json::object();
  const Json before = scene;
  EXPECT_EQ(answer(link_clip_params(scene, "c2", "tr.t.rotation", "fx.b.size", 1, 0)), "Type");
  EXPECT_TRUE(strict_equal(scene, before));
}

TEST(ParamLinkEdits, RemovingAndTheLinkService) {
  Json scene = wire_scene();
  ASSERT_EQ(answer(link_clip_params(scene, "c1", "tr.t.rotation", "fx.b.size", 1, 0)), "done");
  EXPECT_EQ(cut_param_link(scene, "c1", "tr.t.opacity"), LinkRefusal::Missing);
  EXPECT_EQ(cut_param_link(scene, "c1", "fx.b.size"), std::nullopt);
  EXPECT_EQ(clip_of(scene, 0)["paramLinks"], Json::array());
  EXPECT_EQ(cut_param_link(scene, "c1", "fx.b.size"), LinkRefusal::Missing);
  EXPECT_EQ(cut_param_link(scene, "c3", "fx.b.size"), LinkRefusal::Locked);

  ASSERT_EQ(answer(link_clip_params(scene, "c1", "tr.t.rotation", "fx.b.size", 1, 0)), "done");
  EXPECT_EQ(set_param_link_mul_add(scene, "c1", "fx.b.size", NAN, 0), LinkRefusal::Type);
  EXPECT_EQ(set_param_link_mul_add(scene, "c1", "fx.b.sizeX", 2, 0), LinkRefusal::Missing);
  EXPECT_EQ(set_param_link_mul_add(scene, "c3", "fx.b.size", 2, 0), LinkRefusal::Locked);
  EXPECT_EQ(set_param_link_mul_add(scene, "c2", "fx.b.size", 2, 0), LinkRefusal::Missing);
  EXPECT_EQ(set_param_link_mul_add(scene, "c1", "fx.b.size", 2, 5), std::nullopt);
  EXPECT_EQ(compact_json_text(clip_of(scene, 0)["paramLinks"][0]),
            R"({"from":"tr.t.rotation","to":"fx.b.size","mul":2.0,"add":5.0})");
  ASSERT_EQ(cut_param_link(scene, "c1", "fx.b.size"), std::nullopt);

  const auto& rows = shipped_catalogue();
  EXPECT_EQ(connect_param_link(rows, scene, "nope", "fx.b.size", "fx.b.size", NAN, 0), LinkRefusal::Type);
  EXPECT_EQ(connect_param_link(rows, scene, "c1", "tr.t.rotation", "tr.t.positionX", 1, 0), LinkRefusal::Unit);
  EXPECT_EQ(connect_param_link(rows, scene, "c1", "tr.t.rotation", "tr.t.scaleX", 0.01, 1), std::nullopt);
  EXPECT_EQ(compact_json_text(clip_of(scene, 0)["paramLinks"]),
            R"([{"from":"tr.t.rotation","to":"tr.t.scaleX","mul":0.01,"add":1.0}])");
}

}  // namespace
}  // namespace lt::engine
