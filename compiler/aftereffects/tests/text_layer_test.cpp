#include <gtest/gtest.h>

#include <cstdio>

#include "lt/ae/plan_entry.hpp"
#include "plan_test_support.hpp"
#include "stack/object_layer_stack.hpp"
#include "text/text_layer.hpp"
#include "text/text_stagger.hpp"

namespace lt::ae {
namespace {

using test::json;

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Fixed faces: "Static" with ascender 1 and descender -0.25, "Variable" a variable face, both
// backed by DejaVu Sans for measuring; "Bundled" lives in the program's font folder.
class FixedFaces final : public AeFontResolver {
 public:
  [[nodiscard]] std::optional<AeFontFace> resolve_ae_font(std::string_view family,
                                                          std::string_view /*style*/) const override {
    AeFontFace face{"DejaVuSans", kDejaVuSans, {}, 1.0, -0.25, false};
    if (family == "Variable") face.variable = true;
    if (family == "Low") face = {"Low", kDejaVuSans, {}, 0.1, 0.0, false};
    if (family == "Bundled") face.file_path = "C:\\Program Files\\Lumatrope\\ASSETS\\Fonts\\Inter.ttf";
    if (family == "Open") face.postscript_name = "OpenSansCondensed-Bold";
    if (family == "Missing") return std::nullopt;
    return face;
  }
};

struct TextBuild {
  FixedFaces faces;
  PlanBuild build;
  std::optional<Json> record;
  explicit TextBuild(std::string_view object) {
    build.fonts = &faces;
    record = build_text_layer({}, build, "t", json(object));
  }
  [[nodiscard]] std::string notes() const {
    std::string out;
    for (const Json& note : build.report) out += (out.empty() ? "" : "|") + note.get<std::string>();
    return out;
  }
  [[nodiscard]] double number(std::string_view name) const { return record->at(std::string(name)).get<double>(); }
};

TEST(TextLayer, SizeSpacingAndAnchor) {
  const TextBuild one(R"({"font":"Static","text":"Hello","character_spacing":1.1})");
  EXPECT_NEAR(one.number("size_px"), 98.304, 1e-9);
  EXPECT_NEAR(one.build.text_px_per_size, 1228.8, 1e-9);
  EXPECT_EQ(one.number("tracking"), 156.0);
  EXPECT_NEAR(one.number("leading_px"), 122.88, 1e-9);
  EXPECT_NEAR(one.record->at("anchor")[1].get<double>(), -36.864, 1e-9);
  EXPECT_NEAR(one.build.text_space_advance, 651.0 / 2048.0, 1e-9);

  const TextBuild three(R"({"font":"Static","text":"a\nb\nc","line_spacing":0})");
  EXPECT_NEAR(three.number("leading_px"), 6.144, 1e-9);
  const TextBuild spaced(R"({"font":"Static","text":"a\nb\nc","line_spacing":1})");
  EXPECT_NEAR(spaced.record->at("anchor")[1].get<double>(), 86.016, 1e-9);
  EXPECT_NEAR(TextBuild(R"({"font":"Low"})").number("size_px"), 122.88, 1e-9);
  EXPECT_NEAR(TextBuild(R"({"font":"Variable","text":"a\nb"})").number("size_px"), 91.6992, 1e-9);

  const TextBuild zero(R"({"font":"Static","text_size":0,"character_spacing":2})");
  EXPECT_EQ(zero.number("size_px"), 0.0);
  EXPECT_EQ(zero.number("tracking"), 0.0);
  EXPECT_NEAR(zero.build.text_px_per_size, 1146.24, 1e-9);
}

TEST(TextLayer, VariableFaceInkMatch) {
  struct Case {
    const char* object;
    bool ink;
    const char* notes;
  } cases[] = {
      {R"({"font":"Variable","text":"Hi"})", true, ""},
      {R"({"font":"Variable","text":"Hi","tracking_keyframes":[{"frame":0,"value":1}]})", false,
       "t: variable font: animated size or tracking, so the ink-width tracking match is skipped (Lumatrope's 0.984 "
       "advance factor not applied)"},
      {R"({"font":"Variable","text":"a\nb"})", false,
       "t: variable font: Lumatrope's 0.984 advance factor not applied (only one plain line of point text is matched)"},
      {R"({"font":"Variable","text":"Hi","text_layers":[{"params":{"shape":"outline","thickness":0.05,"line":"dashed"}}]})",
       false,
       "t: dashed or dotted text outline: a shape layer under the text, made from the text's outlines (not live text: "
       "change the words in Lumatrope, the dashes do not follow an edit in After Effects)|t: variable font: "
       "Lumatrope's 0.984 advance factor not applied (only one plain line of point text is matched)"},
      {R"({"font":"Static","text":"Hi","tracking_keyframes":[{"frame":0,"value":1}]})", false, ""},
      {R"({"font":"Variable","text":"  "})", false,
       "t: variable font: Lumatrope's 0.984 advance factor not applied (only one plain line of point text is matched)"},
  };
  for (const auto& c : cases) {
    const TextBuild text(c.object);
    EXPECT_EQ(text.record->contains("target_ink_px"), c.ink) << c.object;
    EXPECT_EQ(text.notes(), c.notes) << c.object;
  }
  const TextBuild wide(R"({"font":"Variable","text":"Hi","character_spacing":2})");
  const TextBuild narrow(R"({"font":"Variable","text":"Hi"})");
  EXPECT_NEAR(wide.number("target_ink_px") - narrow.number("target_ink_px"), 153.6, 1e-6);
}

TEST(TextLayer, FontChoiceNotes) {
  EXPECT_FALSE(TextBuild(R"({"font":"Missing"})").record.has_value());
  EXPECT_EQ(TextBuild(R"({"font":"Missing","style":"Bold"})").notes(), "t: font not installed here: Missing Bold");
  for (const char* style : {"bold", "BOLD", "Bold"}) {
    EXPECT_EQ(bold_fallbacks("F", style).size(), 3u) << style;
  }
  EXPECT_EQ(compact_json_text(bold_fallbacks("F", "bOld")[0]), R"({"family":"F","style":"Semibold","faux_bold":true})");
  EXPECT_TRUE(bold_fallbacks("F", "Bold Italic").empty());
  EXPECT_TRUE(bold_fallbacks("F", "SemiBold").empty());
  EXPECT_EQ(TextBuild(R"({"font":"Bundled","style":"Bold"})").notes(),
            "t: font Bundled Bold: the file is Lumatrope's bundled copy, not an installed font; After Effects only "
            "sees fonts installed on its machine, so install it there or the text falls back to a serif face");
  EXPECT_EQ(TextBuild(R"({"font":"Open","stylistic_set":null})").notes(),
            "t: stylistic set not mapped yet|t: Open Sans: After Effects uses its own Open Sans 2 (about 5 % smaller "
            "and narrower than Lumatrope's Open Sans 3)");
  const TextBuild record(R"({"font":"Static","style":"Bold"})");
  EXPECT_EQ(compact_json_text(record.record->at("font_candidates")), R"(["DejaVuSans","Static-Bold"])");
}

TEST(TextLayer, LayoutLinesAndJustification) {
  struct Case {
    const char* object;
    const char* notes;
  } cases[] = {
      {R"({"font":"Static","layout_type":"frame","layout_clip":true})",
       "t: text box: line breaks and first-line placement are After Effects' own (unmeasured)"},
      {R"({"font":"Static","layout_type":"frame","layout_clip":false})",
       "t: text box: line breaks and first-line placement are After Effects' own (unmeasured)|t: text box overflow "
       "shown in Lumatrope, hidden by After Effects"},
      {R"({"font":"Static","layout_type":"path","v_align":"top"})",
       "t: text layout path not mapped (point text used)|t: vertical alignment of point text not mapped yet"},
      {R"({"font":"Static"})", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TextBuild(c.object).notes(), c.notes) << c.object;

  const TextBuild box(R"({"font":"Static","layout_type":"frame","h_align":"Right"})");
  EXPECT_EQ(compact_json_text(box.record->at("box")), "[960.0,960.0]");
  EXPECT_EQ(box.record->at("v_align"), "center");
  EXPECT_EQ(compact_json_text(box.record->at("anchor")), "[0.0,0.0]");
  EXPECT_EQ(box.record->at("justification"), "center");
  EXPECT_EQ(TextBuild(R"({"font":"Static","h_align":"right"})").record->at("justification"), "right");
  const TextBuild point(R"({"font":"Static","v_align":"top"})");
  EXPECT_FALSE(point.record->contains("v_align"));
  EXPECT_FALSE(point.record->contains("box"));

  EXPECT_EQ(split_text_lines("a\r\nb\n"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(split_text_lines(""), std::vector<std::string>{});
  EXPECT_EQ(split_text_lines("\n\nx"), (std::vector<std::string>{"", "", "x"}));
  EXPECT_EQ(TextBuild(R"({"font":"Static","text":"a\r\nb\n"})").record->at("string"), "a\rb");
}

TEST(TextLayer, FillAndOutline) {
  struct Case {
    const char* layers;
    const char* fill;
    const char* outline;
    const char* notes;
  } cases[] = {
      {"[]", "[1.0,1.0,1.0]", "null", ""},
      {R"([{"params":{"shape":"outline","color":[0,0,1]}},{"params":{"color":[1,0,0]}}])", "[1.0,0.0,0.0]",
       R"({"color":[0.0,0.0,1.0],"width":0.0,"join":"round"})", ""},
      {R"([{"on":false,"params":{"color":[1,0,0]}},{"params":{"color":[0,0,1]}}])", "[0.0,0.0,1.0]", "null", ""},
      {R"([{"params":{"shape":"outline"}}])", "null", R"({"color":[0.0,0.0,0.0],"width":0.0,"join":"round"})", ""},
      {R"([{"params":{"shape":"outline","thickness":0.05,"line":"dashed"}}])", "null",
       R"({"color":[0.0,0.0,0.0],"width":7.68,"join":"round","dash":{"style":"dashed","dash":15.36,"gap":15.36,"cap":"round"}})",
       "t: dashed or dotted text outline: a shape layer under the text, made from the text's outlines (not live "
       "text: change the words in Lumatrope, the dashes do not follow an edit in After Effects)"},
      {R"([{"params":{"shape":"outline","thickness":0.05,"line":"dotted","corners":"bevel"}}])", "null",
       R"({"color":[0.0,0.0,0.0],"width":7.68,"join":"bevel","dash":{"style":"dotted","dash":0.05,"gap":15.36,"cap":"round"}})",
       "t: dashed or dotted text outline: a shape layer under the text, made from the text's outlines (not live "
       "text: change the words in Lumatrope, the dashes do not follow an edit in After Effects)"},
      {R"([{"params":{"shape":"outline","line":"dashed","corners":3}}])", "null",
       R"({"color":[0.0,0.0,0.0],"width":0.0,"join":"round"})", ""},
      {R"([{"params":{"shape":"outline","line":"wavy","paint":"gradient","color":[0,1,0]}}])", "null",
       R"({"color":[0.0,1.0,0.0],"width":0.0,"join":"round"})",
       "t: gradient text outline drawn in its base colour|t: text outline line style wavy not mapped (drawn solid)"},
  };
  for (const auto& c : cases) {
    Json object = json(R"({"font":"Static"})");
    object["text_layers"] = json(c.layers);
    const TextBuild text(compact_json_text(object));
    EXPECT_EQ(compact_json_text(text.record->at("fill")), c.fill) << c.layers;
    EXPECT_EQ(compact_json_text(text.record->at("outline")), c.outline) << c.layers;
    EXPECT_EQ(text.notes(), c.notes) << c.layers;
  }
}

TEST(TextLayer, BodyKeepsTheSizeLimit) {
  FixedFaces faces;
  const auto stack = [&](std::string_view object) {
    PlanBuild build;
    build.fonts = &faces;
    build.objects = &default_object_builder();
    auto layer = build_object_layer_stack({}, build, json(object), 0);
    return std::pair{std::move(layer), build.report};
  };
  // 2.109375 x 1920 px x 0.8 / 1.25 = 2592 px, twice the limit.
  const auto [scaled, scaled_notes] = stack(R"({"id":"t","kind":"text","font":"Static","text_size":2.109375,
      "layout_type":"frame","layout_width":1,"anchor":[0.5,0.5],
      "text_layers":[{"on":false,"params":{"shape":"outline"}},{"on":"no","params":{"shape":"outline"},
      "param_keyframes":{"color":[{"frame":0,"value":[1,0,0,1]},{"frame":10,"value":[0,1,0,1]}]}}]})");
  ASSERT_TRUE(scaled.has_value());
  const Json& text = scaled->at("text");
  EXPECT_EQ(text["size_px"], 1296.0);
  EXPECT_NEAR(text["box"][0].get<double>(), 960.0, 1e-9);
  EXPECT_TRUE(text.contains("outline_color_track"));
  EXPECT_FALSE(text.contains("outline_opacity_track"));
  EXPECT_EQ(compact_json_text(scaled->at("transform")["scale"]), R"({"value":[200.0,200.0,100.0]})");
  EXPECT_EQ(scaled_notes.back(), "t: text of 2592 px is over After Effects' 1296 px limit: set at the limit and the "
                                 "layer scaled x2.000");

  const auto [clamped, clamped_notes] =
      stack(R"({"id":"t","kind":"text","font":"Static","text_size":2.109375,"anchor":[0,0]})");
  EXPECT_EQ(clamped->at("text")["size_px"], 1296.0);
  EXPECT_EQ(compact_json_text(clamped->at("transform")["scale"]), R"({"value":[100.0,100.0,100.0]})");
  EXPECT_EQ(clamped_notes.back(),
            "t: text of 2592 px is over After Effects' 1296 px limit: drawn at the limit (smaller than Lumatrope)");
  const auto [staggered, staggered_notes] = stack(R"({"id":"t","kind":"text","font":"Static","text_size":2.109375,
      "stagger":{"followers":[{"scalars":{"Opacity1":[{"frame":0,"value":0},{"frame":2,"value":1}]}}]}})");
  EXPECT_EQ(staggered->at("text")["size_px"], 1296.0);
  EXPECT_EQ(staggered_notes.back(),
            "t: text of 2592 px is over After Effects' 1296 px limit: drawn at the limit (smaller than Lumatrope)");
}

TEST(TextStagger, DelaysAndSampling) {
  struct Case {
    const char* follower;
    std::size_t count;
    std::vector<double> delays;
  } cases[] = {
      {R"({"delay":2})", 5, {0, 2, 4, 6, 8}},
      {R"({"order":1,"delay_type":2,"delay":10})", 3, {10, 5, 0}},
      {R"({"order":1,"delay_type":2,"delay":10})", 1, {0}},
      {R"({"order":6,"delay_curve":[[0,0],[2,6]]})", 4, {0, 0, 6, 6}},
      {R"({"order":6,"delay_curve":[[2,6],[0,1]]})", 4, {1, 1, 1, 1}},
      {R"({"delay_type":0,"delay":5})", 2, {0, 0}},
      {R"({"delay_type":2.0,"delay":1})", 3, {0, 1, 2}},
  };
  for (const auto& c : cases) EXPECT_EQ(stagger_part_delays(json(c.follower), c.count), c.delays) << c.follower;
  EXPECT_FALSE(stagger_part_delays(json(R"({"order":3})"), 2).has_value());

  const Json keys = json(R"([{"frame":0.5,"value":0},{"frame":3.2,"value":1}])");
  const auto track = sample_key_track(&keys, 7.0, [](double v) { return v; });
  ASSERT_TRUE(track.has_value());
  EXPECT_EQ((*track)["start"], 7.0);
  EXPECT_EQ((*track)["values"].size(), 5u);
}

TEST(TextStagger, AnimatorsAndNotes) {
  const auto build = [](std::string_view object, std::u32string text) {
    PlanBuild plan;
    Json followers = build_stagger_animators({}, plan, "t", json(object), text, 0.0);
    return std::pair{followers, plan.report};
  };
  const auto [size, size_notes] =
      build(R"({"stagger":{"followers":[{"delay":2,"scalars":{"CharacterSizeX":[{"frame":0,"value":1},{"frame":1,"value":0.5}]}}]}})",
            U"ab\ncd");
  EXPECT_EQ(compact_json_text(size),
            R"([{"delays":[0.0,2.0,6.0,8.0],"animators":[{"name":"Stagger scale","match":"ADBE Text Scale 3D",)"
            R"("start":0.0,"value":[50.0,99.9999,100.0],"amounts":[[0.0,0.0,0.0],[100.0,0.0,0.0]]}],"word_anchor":false}])");
  EXPECT_TRUE(size_notes.empty());

  const auto [angle, angle_notes] =
      build(R"({"stagger":{"followers":[{"scalars":{"WordAngleZ":[{"frame":0,"value":90}]}}]}})", U"a");
  EXPECT_EQ(compact_json_text(angle[0]["animators"][0]),
            R"({"name":"Stagger rotation","match":"ADBE Text Rotation","start":0.0,"value":90.0,"amounts":[-100.0]})");
  EXPECT_EQ(angle[0]["word_anchor"], true);

  const auto [none, none_notes] = build(R"({"stagger":{"card_transform":1,"followers":[{"order":-1},
      {"scalars":{"Wiggle":[]}}]}})", U"a");
  EXPECT_TRUE(none.is_null());
  EXPECT_EQ(compact_json_text(none_notes), R"(["t: stagger card transform not mapped yet","t: stagger order -1 not mapped",)"
                                           R"("t: stagger Wiggle not mapped yet"])");
  EXPECT_TRUE(build(R"({})", U"a").first.is_null());

  const char* opacity = R"({"text_layers":%s,"stagger":{"followers":[{"scalars":{
      "Opacity1":[{"frame":0,"value":0.25}],"Opacity2":[{"frame":0,"value":0.75}]}}]}})";
  struct Case {
    const char* layers;
    double amount;
    const char* notes;
  } cases[] = {
      {R"([{"params":{"opacity":0}},{"params":{"shape":"outline","opacity":1}}])", 25.0, "[]"},
      {R"([{"params":{"shape":"outline","opacity":1}},{"params":{"opacity":0}}])", 75.0,
       R"x(["t: stagger outline-layer opacity not mapped (fill layer only)"])x"},
      {R"([{"params":{"opacity":1}}])", 75.0,
       R"x(["t: stagger Opacity2 not mapped yet","t: stagger outline-layer opacity not mapped (fill layer only)"])x"},
  };
  for (const auto& c : cases) {
    char text[512];
    std::snprintf(text, sizeof text, opacity, c.layers);
    const auto [followers, notes] = build(text, U"a");
    EXPECT_DOUBLE_EQ(followers[0]["animators"][0]["amounts"][0].get<double>(), c.amount) << c.layers;
    EXPECT_EQ(compact_json_text(notes), c.notes) << c.layers;
  }

  const auto [parts, parts_notes] = build(R"({"stagger":{"copies":{"parts":[{"start":0.25,
      "blur_keyframes":[{"frame":0,"value":1}]},{"start":0.5}]}}})", U"a");
  EXPECT_EQ(compact_json_text(parts[0]["parts"][0]["start"]), "25.0");
  EXPECT_EQ(compact_json_text(parts[0]["parts"][0]["end"]), "100.0");
  EXPECT_EQ(parts[0]["parts"].size(), 1u);
  EXPECT_EQ(compact_json_text(parts_notes), R"x(["t: stagger blur by parts as text animator blur (scale unmeasured)"])x");
}

}  // namespace
}  // namespace lt::ae
