#include <gtest/gtest.h>

#include <cstdio>

#include "lt/ae/plan_entry.hpp"
#include "plan_test_support.hpp"
#include "stack/object_layer_stack.hpp"

namespace lt::ae {
namespace {

using test::json;

struct StackBuild {
  PlanBuild build;
  std::optional<Json> layer;
  StackBuild(std::string_view object, std::size_t index = 0, PlanFrame frame = {}) {
    build.objects = &default_object_builder();
    build.fonts = &no_installed_fonts();
    layer = build_object_layer_stack(frame, build, json(object), index);
  }
  [[nodiscard]] std::string notes() const {
    std::string out;
    for (const Json& note : build.report) out += (out.empty() ? "" : "|") + note.get<std::string>();
    return out;
  }
};

std::string member_names(const Json& object) {
  std::string out;
  for (const auto& [name, value] : object.items()) out += (out.empty() ? "" : " ") + name;
  return out;
}

TEST(ObjectStack, IdentityHeadAndKinds) {
  struct Case {
    const char* object;
    std::size_t index;
    const char* id;
  } ids[] = {
      {R"({"kind":"null"})", 4, "null_4"},
      {R"({"kind":"null","id":7,"clipId":"c1"})", 4, "null_4"},
      {R"({"kind":"null","clipId":"c1"})", 4, "c1"},
      {R"({"kind":"null","id":"n","clipId":"c1"})", 4, "n"},
  };
  for (const auto& c : ids) EXPECT_EQ(StackBuild(c.object, c.index).layer->at("id"), c.id) << c.object;

  const StackBuild null_layer(R"({"kind":"null","id":"n","start_frame":10,"duration_frames":20})");
  EXPECT_EQ(member_names(*null_layer.layer), "id in out type anchor transform base_anchor");
  EXPECT_EQ(compact_json_text(null_layer.layer->at("anchor")), "[50.0,50.0]");
  EXPECT_EQ(null_layer.layer->at("in"), 10.0);
  EXPECT_EQ(null_layer.layer->at("out"), 30.0);
  EXPECT_EQ(StackBuild(R"({"kind":"null","start_frame":"4"})").layer->at("in"), 0.0);

  struct Refusal {
    const char* object;
    const char* note;
  } refusals[] = {
      {R"({"id":"a"})", "a: object kind  not mapped"},
      {R"({"id":"a","kind":"Shape"})", "a: object kind Shape not mapped"},
      {R"({"id":"a","kind":"TEXT"})", "a: object kind TEXT not mapped"},
      {R"({"id":"a","kind":"adjustment","node_graph":{"nodes":[]}})",
       "a: adjustment layer with no mapped effects: left out"},
      {R"({"id":"a","kind":"text","text":"Hi"})", "a: font not installed here:  Regular"},
  };
  for (const auto& r : refusals) {
    const StackBuild stack(r.object);
    EXPECT_FALSE(stack.layer.has_value()) << r.object;
    EXPECT_EQ(stack.notes(), r.note) << r.object;
  }
}

TEST(ObjectStack, StampOnlyOnWireSources) {
  StackBuild plain(R"({"kind":"null","id":"n"})");
  EXPECT_FALSE(plain.layer->contains("stamp"));
  PlanBuild build;
  build.objects = &default_object_builder();
  build.wire_sources["n"].insert("x");
  const auto layer = build_object_layer_stack({}, build, json(R"({"kind":"null","id":"n"})"), 0);
  EXPECT_EQ(member_names(*layer).substr(0, 14), "id stamp in ou");
  EXPECT_EQ(layer->at("stamp"), "lt:n");
}

TEST(ObjectStack, FootageRefusalsAndRetime) {
  struct Case {
    const char* kind;
    const char* path;
    const char* codec;
    const char* note;  // empty: a footage layer
  } cases[] = {
      {"media", "C:/art/Logo.SVG", nullptr,
       "f: SVG still: Lumatrope draws nothing for it yet (no decoder), so it is left out"},
      {"video", "C:/art/Logo.SVG", nullptr, ""},
      {"media", "a.avif", nullptr, "f: AVIF still: Lumatrope draws nothing for it on this platform; left out"},
      {"media", "a.tga", nullptr, "f: TGA still: Lumatrope draws nothing for it on this platform; left out"},
      {"video", "clip.MKV", "v_vp9", "f: media clip.MKV: After Effects can't import VP9 video; layer left out"},
      {"video", "clip.mkv", "V_VP90", ""},
      {"video", "clip.mkv", nullptr, ""},
      {"video", "clip.mp4", "AV01", "f: media clip.mp4: After Effects can't import AV1 video; layer left out"},
      {"video", "clip.mov", "av1", "f: media clip.mov: After Effects can't import AV1 video; layer left out"},
      {"video", "clip.mp4", "av1x", ""},
      {"video", "D:/clips/movie.webm", "h264",
       "f: media movie.webm: After Effects can't import WebM; layer left out"},
      {"video", "x.ogv", nullptr, "f: media x.ogv: After Effects can't import Theora (.ogv); layer left out"},
      {"video", "a.b/clip", nullptr, ""},
  };
  for (const auto& c : cases) {
    Json object = json(R"({"id":"f"})");
    object["kind"] = c.kind;
    object["media"] = Json{{"path", c.path}};
    if (c.codec != nullptr) object["media"]["codec"] = c.codec;
    const StackBuild stack(compact_json_text(object));
    EXPECT_EQ(stack.layer.has_value(), std::string(c.note).empty()) << c.path;
    EXPECT_EQ(stack.notes().substr(0, stack.notes().find('|')), c.note) << c.path;
  }
  EXPECT_FALSE(StackBuild(R"({"id":"f","kind":"media","media":{"path":3}})").layer.has_value());
  EXPECT_TRUE(StackBuild(R"({"id":"f","kind":"media","media":{"path":3}})").build.report.empty());

  const StackBuild retimed(R"({"id":"f","kind":"video","start_frame":100,"media":{"path":"a.mp4","source_in":5},
      "media_fit":{"alpha_bounds":[10,20,100,50]},"retime":{"curve":[{"frame":0,"value":12},{"frame":2.7,"value":30}]}})",
                           0, {1920, 1080, 25});
  EXPECT_EQ(compact_json_text(retimed.layer->at("footage")),
            R"({"path":"a.mp4","video":true,"source_in":5.0,"time_remap":[{"f":100.0,"t":0.68},{"f":102.0,"t":1.4}]})");
  EXPECT_EQ(compact_json_text(retimed.layer->at("base_anchor")), "[60.0,45.0]");
  EXPECT_EQ(retimed.notes(),
            "f: retime as Time Remap: source frames read at the comp rate (a source of another rate is unmeasured)");
  const StackBuild single(R"({"id":"f","kind":"media","media":{"path":"a.png"},"media_fit":{"alpha_bounds":[10]},
                              "retime":{"curve":[{"frame":0,"value":1}]}})");
  EXPECT_TRUE(single.layer->at("footage")["time_remap"].is_null());
  EXPECT_EQ(compact_json_text(single.layer->at("anchor")), "[10.0,0.0]");
  EXPECT_TRUE(single.build.report.empty());
  const StackBuild valueless(R"({"id":"f","kind":"media","media":{"path":"a.png"},
                                 "retime":{"curve":[{"frame":0},{"frame":1}]}})");
  EXPECT_EQ(compact_json_text(valueless.layer->at("footage")["time_remap"]), "[]");
}

TEST(ObjectStack, GroupsBecomeNestedPrecomps) {
  const StackBuild outer(R"({"id":"g","kind":"group","start_frame":10,"duration_frames":60,"source_frame":[640,360],
      "children":[{"id":"h","kind":"group","source_frame":[640,0],"children":[{"id":"n","kind":"null"}]},
                  {"id":"k","kind":"wobble"}]})");
  ASSERT_TRUE(outer.layer.has_value());
  EXPECT_EQ(outer.layer->at("type"), "precomp");
  EXPECT_EQ(compact_json_text(outer.layer->at("anchor")), "[320.0,180.0]");
  const Json& precomps = outer.build.precomps;
  ASSERT_EQ(precomps.size(), 2u);
  EXPECT_EQ(precomps[0]["name"], "h comp");
  EXPECT_EQ(precomps[0]["width"], 640.0);  // the enclosing precomp's size
  EXPECT_EQ(precomps[1]["name"], "g comp");
  EXPECT_EQ(precomps[1]["width"], 640.0);
  EXPECT_EQ(precomps[1]["duration_frames"], 60.0);
  EXPECT_EQ(precomps[1]["layers"].size(), 1u);
  EXPECT_EQ(outer.notes(), "k: object kind wobble not mapped");
}

TEST(ObjectStack, GroupsWithoutIdsGetDistinctPrecomps) {
  const StackBuild outer(R"({"kind":"group","children":[{"kind":"group","children":[]}]})");
  ASSERT_EQ(outer.build.precomps.size(), 2u);
  EXPECT_EQ(outer.build.precomps[0]["name"], "group_0 comp");
  EXPECT_EQ(outer.build.precomps[1]["name"], "group_0 comp 2");
  EXPECT_EQ(outer.layer->at("precomp"), "group_0 comp 2");
}

TEST(ObjectStack, DeepGroupNestingIsCut) {
  Json object = json(R"({"id":"leaf","kind":"null"})");
  for (int i = 0; i < 300; ++i) object = Json{{"id", "g" + std::to_string(i)}, {"kind", "group"}, {"children", {object}}};
  PlanBuild build;
  build.objects = &default_object_builder();
  const auto layer = build_object_layer_stack({}, build, object, 0);
  ASSERT_TRUE(layer.has_value());
  std::size_t cut = 0;
  for (const Json& note : build.report) {
    if (note == "g43: group nested deeper than 256 levels: its children are left out") ++cut;
  }
  EXPECT_EQ(cut, 1u);
  EXPECT_EQ(build.precomps.size(), 257u);
}

TEST(ObjectStack, MediaFitAnchorAndPivot) {
  const StackBuild fitted(R"({"id":"m","kind":"null","media_fit":{"center_ratio":[2,1],"center_offset":[0.1,0.3]},
      "center_x_keyframes":[{"frame":0,"value":0.5},{"frame":10,"value":0.9}],
      "center_y_keyframes":[{"frame":0,"value":0.5},{"frame":10,"value":0.25}]})");
  const Json& x = fitted.layer->at("transform")["position_x"];
  EXPECT_NEAR(x["keys"][0]["v"][0].get<double>(), 0.45 * 1920, 1e-9);
  EXPECT_NEAR(x["keys"][1]["v"][0].get<double>(), 0.65 * 1920, 1e-9);
  EXPECT_NEAR(fitted.layer->at("transform")["position_y"]["keys"][1]["v"][0].get<double>(), 0.75 * 1080, 1e-9);

  const char* pivot = R"({"id":"p","kind":"%s","anchor":[0.25,1],"anchor_x_keyframes":[],"foo":1,"bar":2,
      "node_graph":{"nodes":[]}})";
  char text[256];
  std::snprintf(text, sizeof text, pivot, "null");
  const StackBuild null_layer(text);
  EXPECT_EQ(compact_json_text(null_layer.layer->at("anchor")), "[-430.0,-490.0]");
  EXPECT_EQ(compact_json_text(null_layer.layer->at("pivot")), "[-480.0,-540.0]");
  EXPECT_EQ(compact_json_text(null_layer.layer->at("base_anchor")), "[50.0,50.0]");
  EXPECT_FALSE(null_layer.layer->contains("anchor_offset"));
  EXPECT_EQ(null_layer.notes(), "p: animated anchor not mapped yet (the first value is used)|p: not mapped yet: bar, foo");

  const StackBuild centred(R"({"id":"c","kind":"null","anchor":["x",0.5]})");
  EXPECT_FALSE(centred.layer->contains("pivot"));
  EXPECT_EQ(compact_json_text(centred.layer->at("anchor")), "[50.0,50.0]");
}

TEST(ObjectStack, BlendModesAndUnmappedKeys) {
  struct Case {
    const char* mode;
    const char* blend;  // empty: none written
    const char* note;
  } cases[] = {
      {"Normal", "NORMAL", ""},
      {"Difference", "DIFFERENCE", ""},
      {"Hue", "HUE", "b: apply mode Hue: component-mode luma weights unmeasured in After Effects"},
      {"Luminosity", "LUMINOSITY", "b: apply mode Luminosity: component-mode luma weights unmeasured in After Effects"},
      {"normal", "", "b: apply mode normal not mapped"},
      {"Soft light", "", "b: apply mode Soft light not mapped"},
      {"Color  Dodge", "", "b: apply mode Color  Dodge not mapped"},
  };
  for (const auto& c : cases) {
    Json object = json(R"({"id":"b","kind":"null"})");
    object["apply_mode"] = c.mode;
    const StackBuild stack(compact_json_text(object));
    EXPECT_EQ(stack.layer->value("blend_mode", ""), c.blend) << c.mode;
    EXPECT_EQ(stack.notes(), c.note) << c.mode;
  }
  const StackBuild keyed(R"({"id":"k","kind":"null","param_keyframes":{},"blur_keyframes":[]})");
  EXPECT_EQ(keyed.notes(), "k: blur not mapped yet|k: effect parameter keys not mapped yet");
  EXPECT_FALSE(keyed.layer->contains("effects"));
}

TEST(ObjectStack, SameObjectLinksAreBaked) {
  const auto bake = [](std::string_view object) {
    PlanBuild build;
    auto copy = bake_same_object_links(build, "s", json(object));
    return std::pair{copy.value_or(Json()), build.report};
  };
  const auto [statics, statics_notes] = bake(R"({"kind":"shape","shape":{"kind":"rectangle","params":{"width":100}},
      "shape_height_keyframes":[],
      "param_links":[{"from":"shape_width","to":"shape_height","mul":0.5,"add":10}]})");
  EXPECT_EQ(compact_json_text(statics["shape"]["params"]), R"({"width":100,"height":60.0})");
  EXPECT_FALSE(statics.contains("shape_height_keyframes"));

  const auto [keyed, keyed_notes] = bake(R"({"kind":"shape","shape":{"kind":"rectangle","params":{"width":100,"height":1}},
      "shape_width_keyframes":[{"frame":0,"value":100},{"frame":9,"value":200,"easing":"Ease in"}],
      "param_links":[{"from":"shape_width","to":"shape_height","mul":0.5,"add":10}]})");
  EXPECT_EQ(compact_json_text(keyed["shape_height_keyframes"]),
            R"([{"frame":0,"value":60.0},{"frame":9,"value":110.0,"easing":"Ease in"}])");
  EXPECT_EQ(keyed["shape"]["params"]["height"], 1);

  const auto [leading, leading_notes] =
      bake(R"({"kind":"text","param_links":[{"from":"text_size","to":"text_leading","mul":10,"add":1}]})");
  EXPECT_DOUBLE_EQ(leading["line_spacing"].get<double>(), 0.08 * 10 + 1);

  const auto [missing, missing_notes] =
      bake(R"({"kind":"shape","shape":{"kind":"rectangle","params":{}},"param_links":[{"from":"shape_width","to":"shape_height"}]})");
  EXPECT_FALSE(missing["shape"]["params"].contains("height"));
  EXPECT_EQ(compact_json_text(missing_notes),
            R"(["s: wire not exported: shape_width -> shape_height: the source has no value in the payload"])");

  const auto [other, other_notes] = bake(R"({"kind":"shape","shape":{"kind":"rectangle","params":{"width":3}},"param_links":[
      {"from":"shape_width","to":"shape_height","from_clip":"x"},{"from":"shape_width","to":"rotation"}]})");
  EXPECT_FALSE(other["shape"]["params"].contains("height"));
  EXPECT_TRUE(bake(R"({"kind":"null"})").first.is_null());
  EXPECT_EQ(bake(R"({"kind":"null","param_links":[]})").first, json(R"({"kind":"null","param_links":[]})"));
}

}  // namespace
}  // namespace lt::ae
