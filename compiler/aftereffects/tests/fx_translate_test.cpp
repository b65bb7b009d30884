#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "plan_test_support.hpp"
#include "translate/fx_translate.hpp"

namespace lt::ae {
namespace {

using test::json;

struct Walk {
  Json report = Json::array();
  Json effects;
  Json scale_x, scale_y;
  Walk(std::string_view object, FxTranslateOptions options = {}, std::string_view sx = "", std::string_view sy = "",
       PlanFrame frame = {}) {
    if (!sx.empty()) {
      scale_x = json(sx);
      scale_y = json(sy);
      options.gather = FactorPair{&scale_x, &scale_y};
    }
    effects = translate_fx_node(frame, report, "o", json(object), options);
  }
  [[nodiscard]] std::string notes() const {
    std::string out;
    for (const Json& note : report) out += (out.empty() ? "" : "|") + note.get<std::string>();
    return out;
  }
};

constexpr const char* kGatherNote =
    "o: effects after a gather act in comp px on the already scaled picture, so their pixel sizes (blur, glow, "
    "shadow, directional blur, pixelate, sharpen, displace, lens, grain, chromatic offset) are multiplied by the "
    "object's scale (keyed scale: one key per frame); a parent's scale is not folded in";

TEST(FxWalk, NodesKindsAndTags) {
  EXPECT_TRUE(Walk(R"({"kind":"shape"})").effects.empty());
  const Walk empty(R"({"node_graph":{"nodes":[]}})", {false, std::nullopt, true, false}, "[]", "[]");
  EXPECT_TRUE(empty.effects.empty());
  EXPECT_TRUE(empty.report.empty());

  const Walk kinds(R"({"kind":"text","node_graph":{"nodes":[{"type":"swirl"},{},{"type":"Blur"},
      {"type":"outline"},{"id":"b","type":"blur","params":{"size":10}}]}})");
  EXPECT_EQ(kinds.notes(),
            "o: effect swirl not mapped yet|o: effect  not mapped yet|o: effect Blur not mapped yet|o: effect outline "
            "not mapped yet");
  ASSERT_EQ(kinds.effects.size(), 1u);
  EXPECT_EQ(compact_json_text(kinds.effects[0]),
            R"({"match_name":"ADBE Gaussian Blur 2","props":{"ADBE Gaussian Blur 2-0001":{"value":[40.824999999999996]},)"
            R"("ADBE Gaussian Blur 2-0003":0},"fx_node":"b","fx_type":"blur"})");
  EXPECT_TRUE(Walk(R"({"kind":"shape","node_graph":{"nodes":[{"type":"outline"},{"type":"expand"}]}})").report.empty());
}

TEST(FxWalk, GathersFoldScaleIntoPixelSizes) {
  const char* scale2 = R"([{"frame":0,"value":2}])";
  const Walk uniform(R"({"node_graph":{"nodes":[{"id":"b","type":"blur","params":{"size":10}}]}})",
                     {false, std::nullopt, true, false}, scale2, scale2);
  EXPECT_DOUBLE_EQ(uniform.effects[0]["props"]["ADBE Gaussian Blur 2-0001"]["value"][0].get<double>(),
                   10 * 1.15 * 1920 / 1920 * 3.55 * 2);
  EXPECT_EQ(uniform.effects[0]["fx_folded"], true);
  EXPECT_FALSE(uniform.effects[0].contains("fx_nonuniform"));
  EXPECT_EQ(uniform.notes(), kGatherNote);

  const Walk split(R"({"node_graph":{"nodes":[{"id":"b","type":"blur","params":{"size":10,"filter":"box"}}]}})",
                   {false, std::nullopt, true, false}, R"([{"frame":0,"value":-2}])", R"([{"frame":0,"value":1}])");
  ASSERT_EQ(split.effects.size(), 2u);
  EXPECT_EQ(split.effects[0]["fx_part"], "h");
  EXPECT_EQ(split.effects[0]["props"]["ADBE Gaussian Blur 2-0002"], 2);
  EXPECT_DOUBLE_EQ(split.effects[0]["props"]["ADBE Gaussian Blur 2-0001"]["value"][0].get<double>(),
                   10 * 1.15 * 3.55 * 2);
  EXPECT_EQ(split.effects[1]["fx_part"], "v");
  EXPECT_EQ(split.effects[1]["props"]["ADBE Gaussian Blur 2-0002"], 3);
  for (const Json& record : split.effects) {
    EXPECT_EQ(record["fx_node"], "b");
    EXPECT_EQ(record["fx_nonuniform"], true);
  }
  EXPECT_EQ(split.notes(),
            "o: blur after a gather on a non-uniformly scaled object: a horizontal and a vertical Gaussian blur, each "
            "at the object's scale on its axis|o: box blur drawn as Gaussian|" +
                std::string(kGatherNote));

  const Walk animated(R"({"node_graph":{"nodes":[{"type":"blur","params":{"size":1}}]}})",
                      {false, std::nullopt, true, false}, R"([{"frame":0,"value":1},{"frame":3,"value":2}])",
                      R"([{"frame":0,"value":1},{"frame":3,"value":2}])");
  const Json& track = animated.effects[0]["props"]["ADBE Gaussian Blur 2-0001"];
  EXPECT_EQ(track["keys"].size(), 4u);
  EXPECT_EQ(track["linear"], true);

  const Walk no_scale(R"({"node_graph":{"nodes":[{"type":"blur"}]}})", {false, std::nullopt, true, false});
  EXPECT_FALSE(no_scale.effects[0].contains("fx_folded"));
  EXPECT_EQ(compact_json_text(no_scale.effects[0]["props"]["ADBE Gaussian Blur 2-0001"]), R"({"value":[0.0]})");
  EXPECT_TRUE(no_scale.report.empty());

  for (const char* filter : {R"("Box")", R"("box ")", "3"}) {
    const std::string object =
        std::string(R"({"node_graph":{"nodes":[{"type":"blur","params":{"filter":)") + filter + "}}]}}";
    EXPECT_TRUE(Walk(object).report.empty()) << filter;
  }
  EXPECT_DOUBLE_EQ(Walk(R"({"node_graph":{"nodes":[{"type":"blur","params":{"size":10}}]}})", {}, "", "",
                        {3840, 2160, 30})
                       .effects[0]["props"]["ADBE Gaussian Blur 2-0001"]["value"][0]
                       .get<double>(),
                   81.64999999999999);
}

TEST(FxColour, LevelsHueSaturationPosterize) {
  const auto first_values = [](const Json& effect) {
    std::vector<double> out;
    for (const auto& [key, track] : effect["props"].items()) out.push_back(track["value"][0].get<double>());
    return out;
  };
  const Walk levels(R"({"node_graph":{"nodes":[{"type":"levels"},{"type":"levels","params":{"inwhite":1.4,"gamma":-0.2}}]}})");
  EXPECT_EQ(first_values(levels.effects[0]), (std::vector<double>{0, 1, 1, 0, 1}));
  EXPECT_EQ(first_values(levels.effects[1]), (std::vector<double>{0, 1.4, -0.2, 0, 1}));
  EXPECT_EQ(levels.effects[0]["props"].begin().key(), "ADBE Pro Levels2-0004|Input Black");
  EXPECT_EQ(levels.report.size(), 2u);

  struct Case {
    const char* params;
    std::vector<double> values;
  } huesat[] = {
      {"{}", {0, 0, 0}},
      {R"({"saturation":0.5,"hue":30,"lightness":-0.25})", {30, -50, -25}},
      {R"({"saturation":-1})", {0, -200, 0}},
      {R"({"saturation":4})", {0, 75, 0}},
  };
  for (const auto& c : huesat) {
    const Walk walk(std::string(R"({"node_graph":{"nodes":[{"type":"huesat","params":)") + c.params + "}]}}");
    EXPECT_EQ(first_values(walk.effects[0]), c.values) << c.params;
    EXPECT_EQ(walk.effects[0]["match_name"], "ADBE HUE SATURATION");
  }
  const Walk keyed(R"({"node_graph":{"nodes":[{"type":"huesat","params":{"amount":1},
      "paramKeyframes":{"saturation":[{"frame":0,"value":1},{"frame":5,"value":2}]}}]}})");
  const Json& keys = keyed.effects[0]["props"]["Master Saturation|ADBE HUE SATURATION-0005"]["keys"];
  EXPECT_EQ(keys[0]["v"][0], 0.0);
  EXPECT_EQ(keys[1]["v"][0], 50.0);
  EXPECT_EQ(keyed.report[0], "o: effect huesat: not mapped yet: amount");

  struct Level {
    const char* params;
    double level;
  } posterize[] = {{"{}", 6}, {R"({"levels":1})", 2}, {R"({"levels":40})", 32}, {R"({"levels":4.5})", 5},
                   {R"({"levels":4.49})", 4}};
  for (const auto& c : posterize) {
    const Walk walk(std::string(R"({"node_graph":{"nodes":[{"type":"posterize","params":)") + c.params + "}]}}");
    EXPECT_EQ(walk.effects[0]["props"]["ADBE Posterize-0001|Level"]["value"][0].get<double>(), c.level) << c.params;
  }
  const Walk gathered(R"({"node_graph":{"nodes":[{"type":"posterize"}]}})", {false, std::nullopt, true, false},
                      R"([{"frame":0,"value":2}])", R"([{"frame":0,"value":3}])");
  EXPECT_EQ(gathered.effects[0]["props"]["ADBE Posterize-0001|Level"]["value"][0].get<double>(), 6.0);
  EXPECT_EQ(gathered.report.size(), 1u);
}

TEST(FxPixelate, WholeBlockCounts) {
  struct Case {
    const char* params;
    PlanFrame frame;
    double across, down;
  } cases[] = {
      {"{}", {1920, 1080, 30}, 120, 68},
      {"{}", {1280, 720, 30}, 120, 68},
      {"{}", {1080, 1920, 30}, 120, 213},
      {R"({"size":7})", {1920, 1080, 30}, 274, 154},
      {R"({"size":0})", {1920, 1080, 30}, 1920, 1080},
      {R"({"size":500})", {1920, 1080, 30}, 10, 5},
      {R"({"hblocks":40,"vblocks":22.5})", {1920, 1080, 30}, 40, 23},
      {R"({"hblocks":0})", {1920, 1080, 30}, 1, 68},
  };
  for (const auto& c : cases) {
    const Walk walk(std::string(R"({"node_graph":{"nodes":[{"type":"pixelate","params":)") + c.params + "}]}}", {}, "",
                    "", c.frame);
    const Json& props = walk.effects[0]["props"];
    EXPECT_EQ(props["Horizontal Blocks|ADBE Mosaic-0001"]["value"][0].get<double>(), c.across) << c.params;
    EXPECT_EQ(props["Vertical Blocks|ADBE Mosaic-0002"]["value"][0].get<double>(), c.down) << c.params;
    EXPECT_EQ(compact_json_text(props["Sharp Colors|ADBE Mosaic-0003"]), R"({"value":[0.0]})");
    EXPECT_EQ(walk.report.size(), 1u);
  }
  const Walk keyed(R"({"start_frame":100,"node_graph":{"nodes":[{"type":"pixelate","params":{"sharp":1},
      "paramKeyframes":{"hblocks":[{"frame":0,"value":60},{"frame":10,"value":120}]}}]}})");
  const Json& keys = keyed.effects[0]["props"]["Horizontal Blocks|ADBE Mosaic-0001"]["keys"];
  EXPECT_EQ(keys[0]["f"], 100.0);
  EXPECT_EQ(keys[1]["f"], 110.0);
  EXPECT_EQ(keys[1]["v"][0], 120.0);
  EXPECT_EQ(keyed.report[0], "o: effect pixelate: not mapped yet: sharp");

  const FxTranslateOptions gathered{false, std::nullopt, true, false};
  const Walk scaled(R"({"node_graph":{"nodes":[{"type":"pixelate","params":{"hblocks":40}}]}})", gathered,
                    R"([{"frame":0,"value":2}])", R"([{"frame":0,"value":0.5}])");
  EXPECT_EQ(scaled.effects[0]["props"]["Horizontal Blocks|ADBE Mosaic-0001"]["value"][0], 60.0);
  EXPECT_EQ(scaled.effects[0]["props"]["Vertical Blocks|ADBE Mosaic-0002"]["value"][0], 136.0);
  const Walk huge(R"({"node_graph":{"nodes":[{"type":"pixelate"}]}})", gathered, R"([{"frame":0,"value":300}])",
                  R"([{"frame":0,"value":1}])");
  EXPECT_EQ(huge.effects[0]["props"]["Horizontal Blocks|ADBE Mosaic-0001"]["value"][0], 1.0);
}

TEST(FxTintColour, TintChannelsAndExposureStops) {
  const Walk plain(R"({"node_graph":{"nodes":[{"type":"tint","params":{"light":[0.5,null,2],"dark":[0.2,0.1],"x":1}}]}})");
  const Json& props = plain.effects[0]["props"];
  EXPECT_NEAR(props["ADBE Tint-0002|Map White To"]["value"][0].get<double>(), 0.705515, 1e-6);
  EXPECT_EQ(props["ADBE Tint-0002|Map White To"]["value"][1], 1.0);
  EXPECT_EQ(props["ADBE Tint-0002|Map White To"]["value"][2], 1.0);
  EXPECT_EQ(props["ADBE Tint-0001|Map Black To"]["value"][2], 0.0);
  EXPECT_EQ(compact_json_text(props["ADBE Tint-0003|Amount to Tint"]), R"({"value":[100.0]})");
  ASSERT_EQ(plain.report.size(), 2u);
  EXPECT_EQ(plain.report[0], "o: effect tint: not mapped yet: x");
  const std::string tint_note = plain.report[1].get<std::string>();
  EXPECT_EQ(std::count(tint_note.begin(), tint_note.end(), '('), std::count(tint_note.begin(), tint_note.end(), ')'));

  struct Case {
    const char* node;
    const char* exposure;  // empty: no effect
    std::size_t notes;
  } cases[] = {
      {R"({"type":"colour","params":{"gain":1}})", "", 0},
      {R"({"type":"colour","params":{"gain":1.0000000005}})", "", 0},
      {R"({"type":"colour","params":{"gain":2}})", R"({"value":[1.0]})", 0},
      {R"({"type":"colour","params":{"gain":0.5,"y":1}})", R"({"value":[-1.0]})", 1},
      {R"({"type":"colour","params":{"contrast":0.4}})", "", 1},
      {R"({"type":"colour","params":{"contrast":0},"paramKeyframes":{"contrast":[]}})", "", 1},
      {R"({"type":"colour","params":{"gain":2},"paramKeyframes":{"gain":[{"value":3}]}})", R"({"value":[1.0]})", 0},
      {R"({"type":"colour","paramKeyframes":{"gain":[{"frame":0,"value":1},{"frame":4,"value":1}]}})", "keys", 0},
  };
  for (const auto& c : cases) {
    const Walk walk(std::string(R"({"node_graph":{"nodes":[)") + c.node + "]}}");
    const std::string exposure = walk.effects.empty() ? ""
                                 : walk.effects[0]["props"]["ADBE Exposure2-0003"].contains("keys")
                                     ? "keys"
                                     : compact_json_text(walk.effects[0]["props"]["ADBE Exposure2-0003"]);
    EXPECT_EQ(exposure, c.exposure) << c.node;
    EXPECT_EQ(walk.report.size(), c.notes) << c.node;
  }
}

TEST(FxFill, ColourAndAlphaCoverage) {
  struct Case {
    const char* params;
    std::size_t effects;
    double white;  // Levels output white when written
  } cases[] = {
      {"{}", 1, 0},
      {R"({"color":[0,0,1,0.5]})", 2, 0.5},
      {R"({"color":[0,0,1,0.9995]})", 1, 0},
      {R"({"color":[0,0,1,1.7]})", 1, 0},
      {R"({"color":[0,0,1,-0.2]})", 2, 0},
      {R"({"color":"red"})", 1, 0},
  };
  for (const auto& c : cases) {
    const Walk walk(std::string(R"({"node_graph":{"nodes":[{"type":"fill","params":)") + c.params + "}]}}");
    ASSERT_EQ(walk.effects.size(), c.effects) << c.params;
    EXPECT_EQ(walk.effects[0]["props"]["ADBE Fill-0005|Opacity"], 1);
    if (c.effects == 2) {
      EXPECT_EQ(walk.effects[1]["props"]["ADBE Easy Levels2-0001|Channel"], 5);
      EXPECT_EQ(walk.effects[1]["props"]["ADBE Easy Levels2-0007|Output White"].get<double>(), c.white);
    }
    EXPECT_EQ(walk.report.size(), c.effects) << c.params;
  }
  const Walk plain(R"({"node_graph":{"nodes":[{"type":"fill","params":{"color":[2,-1,0.5,1]}}]}})");
  const Json& value = plain.effects[0]["props"]["ADBE Fill-0002|Color"]["value"];
  EXPECT_EQ(value[0], 1.0);
  EXPECT_EQ(value[1], 0.0);
  EXPECT_NEAR(value[2].get<double>(), 0.705515, 1e-6);
  EXPECT_EQ(value[3], 1.0);
  const Walk keyed(R"({"node_graph":{"nodes":[{"type":"fill","params":{"b":1,"a":2},
      "paramKeyframes":{"color":[{"frame":0,"value":[1,0,0,0.2]},{"frame":5,"value":[0,1,0,1]}]}}]}})");
  EXPECT_EQ(keyed.effects[0]["props"]["ADBE Fill-0002|Color"]["keys"][0]["v"][3], 1.0);
  EXPECT_EQ(keyed.report[0], "o: effect fill: not mapped yet: a, b");
  EXPECT_EQ(keyed.report[1],
            "o: fill: an animated colour is keyed on its colour channels; its alpha is held at the first value");
}

TEST(FxDirblurSharpen, SizesFollowWidthAndGather) {
  const auto value = [](const Walk& walk, const char* key) {
    return walk.effects[0]["props"][key]["value"][0].get<double>();
  };
  const Walk plain(R"({"node_graph":{"nodes":[{"type":"dirblur"}]}})");
  EXPECT_DOUBLE_EQ(value(plain, "ADBE Motion Blur-0001"), 90.0);
  EXPECT_DOUBLE_EQ(value(plain, "ADBE Motion Blur-0002"), 30.4);
  const Walk turned(R"({"angle_keyframes":[{"frame":0,"value":15}],"node_graph":{"nodes":[{"type":"dirblur",
      "params":{"angle":30,"length":100}}]}})", {}, "", "", {3840, 2160, 30});
  EXPECT_DOUBLE_EQ(value(turned, "ADBE Motion Blur-0001"), 45.0);
  EXPECT_NEAR(value(turned, "ADBE Motion Blur-0002"), 152.0, 1e-9);

  const FxTranslateOptions gathered{false, std::nullopt, true, false};
  const char* two = R"([{"frame":0,"value":2}])";
  const char* one = R"([{"frame":0,"value":1}])";
  const Walk squeezed(R"({"node_graph":{"nodes":[{"type":"dirblur","params":{"angle":90,"length":10}}]}})", gathered,
                      two, one);
  EXPECT_NEAR(value(squeezed, "ADBE Motion Blur-0001"), 0.0, 1e-9);
  EXPECT_NEAR(value(squeezed, "ADBE Motion Blur-0002"), 7.6, 1e-9);

  const Walk sharpen(R"({"node_graph":{"nodes":[{"type":"sharpen","params":{"threshold":1}}]}})");
  EXPECT_DOUBLE_EQ(value(sharpen, "ADBE Unsharp Mask2-0001|Amount"), 80.0);
  EXPECT_DOUBLE_EQ(value(sharpen, "ADBE Unsharp Mask2-0002|Radius"), 1.5 * 1.7);
  EXPECT_EQ(value(sharpen, "ADBE Unsharp Mask2-0003|Threshold"), 0.0);
  EXPECT_EQ(sharpen.report[0], "o: effect sharpen: not mapped yet: threshold");
  const Walk mixed(R"({"node_graph":{"nodes":[{"type":"sharpen"}]}})", gathered, R"([{"frame":0,"value":-2}])",
                   R"([{"frame":0,"value":0.5}])");
  EXPECT_DOUBLE_EQ(value(mixed, "ADBE Unsharp Mask2-0002|Radius"), 1.5 * 1.7);
  const Walk keyed(R"({"start_frame":5,"node_graph":{"nodes":[{"type":"sharpen",
      "paramKeyframes":{"amount":[{"frame":0,"value":1},{"frame":10,"value":2}]}}]}})");
  const Json& keys = keyed.effects[0]["props"]["ADBE Unsharp Mask2-0001|Amount"]["keys"];
  EXPECT_EQ(keys[1]["f"], 15.0);
  EXPECT_EQ(keys[1]["v"][0], 160.0);
}

TEST(FxShadow, OffsetAsDirectionAndDistance) {
  const auto props = [](const Walk& walk) -> const Json& { return walk.effects[0]["props"]; };
  const Walk plain(R"({"node_graph":{"nodes":[{"type":"shadow","paramKeyframes":{"x":[{"frame":0,"value":1}]}}]}})");
  EXPECT_NEAR(props(plain)["ADBE Drop Shadow-0003"].get<double>(), 119.358, 1e-3);
  EXPECT_NEAR(props(plain)["ADBE Drop Shadow-0004"].get<double>(), 26.435, 1e-3);
  EXPECT_NEAR(props(plain)["ADBE Drop Shadow-0005"].get<double>(), 41.3952, 1e-9);
  EXPECT_EQ(props(plain)["ADBE Drop Shadow-0002"], 127.5);
  EXPECT_EQ(compact_json_text(props(plain)["ADBE Drop Shadow-0001"]), "[0.0,0.0,0.0]");
  ASSERT_EQ(plain.report.size(), 2u);
  EXPECT_EQ(plain.report[1], "o: shadow: keys on x not mapped (the static values are used)");

  struct Case {
    const char* params;
    double direction;
  } cases[] = {{R"({"x":0.05,"y":0})", 90}, {R"({"x":0,"y":0.05})", 0}, {R"({"x":0,"y":-0.05})", 180}};
  for (const auto& c : cases) {
    const Walk walk(std::string(R"({"node_graph":{"nodes":[{"type":"shadow","params":)") + c.params + "}]}}");
    EXPECT_NEAR(props(walk)["ADBE Drop Shadow-0003"].get<double>(), c.direction, 1e-9) << c.params;
  }
  const Walk gathered(R"({"node_graph":{"nodes":[{"type":"shadow","params":{"opacity":2}}]}})",
                      {false, std::nullopt, true, false}, R"([{"frame":0,"value":2}])", R"([{"frame":0,"value":1}])");
  EXPECT_NEAR(props(gathered)["ADBE Drop Shadow-0003"].get<double>(), 105.709, 1e-3);
  EXPECT_NEAR(props(gathered)["ADBE Drop Shadow-0004"].get<double>(), 47.868, 1e-3);
  EXPECT_NEAR(props(gathered)["ADBE Drop Shadow-0005"].get<double>(), 58.542, 1e-3);
  EXPECT_EQ(props(gathered)["ADBE Drop Shadow-0002"], 510.0);
  const Walk animated(R"({"start_frame":3,"node_graph":{"nodes":[{"type":"shadow"}]}})",
                      {false, std::nullopt, true, false}, R"([{"frame":0,"value":1},{"frame":2,"value":2}])",
                      R"([{"frame":0,"value":1}])");
  const Json& keys = props(animated)["ADBE Drop Shadow-0004"]["keys"];
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0]["f"], 3.0);
}

TEST(FxZoomBlur, AmountAndCentre) {
  const auto props = [](const Walk& walk) -> const Json& { return walk.effects[0]["props"]; };
  const Walk plain(R"({"node_graph":{"nodes":[{"type":"zoomblur","params":{"kind":1}}]}})");
  EXPECT_EQ(compact_json_text(props(plain)["ADBE Radial Blur-0001|Amount"]), R"({"value":[45.0]})");
  EXPECT_EQ(compact_json_text(props(plain)["ADBE Radial Blur-0002|Center"]), R"({"value":[960.0,540.0]})");
  EXPECT_EQ(compact_json_text(props(plain)["ADBE Radial Blur-0003|Type"]), R"({"value":[2.0]})");
  ASSERT_EQ(plain.report.size(), 1u);
  EXPECT_NE(plain.report[0].get<std::string>().find("Amount x 225"), std::string::npos);

  const Walk corner(R"({"node_graph":{"nodes":[{"type":"zoomblur","params":{"amount":1,"x":0,"y":1,"strength":2},
      "paramKeyframes":{"x":[],"amount":[{"frame":0,"value":"a"}]}}]}})");
  EXPECT_EQ(compact_json_text(props(corner)["ADBE Radial Blur-0001|Amount"]), R"({"value":[225.0]})");
  EXPECT_EQ(compact_json_text(props(corner)["ADBE Radial Blur-0002|Center"]), R"({"value":[0.0,0.0]})");
  EXPECT_EQ(corner.report[0], "o: effect zoomblur: not mapped yet: strength");

  const Walk keyed(R"({"id":"o","start_frame":10,"node_graph":{"nodes":[{"type":"zoomblur",
      "paramKeyframes":{"x":[{"frame":3.5,"value":0},{"frame":8,"value":1}]}}]}})");
  const Json& keys = props(keyed)["ADBE Radial Blur-0002|Center"]["keys"];
  ASSERT_EQ(keys.size(), 5u);
  EXPECT_EQ(keys[0]["f"], 14.0);
  EXPECT_EQ(keys[4]["v"][0], 1920.0);
  EXPECT_EQ(keys[4]["v"][1], 540.0);

  const Walk capped(R"({"id":"o","duration_frames":5,"node_graph":{"nodes":[{"type":"zoomblur",
      "paramKeyframes":{"y":[{"frame":0,"value":0},{"frame":900,"value":1}]}}]}})");
  EXPECT_EQ(props(capped)["ADBE Radial Blur-0002|Center"]["keys"].size(), 6u);
  EXPECT_EQ(capped.report[0],
            "o: zoom blur centre keyed from frame 0 to 900: baked only over the layer's life, frames 0 to 5");
}

TEST(FxGrain, AddGrainProperties) {
  const auto values = [](const Walk& walk) {
    std::vector<double> out;
    for (const auto& [key, track] : walk.effects[0]["props"].items()) out.push_back(track["value"][0].get<double>());
    return out;
  };
  const Walk plain(R"({"node_graph":{"nodes":[{"type":"grain","params":{"monochrome":true,"_frame":12}}]}})");
  const std::vector<double> defaults = values(plain);
  ASSERT_EQ(defaults.size(), 7u);
  const std::vector<double> expected{3, 3.25, 0.615, 1, 0.625, 1, 1};
  for (std::size_t i = 0; i < 7; ++i) EXPECT_NEAR(defaults[i], expected[i], 1e-12) << i;
  EXPECT_EQ(compact_json_text(plain.effects[0]["alt_match_names"]), R"(["ADBE Add Grain"])");
  EXPECT_EQ(plain.report.size(), 1u);

  struct Case {
    const char* params;
    std::size_t index;
    double value;
  } cases[] = {
      {R"({"size":0})", 1, 0.25 * 13 * std::pow(0.1 / 1.5, -0.29)},
      {R"({"size":0})", 2, 0.0},
      {R"({"size":3})", 1, 0.25 * 13 * std::pow(2.0, -0.29)},
      {R"({"animated":0.5})", 5, 0},
      {R"({"animated":0.51})", 5, 1},
      {R"({"animated":"no"})", 5, 1},
      {R"({"animated":false})", 5, 0},
      {R"({"seed":2.7})", 6, 2.7},
  };
  for (const auto& c : cases) {
    const Walk walk(std::string(R"({"node_graph":{"nodes":[{"type":"grain","params":)") + c.params + "}]}}");
    EXPECT_NEAR(values(walk)[c.index], c.value, 1e-9) << c.params;
  }
  const Walk extra(R"({"node_graph":{"nodes":[{"type":"grain","params":{"speed":1}}]}})");
  EXPECT_EQ(extra.report[0], "o: effect grain: not mapped yet: speed");
  EXPECT_NEAR(values(Walk(R"({"node_graph":{"nodes":[{"type":"grain"}]}})", {}, "", "", {3840, 2160, 30}))[2], 1.23,
              1e-12);
}

TEST(FxLens, BulgeRadiusCentreAndHeight) {
  const auto props = [](const Walk& walk) -> const Json& { return walk.effects[0]["props"]; };
  const Walk plain(R"({"node_graph":{"nodes":[{"type":"lens"}]}})");
  EXPECT_EQ(compact_json_text(props(plain)["ADBE Bulge-0001|Horizontal Radius"]), R"({"value":[300.0]})");
  EXPECT_EQ(props(plain)["ADBE Bulge-0002|Vertical Radius"], props(plain)["ADBE Bulge-0001|Horizontal Radius"]);
  EXPECT_EQ(compact_json_text(props(plain)["ADBE Bulge-0003|Bulge Center"]), R"({"value":[960.0,540.0]})");
  EXPECT_DOUBLE_EQ(props(plain)["ADBE Bulge-0004|Bulge Height"]["value"][0].get<double>(), 1.1764705882352942);
  EXPECT_EQ(plain.report.size(), 1u);

  const Walk big(R"({"node_graph":{"nodes":[{"type":"lens","params":{"y":0.2,"strength":-0.425,"foo":1}}]}})", {}, "",
                 "", {3840, 2160, 30});
  EXPECT_EQ(props(big)["ADBE Bulge-0001|Horizontal Radius"]["value"][0], 600.0);
  EXPECT_NEAR(props(big)["ADBE Bulge-0003|Bulge Center"]["value"][1].get<double>(), 0.8 * 2160, 1e-9);
  EXPECT_NEAR(props(big)["ADBE Bulge-0004|Bulge Height"]["value"][0].get<double>(), -1.0, 1e-12);
  EXPECT_EQ(big.report[0], "o: effect lens: not mapped yet: foo");

  const Walk keyed(R"({"start_frame":100,"node_graph":{"nodes":[{"type":"lens",
      "paramKeyframes":{"x":[{"frame":2.5,"value":0},{"frame":7.5,"value":1}]}}]}})");
  const Json& keys = props(keyed)["ADBE Bulge-0003|Bulge Center"]["keys"];
  ASSERT_EQ(keys.size(), 5u);
  EXPECT_EQ(keys[0]["f"], 103.0);

  const Walk doubled(R"({"node_graph":{"nodes":[{"type":"lens"}]}})", {false, std::nullopt, true, false},
                     R"([{"frame":0,"value":2}])", R"([{"frame":0,"value":2}])");
  EXPECT_EQ(props(doubled)["ADBE Bulge-0001|Horizontal Radius"]["value"][0], 600.0);
}

TEST(FxVignette, HelperRecord) {
  const Walk plain(R"({"node_graph":{"nodes":[{"id":"v","type":"vignette"},{"type":"tint"}]}})");
  const Json& record = plain.effects[0];
  EXPECT_EQ(record["helper"], "vignette");
  EXPECT_EQ(record["solid"], 1400);
  EXPECT_EQ(compact_json_text(record["centre"]), "[960.0,540.0]");
  EXPECT_NEAR(record["exposure"]["value"][0].get<double>(), -1.0, 1e-12);
  EXPECT_NEAR(record["expansion"]["value"][0].get<double>(), -97.7, 0.1);
  EXPECT_NEAR(record["feather"]["value"][0].get<double>(), 216.0, 0.5);
  EXPECT_NEAR(record["scale"]["value"][0].get<double>(), 271.529, 1e-3);
  EXPECT_NEAR(record["scale"]["value"][1].get<double>(), 152.735, 1e-3);
  EXPECT_EQ(record["fx_node"], "v");
  EXPECT_FALSE(plain.effects[1].contains("fx_folded"));

  struct Case {
    const char* params;
    const char* member;
    double value;
  } cases[] = {
      {R"({"roundness":1})", "scale", 220.29},
      {R"({"amount":-3})", "exposure", 1.0},
      {R"({"amount":2})", "exposure", std::log2(1e-6)},
      {R"({"softness":0})", "expansion", -306.0},
      {R"({"softness":0,"size":0})", "expansion", -499.0},
      {R"({"amount":0})", "feather", 240.0},
  };
  for (const auto& c : cases) {
    const Walk walk(std::string(R"({"node_graph":{"nodes":[{"type":"vignette","params":)") + c.params + "}]}}");
    EXPECT_NEAR(walk.effects[0][c.member]["value"][0].get<double>(), c.value, 0.01) << c.params;
  }
  const Walk keyed(R"({"node_graph":{"nodes":[{"type":"vignette","params":{"foo":1},
      "paramKeyframes":{"amount":[{"frame":0,"value":0.7},{"frame":30,"value":-0.7}]}}]}})");
  EXPECT_EQ(keyed.effects[0]["exposure"]["keys"].size(), 2u);
  const Walk strongest(R"({"node_graph":{"nodes":[{"type":"vignette","params":{"amount":0.7}}]}})");
  EXPECT_EQ(keyed.effects[0]["feather"], strongest.effects[0]["feather"]);
  EXPECT_EQ(keyed.report[0], "o: effect vignette: not mapped yet: foo");
}

TEST(FxGlow, CompositeTripleOrAfterEffectsGlow) {
  const Walk plain(R"({"node_graph":{"nodes":[{"id":"g","type":"glow"}]}})");
  ASSERT_EQ(plain.effects.size(), 3u);
  EXPECT_NEAR(plain.effects[0]["props"]["ADBE Gaussian Blur 2-0001"].get<double>(), 40.825, 1e-9);
  EXPECT_EQ(plain.effects[1]["match_name"], "ADBE Easy Levels2");
  EXPECT_NEAR(plain.effects[1]["props"]["ADBE Easy Levels2-0004|Input White"].get<double>(), 1.0, 1e-12);
  EXPECT_NEAR(plain.effects[2]["props"]["CC Composite-0001"].get<double>(), 80.0, 1e-12);
  EXPECT_EQ(plain.effects[2]["props"]["CC Composite-0002"], 11);
  EXPECT_NEAR(plain.effects[2]["model"]["sigma_px"].get<double>(), 11.5, 1e-12);
  EXPECT_NEAR(plain.effects[2]["model"]["gain"].get<double>(), 5.0, 1e-12);
  for (const Json& effect : plain.effects) EXPECT_EQ(effect["fx_node"], "g");
  EXPECT_TRUE(plain.report.empty());

  struct Case {
    const char* params;
    double input_white, output_white;
  } cases[] = {{R"({"amount":0.9,"blend":0.5})", 0.2, 1.0},
               {R"({"amount":0,"blend":0.2})", 1.0, 0.2},
               {R"({"blend":0})", 1.0, 0.000001}};
  for (const auto& c : cases) {
    const Walk walk(std::string(R"({"node_graph":{"nodes":[{"type":"glow","params":)") + c.params + "}]}}");
    EXPECT_NEAR(walk.effects[1]["props"]["ADBE Easy Levels2-0004|Input White"].get<double>(), c.input_white, 1e-9);
    EXPECT_NEAR(walk.effects[1]["props"]["ADBE Easy Levels2-0007|Output White"].get<double>(), c.output_white, 1e-12);
  }
  EXPECT_NEAR(Walk(R"({"node_graph":{"nodes":[{"type":"glow","params":{"amount":2}}]}})")
                  .effects[2]["model"]["gain"]
                  .get<double>(),
              200.0, 1e-6);

  const Walk gradient(R"({"node_graph":{"nodes":[{"type":"glow","paramKeyframes":{"size":[]}}]}})",
                      {true, std::nullopt, false, false});
  ASSERT_EQ(gradient.effects.size(), 1u);
  EXPECT_EQ(gradient.effects[0]["match_name"], "ADBE Glo2");
  EXPECT_NEAR(gradient.effects[0]["props"]["ADBE Glo2-0003"].get<double>(), 29.67, 1e-9);
  EXPECT_NEAR(gradient.effects[0]["props"]["ADBE Glo2-0004"].get<double>(), 1.0, 1e-9);
  EXPECT_EQ(compact_json_text(gradient.report),
            R"x(["o: glow: keys on size not mapped (the static values are used)",)x"
            R"x("o: glow on a gradient fill: After Effects' Glow, approximate (halo matched)"])x");

  // A glow after another effect starts a gather; the non-uniform note comes before the gather note.
  const Walk after_blur(R"({"node_graph":{"nodes":[{"type":"tint"},{"type":"glow"}]}})", {}, R"([{"frame":0,"value":2}])",
                        R"([{"frame":0,"value":0.5}])");
  EXPECT_FALSE(after_blur.effects[0].contains("fx_folded"));
  EXPECT_EQ(after_blur.effects[1]["fx_folded"], true);
  EXPECT_EQ(after_blur.effects[1]["fx_nonuniform"], true);
  EXPECT_NEAR(after_blur.effects[3]["model"]["sigma_px"].get<double>(), 11.5, 1e-12);
  EXPECT_EQ(after_blur.report[1],
            "o: glow after a gather on a non-uniformly scaled object: the halo is scaled by the mean of the two axes "
            "(approximate)");
  EXPECT_EQ(after_blur.report.back(), kGatherNote);
}

TEST(FxChromatic, ThreeCopiesOrTheVrEffect) {
  const Walk shape(R"({"kind":"shape","node_graph":{"nodes":[{"type":"chromatic"}]}})");
  const Json& helper = shape.effects[0];
  EXPECT_EQ(helper["helper"], "chromatic3");
  EXPECT_EQ(helper["linear"], false);
  EXPECT_NEAR(helper["channels"][0]["scale"]["value"][0].get<double>(), 100.36316, 1e-5);
  EXPECT_NEAR(helper["channels"][2]["scale"]["value"][0].get<double>(), 99.63684, 1e-5);
  EXPECT_EQ(helper["channels"][0]["offset"]["value"][0], 4.0);
  EXPECT_EQ(helper["channels"][0]["offset"]["value"][1], 0.0);
  EXPECT_EQ(helper["stack_index"], 0);
  EXPECT_FALSE(helper.contains("precomp"));
  EXPECT_EQ(shape.report[0].get<std::string>().substr(0, 24), "o: chromatic: RADIAL mod");

  const Walk vr(R"({"kind":"adjustment","node_graph":{"nodes":[{"type":"chromatic","params":{"invert":0.51}}]}})");
  const Json& effect = vr.effects[0];
  EXPECT_EQ(effect["match_name"], "Mettle SkyBox Chromatic Aberrat");
  EXPECT_NEAR(effect["props"]["Mettle SkyBox Chromatic Aberrat-0004|Aberration (Red)"]["value"][0].get<double>(), -0.38,
              1e-12);
  EXPECT_NEAR(effect["props"]["Mettle SkyBox Chromatic Aberrat-0006|Aberration (Blue)"]["value"][0].get<double>(), 0.38,
              1e-12);
  EXPECT_EQ(compact_json_text(effect["props"]["Mettle SkyBox Chromatic Aberrat-0003|Point of Interest"]),
            R"({"value":[960.0,540.0]})");
  EXPECT_EQ(compact_json_text(effect["props"]["Mettle SkyBox Chromatic Aberrat-0008|Falloff Invert"]),
            R"({"value":[1.0]})");
  EXPECT_EQ(effect["fallback"]["stack_index"], 0);
  EXPECT_FALSE(effect["fallback"].contains("precomp"));

  struct Case {
    const char* params;
    bool helper;
    bool precomp;
  } cases[] = {
      {R"({"x":0.9,"amount":4})", true, true},
      {R"({"x":0.51,"amount":400})", false, false},
      {R"({"x":0.6,"amount":0.3})", false, false},
      {R"({"mode":"linear"})", true, true},
      {R"({"mode":"Linear"})", false, false},
  };
  for (const auto& c : cases) {
    const Walk walk(std::string(R"({"kind":"adjustment","node_graph":{"nodes":[{"type":"chromatic","params":)") +
                    c.params + "}]}}");
    EXPECT_EQ(walk.effects[0].contains("helper"), c.helper) << c.params;
    EXPECT_EQ(walk.effects[0].contains("precomp"), c.precomp) << c.params;
  }
  const Walk linear(R"({"node_graph":{"nodes":[{"type":"chromatic","params":{"mode":"linear","angle":90}}]}})");
  EXPECT_NEAR(linear.effects[0]["channels"][0]["offset"]["value"][1].get<double>(), -4.0, 1e-12);
  EXPECT_EQ(linear.report[0].get<std::string>().substr(0, 24), "o: chromatic: LINEAR mod");
}

}  // namespace
}  // namespace lt::ae
