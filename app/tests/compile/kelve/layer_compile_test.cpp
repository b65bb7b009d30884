// One layer: timing, refusals by kind, scale folding, effect chains and shape members.
#include <gtest/gtest.h>

#include "compile/kelve/compile_args.hpp"
#include "compile/kelve/kind_compiles.hpp"
#include "kelve_test_support.hpp"

using namespace lt;
using namespace lt::app::kelve;
using namespace lt::app::kelve::testing;

namespace {

struct Layer {
  engine::SceneModel scene = scene_of(R"({"tracks":[]})");
  std::filesystem::path folder;
  CompileArgs args() {
    CompileArgs a;
    a.scope = &scene;
    a.scene = &scene;
    a.fonts = &resource_fonts();
    a.project_folder = &folder;
    return a;
  }
  Compiled compile(const std::string& clip, std::uint32_t depth = 0) {
    CompileArgs a = args();
    a.depth = depth;
    return compile_layer(clip_of(clip), a);
  }
};

constexpr const char* kPlacement = R"("containers":{"transform":{"entries":[{"id":"p","cap":"transform.placement"}]}})";

}  // namespace

TEST(LayerCompile, TimingCutsTheFramesBeforeZero) {
  Layer layer;
  struct Case {
    const char* clip;
    const char* timing;
  } cases[] = {
      {R"({"id":"a","objectType":"null","left":-10,"duration":30,"sourceIn":5})",
       R"("start_frame":0,"duration_frames":20,"source_in":15)"},
      {R"({"id":"a","objectType":"null","left":-100,"duration":0})",
       R"("start_frame":0,"duration_frames":1,"source_in":100)"},
      {R"({"id":"a","objectType":"null","left":40,"duration":10.5,"sourceIn":-3})",
       R"("start_frame":40,"duration_frames":11,"source_in":-3)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(compact_json_text(*layer.compile(c.clip)), std::string(R"({"kind":"null","id":"a",)") + c.timing + "}")
        << c.clip;
  }
}

TEST(LayerCompile, RefusalsByKindAndDepth) {
  Layer layer;
  struct Case {
    const char* clip;
    const char* sentence;
  } cases[] = {
      {R"({"objectType":"solid"})", "Can't kelve this yet: solid"},
      {R"({})", "Can't kelve this yet: "},
      {R"({"objectType":"adjustment"})", "an adjustment layer with no effects changes nothing"},
      {R"({"objectType":"shape"})", "a shape with no geometry anywhere"},
      {R"({"objectType":"shape","shape":{"kind":"Rectangle"}})", "Can't kelve this yet: shape kind Rectangle"},
      {R"({"objectType":"shape","shape":{"kind":"background"}})", "a background is the frame, not a shape"},
      {R"({"objectType":"shape","shape":{"kind":"path","params":{"points":[{"x":0,"y":0}]}}})",
       "a path with fewer than two points"},
      {R"({"objectType":"text","text":" \n\t"})", "a text object with no words"},
      {R"({"objectType":"media"})", "a media clip with no file behind it"},
      {R"({"objectType":"group"})", "Kelve refused: a group with no inner tracks (a nested timeline?)"},
      {R"({"objectType":"group","tracks":[{"id":"g","clips":[{"id":"m","objectType":"null","isMask":true}]}]})",
       "every child refused ()"},
      {R"({"objectType":"nestedTimeline"})",
       "Kelve refused: a nested comp with no reference (it would kelve as nothing)"},
      {R"({"objectType":"nestedTimeline","nestedTimelineId":"tl_9"})",
       "Kelve refused: the comp this references (tl_9) is not in the project (it would kelve as nothing)"},
  };
  for (const Case& c : cases) {
    const auto compiled = layer.compile(c.clip);
    ASSERT_FALSE(compiled.has_value()) << c.clip;
    EXPECT_EQ(compiled.error(), c.sentence);
  }
  EXPECT_EQ(layer.compile(R"({"objectType":"null"})", 256).error(), "composition depth exceeds 256; possible cycle");
  EXPECT_TRUE(layer.compile(R"({"objectType":"null"})", 255).has_value());
}

TEST(LayerCompile, ScaleFoldsTheUniformSizeIntoEachAxis) {
  Layer layer;
  const auto tracks = [&](const std::string& properties) {
    return *layer.compile(std::string(R"({"id":"a","objectType":"null",)") + kPlacement + R"(,"properties":{)" +
                          properties + "}}");
  };
  const Json unit = tracks(
      R"("tr.p.scaleX":{"static":1},"tr.p.scaleUniform":{"keyframes":[{"frame":0,"value":1},{"frame":9,"value":2}]})");
  EXPECT_FALSE(unit.contains("scale_x_keyframes"));
  EXPECT_TRUE(unit.contains("size_keyframes"));

  const Json halved = tracks(
      R"("tr.p.scaleX":{"static":0.5},"tr.p.scaleUniform":{"keyframes":[{"frame":10,"value":1},{"frame":40,"value":3}]})");
  EXPECT_EQ(halved["scale_x_keyframes"][1]["value"], Json(1.5));
  EXPECT_EQ(halved["scale_y_keyframes"][1]["value"], Json(3.0));

  const Json baked = tracks(R"("tr.p.scaleX":{"keyframes":[{"frame":20,"value":1},{"frame":30,"value":2}]},)"
                            R"("tr.p.scaleUniform":{"keyframes":[{"frame":10,"value":1},{"frame":40,"value":2}]})");
  EXPECT_EQ(baked["scale_x_keyframes"].size(), 41u);
  EXPECT_EQ(baked["scale_x_keyframes"][40]["value"], Json(4.0));
  EXPECT_EQ(baked["scale_y_keyframes"].size(), 2u);
}

TEST(LayerCompile, EffectChainsNumberEntriesThatAreOn) {
  Layer layer;
  const Json object = *layer.compile(R"({"id":"a","objectType":"adjustment","containers":{"effects":{"entries":[
      {"id":"f","cap":"fill"},{"id":"off","cap":"blur","on":false},{"id":"g","cap":"glow"},
      {"id":"px","cap":"pixelate"},{"id":"z","cap":"zoomblur"}]}},
      "properties":{"fx.f._x":{"static":1},"fx.g.secondary":{"static":true},"fx.g.secondaryAmount":{"static":"x"},
      "fx.px.size":{"static":16},"fx.z.kind":{"static":9},"fx.z.amount":{"static":0.2}}})");
  const Json& graph = object["node_graph"];
  std::vector<std::string> ids;
  for (const Json& node : graph["nodes"]) ids.push_back(node["id"]);
  EXPECT_EQ(ids, (std::vector<std::string>{"fx0", "fx1", "fx1b", "fx2", "fx3"}));
  EXPECT_EQ(compact_json_text(graph["nodes"][0]["params"]), R"({"_x":1})");
  EXPECT_EQ(graph["nodes"][2]["params"]["amount"], Json(0.5));
  EXPECT_EQ(compact_json_text(graph["nodes"][3]["params"]), R"({"hblocks":120,"vblocks":68})");
  EXPECT_EQ(compact_json_text(graph["nodes"][4]["params"]), R"({"amount":0.2,"kind":3})");
  EXPECT_EQ(compact_json_text(graph["connections"][2]), R"({"from":"fx1","to":"fx1b"})");
}

TEST(LayerCompile, PixelateBlockTracksStepBetweenFrames) {
  Layer layer;
  const Json object = *layer.compile(
      R"({"id":"a","objectType":"adjustment","containers":{"effects":{"entries":[{"id":"px","cap":"pixelate"}]}},
      "properties":{"fx.px.size":{"keyframes":[{"frame":0,"value":16},{"frame":4,"value":16,"easing":"Hold"},{"frame":5,"value":40,"easing":"Hold"},{"frame":10,"value":40}]}}})");
  std::vector<std::int64_t> frames;
  for (const Json& key : object["node_graph"]["nodes"][0]["paramKeyframes"]["hblocks"]) frames.push_back(key["frame"]);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 4, 5, 10}));
}

TEST(LayerCompile, ShapeParamsPaintAndStroke) {
  Layer layer;
  const Json object = *layer.compile(R"({"id":"s","objectType":"shape","shape":{"kind":"star"},
      "containers":{"source":{"entries":[{"id":"fill","cap":"shape.fill"},{"id":"st","cap":"shape.stroke"}]}},
      "properties":{"src.fill.color":{"static":[1,0,0,0.5]},"src.fill.softEdge":{"static":0.3},
                    "src.st.width":{"static":2},"src.st.line":{"static":"dotted"},"src.st.align":{"static":"centered"}}})");
  EXPECT_EQ(compact_json_text(object["shape"]["params"]),
            R"({"width":0.2,"height":0.2,"sides":5.0,"innerRadius":0.37})");
  EXPECT_EQ(compact_json_text(object["shape"]["fill"]), R"({"color":[1.0,0.0,0.0],"opacity":0.5,"soft_edge":0.3})");
  const Json& stroke = object["shape"]["stroke"];
  EXPECT_EQ(stroke["soft_edge"], Json(0.3));
  EXPECT_EQ(stroke["corners"], "sharp");
  EXPECT_FALSE(stroke.contains("align"));
  EXPECT_EQ(stroke["cap"], "butt");
  EXPECT_EQ(stroke["dash"]["fraction"], Json(0.0));
  const Json plain = *layer.compile(R"({"id":"s","objectType":"shape","shape":{"kind":"rect"}})");
  EXPECT_EQ(plain["shape"]["kind"], "rectangle");
  EXPECT_TRUE(plain["shape"]["stroke"].is_null());
}

TEST(LayerCompile, MediaFitFollowsTheAlphaBounds) {
  Layer layer;
  layer.folder = std::filesystem::canonical(fixture_folder());
  const Json object = *layer.compile(
      std::string(
          R"({"id":"m","objectType":"media","sourceIn":-2,"media":{"path":"media/swatch.png","width":1920,"height":1080,)"
          R"("alphaBounds":[0,0,960,540]},)") +
      kPlacement + R"(,"properties":{"tr.p.position":{"keyframes":[{"frame":0,"value":[0.5,0.75]}]}}})");
  EXPECT_EQ(compact_json_text(object["media"]),
            R"({"path":")" + (layer.folder / "media/swatch.png").string() + R"(","kind":"image"})");
  EXPECT_EQ(
      compact_json_text(object["media_fit"]),
      R"({"natural":[960.0,540.0],"center_ratio":[2.0,2.0],"center_offset":[0.25,-0.25],"alpha_bounds":[0.0,0.0,960.0,540.0],"file_size":[1920.0,1080.0]})");
  EXPECT_EQ(object["center_x_keyframes"][0]["value"], Json(0.75));
  EXPECT_EQ(object["center_y_keyframes"][0]["value"], Json(0.75));
  // The media's width parameter (0.4 of the frame width) over its natural width.
  EXPECT_EQ(object["scale_x_keyframes"][0]["value"], Json(1920 * 0.4 / 960));
}
