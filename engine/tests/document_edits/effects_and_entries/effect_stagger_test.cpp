#include <gtest/gtest.h>

#include "document_edits/edit_test_support.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"
#include "lt/engine/document_edits/text_and_stagger.hpp"

namespace lt::engine {
namespace {

using testing::doc;

Json text_scene() {
  return testing::scene_with_clips(R"([{"id": "clip_3", "objectType": "text", "duration": 10,
    "containers": {"source": {"entries": [{"id": "rel", "cap": "text.relative"}]}},
    "properties": {"src.rel.level": {"keyframes": [], "static": "word"}}},
    {"id": "rect", "objectType": "shape", "duration": 10}])");
}

const Json& clip_of(const Json& scene, std::size_t i = 0) { return scene["tracks"][0]["clips"][i]; }

TEST(EffectEntries, AddNumbersIdsAndStoresParameters) {
  Json scene = text_scene();
  const auto first = add_effect_entry(scene, "clip_3", "blur", {{"size", 6.0}});
  ASSERT_TRUE(first.done());
  EXPECT_EQ(first.id, "e_fx_blur_clip_3");
  EXPECT_EQ(compact_json_text(clip_of(scene)["containers"]["effects"]),
            R"({"entries":[{"id":"e_fx_blur_clip_3","cap":"blur","on":true}],"promoted":[]})");
  EXPECT_EQ(compact_json_text(clip_of(scene)["properties"]["fx.e_fx_blur_clip_3.size"]),
            R"({"keyframes":[],"static":6.0})");
  EXPECT_EQ(add_effect_entry(scene, "clip_3", "effects.blur", {}).id, "e_fx_blur_clip_3_2");
  EXPECT_EQ(add_effect_entry(scene, "clip_3", "blur", {}).id, "e_fx_blur_clip_3_3");
  EXPECT_EQ(add_effect_entry(scene, "clip_3", "", {}).message, "an effect needs a cap");
  EXPECT_EQ(add_effect_entry(scene, "clip_3", "transform.placement", {}).message,
            "that cap is a transform, and a clip has exactly one -- move the object with its own transform");
  EXPECT_TRUE(add_effect_entry(scene, "clip_3", "transformer", {}).done());

  Json broken = testing::scene_with_clips(R"([{"id": "c", "duration": 1, "properties": 3}])");
  const Json before = broken;
  EXPECT_EQ(add_effect_entry(broken, "c", "blur", {}).message, "properties is not an object");
  EXPECT_EQ(broken, before);
}

TEST(EffectEntries, RemoveTakesItsPropertiesFlagsAndLinks) {
  Json scene = testing::scene_with_clips(R"([{"id": "clip_3", "duration": 1,
    "containers": {"effects": {"entries": [{"id": "e_fx_blur_clip_3", "cap": "blur"}, {"id": "e_fx_blur_clip_3_2", "cap": "blur"}],
      "promoted": ["fx.e_fx_blur_clip_3.size", "fx.e_fx_blur_clip_3_2.size"], "lowered": ["fx.e_fx_blur_clip_3.x"]}},
    "paramLinks": [{"from": "tr.p.rotation", "to": "fx.e_fx_blur_clip_3.size"}, {"from": "a", "to": "b"}],
    "properties": {"fx.e_fx_blur_clip_3.size": {}, "fx.e_fx_blur_clip_3.size.x": {}, "fx.e_fx_blur_clip_3_2.size": {}}}])");
  ASSERT_TRUE(remove_effect_entry(scene, "clip_3", "e_fx_blur_clip_3").done());
  const Json& clip = clip_of(scene);
  EXPECT_EQ(compact_json_text(member_names(clip["properties"])), R"(["fx.e_fx_blur_clip_3_2.size"])");
  EXPECT_EQ(clip["containers"]["effects"]["promoted"].size(), 1u);
  EXPECT_TRUE(clip["containers"]["effects"]["lowered"].empty());
  EXPECT_EQ(clip["paramLinks"].size(), 1u);
  EXPECT_EQ(remove_effect_entry(scene, "clip_3", "e_fx_blur_clip_3").message, "no such entry on this clip");
}

TEST(EffectEntries, MovingRespectsTheStaggerAndTheEnds) {
  Json scene = testing::scene_with_clips(R"([{"id": "c", "duration": 1, "containers": {"effects": {"entries": [
    {"id": "s", "cap": "stagger"}, {"id": "a", "cap": "blur"}, {"id": "b", "cap": "glow"}]}}}])");
  constexpr std::string_view kStagger =
      "the Stagger stays at the top of the effects -- what is in its slots decides what plays part by part, not its "
      "place in the chain";
  EXPECT_EQ(move_effect_entry(scene, "c", "a", -1).message, kStagger);
  EXPECT_EQ(move_effect_entry(scene, "c", "a", -5).message, kStagger);
  EXPECT_EQ(move_effect_entry(scene, "c", "s", 1).message, kStagger);
  EXPECT_EQ(move_effect_entry(scene, "c", "b", 1).message, "already at the end of the chain");
  EXPECT_EQ(move_effect_entry(scene, "c", "b", 0).message, "already at the end of the chain");
  EXPECT_TRUE(move_effect_entry(scene, "c", "a", 100).done());
  EXPECT_EQ(clip_of(scene)["containers"]["effects"]["entries"][2]["id"], "a");
}

TEST(EffectEntries, PromoteAndLower) {
  Json scene = testing::scene_with_clips(R"([{"id": "c", "duration": 1, "containers": {
    "effects": {"entries": [{"id": "e1", "cap": "blur"}], "lowered": ["fx.e1.size.x"]}},
    "properties": {"fx.e1.size": {"keyframes": [{"frame": 1}], "static": 2}}}])");
  EXPECT_EQ(set_param_promoted(scene, "c", "fx.e1", true).message, "not a property path (prefix.entry.param)");
  EXPECT_EQ(set_param_promoted(scene, "c", "zz.e1.size", true).message, "unknown prefix");
  EXPECT_EQ(set_param_promoted(scene, "c", "fx.e9.size", true).message, "no such entry on this clip");
  ASSERT_TRUE(set_param_promoted(scene, "c", "fx.e1.size.x", true).done());
  EXPECT_EQ(compact_json_text(clip_of(scene)["containers"]["effects"]["promoted"]), R"(["fx.e1.size.x"])");
  EXPECT_TRUE(clip_of(scene)["containers"]["effects"]["lowered"].empty());
  EXPECT_EQ(set_param_promoted(scene, "c", "fx.e1.size.x", true).message, "already in that state");
  EXPECT_TRUE(set_param_promoted(scene, "c", "fx.e1.size", true, Json(5)).done());
  EXPECT_EQ(clip_of(scene)["properties"]["fx.e1.size"]["static"], 2);
  EXPECT_TRUE(set_param_promoted(scene, "c", "fx.e1.new", true, Json(5)).done());
  EXPECT_EQ(clip_of(scene)["properties"]["fx.e1.new"]["static"], 5);
}

TEST(TextStagger, AddRemoveAndOnePerText) {
  Json scene = text_scene();
  clip_of(scene);
  scene["tracks"][0]["clips"][0]["containers"]["effects"] = doc(R"({"entries": [{"id": "b", "cap": "blur"}]})");
  const auto added = add_text_stagger(scene, "clip_3");
  ASSERT_TRUE(added.done());
  EXPECT_EQ(added.id, "e_fx_stagger_clip_3");
  EXPECT_EQ(compact_json_text(clip_of(scene)["containers"]["effects"]["entries"][0]),
            R"({"id":"e_fx_stagger_clip_3","cap":"stagger","on":true,"by":"word","order":"forward","amount":3.0,)"
            R"("amountMode":"each","seed":1,"connected":[]})");
  EXPECT_EQ(add_text_stagger(scene, "clip_3").message,
            "this text already has its Stagger -- one per text, so what a part is never has two answers");
  EXPECT_EQ(add_text_stagger(scene, "rect").message,
            "only a text object staggers -- it is the one with words to play one after another");
  EXPECT_TRUE(remove_text_stagger(scene, "clip_3").done());
  EXPECT_EQ(remove_text_stagger(scene, "clip_3").message, "this text has no Stagger");
}

TEST(TextStagger, SettingsAreValidatedAndStored) {
  struct Case {
    const char* name;
    const char* value;
    const char* stored_member;
    const char* stored;  // nullptr: refused with `refusal`
    const char* refusal;
  };
  const Case cases[] = {
      {"gap", "4", "amount", "4.0", nullptr},
      {"amount", "4.5", "amount", "4.5", nullptr},
      {"gap", "-1", nullptr, nullptr, "gap is a number of frames, 0 or more"},
      {"gap", "\"4\"", nullptr, nullptr, "gap is a number of frames, 0 or more"},
      {"seed", "4294967295", "seed", "4294967295", nullptr},
      {"seed", "4294967296", nullptr, nullptr, "seed is a whole number, 0 or more"},
      {"seed", "2.5", nullptr, nullptr, "seed is a whole number, 0 or more"},
      {"seed", "7.0", "seed", "7", nullptr},
      {"emptySlots", "8", "emptySlots", "8", nullptr},
      {"emptySlots", "0", nullptr, nullptr, "a card shows between 1 and 8 empty slots"},
      {"ease", "[0, -1.5, 1, 2.5]", "ease", "[0.0,-1.5,1.0,2.5]", nullptr},
      {"ease", "[1.2, 0, 0, 1]", nullptr, nullptr,
       "ease is four numbers [x1, y1, x2, y2], x in 0..1 and y in -1.5..2.5"},
      {"ease", "null", "ease", "null", nullptr},
      {"order", "\"center\"", nullptr, nullptr, "order is forward, reverse, centre, edges, random or index"},
      {"by", "\"Word\"", nullptr, nullptr, "by is character, word, line or all"},
      {"mode", "\"total\"", "amountMode", "\"total\"", nullptr},
      {"on", "\"yes\"", nullptr, nullptr, "on is true or false"},
      {"colour", "1", nullptr, nullptr, "a Stagger has by, order, gap, mode, seed, ease, index, on and emptySlots"},
  };
  for (const Case& c : cases) {
    Json scene = text_scene();
    const EditOutcome outcome = set_stagger_param(scene, "clip_3", c.name, doc(c.value));
    if (c.stored == nullptr) {
      EXPECT_EQ(outcome.message, c.refusal) << c.name << " " << c.value;
      EXPECT_FALSE(clip_of(scene).contains("containers") && clip_of(scene)["containers"].contains("effects"));
      continue;
    }
    ASSERT_TRUE(outcome.done()) << c.name << " " << outcome.message;
    EXPECT_EQ(compact_json_text(clip_of(scene)["containers"]["effects"]["entries"][0][c.stored_member]), c.stored);
  }
}

TEST(TextStagger, AlreadySetAndTheRelativeLevel) {
  Json scene = text_scene();
  // A default value on a text without a Stagger still creates the card, and that is a change.
  EXPECT_TRUE(set_stagger_param(scene, "clip_3", "gap", Json(3)).done());
  EXPECT_EQ(set_stagger_param(scene, "clip_3", "gap", Json(3)).message, "already set to that");
  scene["tracks"][0]["clips"][0]["containers"]["effects"]["entries"][0]["connected"] = doc(R"(["position"])");
  EXPECT_TRUE(set_stagger_param(scene, "clip_3", "by", Json("character")).done());
  EXPECT_EQ(clip_of(scene)["properties"]["src.rel.level"]["static"], "character");
  EXPECT_EQ(set_stagger_param(scene, "clip_3", "by", Json("character")).message, "already set to that");
}

TEST(RaisedParams, RaiseAndTakeBack) {
  Json scene = testing::scene_with_clips(
      R"([{"id": "c", "duration": 1, "raisedUp": ["k", "k"]}, {"id": "d", "raisedUp": 3, "duration": 1}])");
  EXPECT_EQ(set_param_raised(scene, "c", "k", true).message, "already in that state");
  EXPECT_TRUE(set_param_raised(scene, "c", "k", false).done());
  EXPECT_TRUE(clip_of(scene)["raisedUp"].empty());
  EXPECT_EQ(set_param_raised(scene, "c", "k", false).message, "already in that state");
  EXPECT_EQ(set_param_raised(scene, "d", "k", true).message, "raisedUp is not an array");
}

}  // namespace
}  // namespace lt::engine
