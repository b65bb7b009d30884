#include "lt/units/text_keys/text_key_setter.hpp"

#include <gtest/gtest.h>

#include "lt/units/text_helpers.hpp"
#include "lt/units/text_keys/text_key_schema.hpp"

namespace lt::units {
namespace {

class FakeFonts final : public FamilyLookup {
 public:
  std::vector<InstalledFamily> families;
  std::vector<std::string> near;

  std::optional<InstalledFamily> find_family(std::string_view name) const override {
    const std::string wanted = ascii_lower(trim_white_space(name));
    for (const InstalledFamily& family : families) {
      if (ascii_lower(family.name) == wanted && !family.styles.empty()) return family;
    }
    return std::nullopt;
  }
  std::vector<std::string> nearest_families(std::string_view) const override { return near; }
};

FakeFonts fonts() {
  FakeFonts f;
  f.families.push_back(
      {"Open Sans",
       {{"Regular", 1, 400, false}, {"Bold", 1, 700, false}, {"Italic", 1, 400, true}, {"Light", 1, 300, false}}});
  f.families.push_back({"Wide Face", {{"Regular", 0.5, 400, false}}});
  f.families.push_back({"Slanted Only", {{"Italic", 1, 400, true}}});
  f.families.push_back({"Plain", {{"Regular", 1, 400, false}, {"Light", 1, 300, false}}});
  return f;
}

ObjectDesignValues text_object() {
  ObjectDesignValues values;
  values.frame_size = {1920, 1080};
  values.text_offset = DesignVec2{0, 0};
  values.text = TextDesignState{};
  values.text->measured = true;
  values.text->family = "Open Sans";
  values.text->style = "Regular";
  return values;
}

std::vector<DesignWrite> set(std::string_view key, const Json& value, const ObjectDesignValues& values,
                             const FakeFonts& f = fonts()) {
  auto out = set_text_design_key(text_key_index(key), value, values, f);
  EXPECT_TRUE(out) << key << " " << compact_json_text(value) << ": " << (out ? "" : out.error().why);
  return out ? *out : std::vector<DesignWrite>{};
}

DesignRefusal refuse(std::string_view key, const Json& value, const ObjectDesignValues& values,
                     const FakeFonts& f = fonts()) {
  auto out = set_text_design_key(text_key_index(key), value, values, f);
  EXPECT_FALSE(out) << key << " " << compact_json_text(value);
  return out ? DesignRefusal{} : out.error();
}

TEST(TextKeySetter, IndexesAndNotText) {
  EXPECT_EQ(text_key_index("fontSize"), 0);
  EXPECT_EQ(text_key_index("overflow"), 9);
  EXPECT_EQ(text_key_index("FontSize"), 255);
  EXPECT_EQ(text_key_index("box"), 255);
  EXPECT_EQ(text_key_name(200), "overflow");
  ObjectDesignValues shape;
  const DesignRefusal refusal = refuse("fontSize", 24, shape);
  EXPECT_EQ(refusal.code, "not-settable");
  EXPECT_EQ(refusal.why, "fontSize: this object is not text");
  EXPECT_EQ(compact_json_text(refusal.valid), R"({"objects":["text"]})");
  ObjectDesignValues loading = text_object();
  loading.text->measured = false;
  const DesignRefusal no_face = refuse("fontSize", 24, loading);
  EXPECT_EQ(no_face.code, "needs-box");
  EXPECT_EQ(no_face.why, "fontSize: the installed fonts are still loading, or no installed font can draw this text");
}

TEST(TextKeySetter, FontSize) {
  const ObjectDesignValues values = text_object();
  const double font_px = font_size_px(0.08, 1920, 1);
  EXPECT_DOUBLE_EQ(set("fontSize", font_px, values)[0].value.get<double>(), 0.08);
  EXPECT_DOUBLE_EQ(set("fontSize", "18pt", values)[0].value.get<double>(), 24 / (1920 * 0.597));
  EXPECT_EQ(set("fontSize", 1920 * 0.597, values), std::vector<DesignWrite>{design_write("textSize", 1.0)});

  const DesignRefusal bare = refuse("fontSize", "24", values);
  EXPECT_EQ(bare.code, "unit-needed");
  EXPECT_EQ(bare.why, "fontSize: \"24\" is a string with no unit; send the number 24 or add px or pt");
  EXPECT_EQ(refuse("fontSize", "2em", values).why,
            "fontSize does not take the unit \"em\": there is no parent font size to be relative to");
  EXPECT_EQ(refuse("fontSize", "50%", values).code, "bad-unit");
  EXPECT_EQ(refuse("fontSize", "2vw", values).why, "fontSize does not take the unit \"vw\"");
  EXPECT_EQ(refuse("fontSize", true, values).why, "fontSize: expected a number or a string with a unit, got true");
  EXPECT_EQ(refuse("fontSize", -3, values).why, "fontSize: -3 is below 0");
  EXPECT_EQ(refuse("fontSize", 1e300, values).code, "out-of-range");
  const DesignRefusal zero = refuse("fontSize", 0, values);
  EXPECT_EQ(zero.why, "fontSize: 0px is outside 11.46..1146.24px for this font and frame");
  EXPECT_EQ(zero.example, "11.5px");
}

TEST(TextKeySetter, LetterSpacing) {
  ObjectDesignValues values = text_object();
  EXPECT_EQ(set("letterSpacing", " Normal ", values), std::vector<DesignWrite>{design_write("tracking", 1.0)});
  // 0.1em of a 40px font is 4px.
  values.text->text_size = 40 / (1920 * 0.597);
  EXPECT_DOUBLE_EQ(set("letterSpacing", "0.1em", values)[0].value.get<double>(),
                   0.1 * font_size_px(values.text->text_size, 1920, 1) / (1920 * values.text->text_size) + 1);
  EXPECT_EQ(refuse("letterSpacing", "4", values).why,
            "letterSpacing: \"4\" is a string with no unit; send the number 4 or add px, pt or em");
  values.text->text_size = 0;
  const DesignRefusal empty = refuse("letterSpacing", "2px", values);
  EXPECT_EQ(empty.why, "letterSpacing: 2px is outside 0..0px at this font size");
  EXPECT_EQ(empty.example, "0px");
}

TEST(TextKeySetter, LineHeight) {
  ObjectDesignValues values = text_object();
  EXPECT_DOUBLE_EQ(set("lineHeight", "normal", values)[0].value.get<double>(), 1);
  const double one_and_half = 1.5 * 0.597 / 0.8;
  EXPECT_DOUBLE_EQ(set("lineHeight", "1.5", values)[0].value.get<double>(), one_and_half);
  EXPECT_DOUBLE_EQ(set("lineHeight", "150%", values)[0].value.get<double>(), one_and_half);
  values.text->text_size = 16 / (1920 * 0.597);
  EXPECT_DOUBLE_EQ(set("lineHeight", "24px", values)[0].value.get<double>(), one_and_half);
  EXPECT_EQ(refuse("lineHeight", 0, values).why, "lineHeight: a line height of 0 x the font size is outside >0..6.7");
  EXPECT_EQ(refuse("lineHeight", -2, values).code, "out-of-range");
  EXPECT_EQ(refuse("lineHeight", "inf", values).why,
            "lineHeight: a line height of inf x the font size is outside >0..6.7");
  EXPECT_EQ(refuse("lineHeight", "2vh", values).why, "lineHeight does not take the unit \"vh\"");
  EXPECT_EQ(refuse("lineHeight", nullptr, values).code, "bad-number");
  values.text->text_size = 0;
  EXPECT_EQ(refuse("lineHeight", "24px", values).why, "lineHeight: a font size of 0 has no line height in px");
}

TEST(TextKeySetter, FontWeightValues) {
  for (const Json& value : {Json(700), Json(699.5), Json("700"), Json("BOLD"), Json(" Bold ")}) {
    EXPECT_EQ(parse_font_weight(value), 700) << compact_json_text(value);
  }
  EXPECT_EQ(parse_font_weight("normal"), 400);
  EXPECT_EQ(parse_font_weight(1), 1);
  EXPECT_EQ(parse_font_weight(1000), 1000);
  EXPECT_EQ(parse_font_weight(650.5), 651);
  EXPECT_EQ(parse_font_weight("1e4").error().why, "fontWeight: 10000 is outside 1..1000");
  EXPECT_EQ(parse_font_weight("nan").error().why, "fontWeight: NaN is outside 1..1000");
  EXPECT_EQ(parse_font_weight(0).error().code, "out-of-range");
  EXPECT_EQ(parse_font_weight(1000.4).error().code, "out-of-range");
  const DesignRefusal bolder = parse_font_weight("bolder").error();
  EXPECT_EQ(bolder.code, "bad-value");
  EXPECT_EQ(bolder.why, "fontWeight: \"bolder\" is not one of 1-1000, normal, bold");
  EXPECT_EQ(compact_json_text(bolder.valid), R"({"values":["1-1000","normal","bold"]})");
  EXPECT_EQ(parse_font_weight(true).error().code, "bad-value");
  const TextDesignState state = *text_object().text;
  EXPECT_TRUE(face_weight_matches(state, 400, 2));
  EXPECT_FALSE(face_weight_matches(state, "bolder", 2));
  EXPECT_TRUE(face_weight_matches(state, "bolder", 3));
}

TEST(TextKeySetter, FamilyChangeKeepsPixels) {
  TextDesignState state = *text_object().text;
  EXPECT_TRUE(change_font_family(state, 1920, "Open Sans", "Regular", 1)->empty());
  EXPECT_EQ(*change_font_family(state, 1920, "Open Sans", "Bold", 1),
            std::vector<DesignWrite>{design_write("text.font.style", "Bold")});
  state.tracking = 1.5;
  const auto rescaled = *change_font_family(state, 1920, "Wide Face", "Regular", 2);
  ASSERT_EQ(rescaled.size(), 4u);
  EXPECT_EQ(rescaled[0], design_write("text.font.family", "Wide Face"));
  EXPECT_EQ(rescaled[1].key, "textSize");
  EXPECT_DOUBLE_EQ(rescaled[1].value.get<double>(), 0.04);
  EXPECT_DOUBLE_EQ(rescaled[2].value.get<double>(), 2);
  EXPECT_DOUBLE_EQ(rescaled[3].value.get<double>(), 2);

  state.text_size = 0.6;
  const DesignRefusal big = change_font_family(state, 1920, "Wide Face", "Regular", 0.5).error();
  EXPECT_EQ(big.why,
            "fontFamily: keeping fontSize 687.744px in this font needs a size of 1.2 (the model allows "
            "0.01..1); set fontSize first");
  EXPECT_DOUBLE_EQ(big.valid["range"][0].get<double>(), 1920 * 0.01 * 0.597 * 0.5);
  state.measured = false;
  EXPECT_EQ(change_font_family(state, 1920, "Wide Face", "Regular", 0.5).error().code, "needs-box");
}

TEST(TextKeySetter, FontFamilyWeightAndStyle) {
  ObjectDesignValues values = text_object();
  values.text->family = "Plain";
  EXPECT_EQ(set("fontFamily", " open sans ", values),
            std::vector<DesignWrite>{design_write("text.font.family", "Open Sans")});
  FakeFonts f = fonts();
  const DesignRefusal missing = refuse("fontFamily", "Nope", values, f);
  EXPECT_EQ(missing.code, "not-installed");
  EXPECT_EQ(missing.why, "fontFamily: \"Nope\" is not installed");
  EXPECT_EQ(missing.example, "Open Sans");
  f.near = {"Open Sans", "Plain"};
  EXPECT_EQ(refuse("fontFamily", "Nope", values, f).why,
            "fontFamily: \"Nope\" is not installed; nearest installed: Open Sans, Plain");
  for (const Json& bad : {Json(12), Json(true), Json("  ")}) {
    EXPECT_EQ(refuse("fontFamily", bad, values).code, "bad-value");
  }
  EXPECT_EQ(refuse("fontFamily", "Slanted Only", values).why, "fontFamily: Slanted Only has no installed styles");
  values.text->italic = true;
  EXPECT_EQ(set("fontFamily", "Plain", values), std::vector<DesignWrite>{});

  values = text_object();
  EXPECT_EQ(set("fontWeight", 700, values), std::vector<DesignWrite>{design_write("text.font.style", "Bold")});
  values.text->family = "Plain";
  EXPECT_TRUE(set("fontWeight", 700, values).empty());  // Regular is nearer than Light
  EXPECT_EQ(set("fontStyle", "OBLIQUE", text_object()),
            std::vector<DesignWrite>{design_write("text.font.style", "Italic")});
  const DesignRefusal bold = refuse("fontStyle", "bold", values);
  EXPECT_EQ(bold.why, "fontStyle: \"bold\" is not one of normal, italic");
  EXPECT_EQ(bold.example, "italic");
  const DesignRefusal no_italic = refuse("fontStyle", "italic", values);
  EXPECT_EQ(no_italic.why, "fontStyle: Plain has no italic style installed; set fontFamily to one that has");
  EXPECT_EQ(compact_json_text(no_italic.valid), R"({"styles":["Regular","Light"]})");

  values.text->family = "Gone";
  values.text->resolved_family = "Open Sans";
  EXPECT_EQ(set("fontWeight", "bold", values), (std::vector<DesignWrite>{design_write("text.font.family", "Open Sans"),
                                                                         design_write("text.font.style", "Bold")}));
  values.text->resolved_family = "Gone too";
  EXPECT_EQ(refuse("fontWeight", "bold", values).why,
            "fontWeight: the family \"Gone\" is not installed, so it has no styles to choose from");
  values.text->measured = false;
  values.text->family = "Open Sans";
  EXPECT_EQ(refuse("fontWeight", "bold", values).why,
            "fontFamily: the installed fonts are still loading, or no installed font can draw this text");
}

TEST(TextKeySetter, LayoutKeys) {
  ObjectDesignValues values = text_object();
  values.text->right_to_left = true;
  EXPECT_EQ(set("textAlign", " Start ", values), std::vector<DesignWrite>{design_write("text.layout.align", "right")});
  values.text->right_to_left = false;
  EXPECT_EQ(set("textAlign", "end", values), std::vector<DesignWrite>{design_write("text.layout.align", "right")});
  EXPECT_TRUE(set("textAlign", "center", values).empty());
  values.text->align = "left";
  EXPECT_EQ(set("textAlign", "center", values), std::vector<DesignWrite>{design_write("text.layout.align", "center")});
  const DesignRefusal centre = refuse("textAlign", "centre", values);
  EXPECT_EQ(centre.why, "textAlign: \"centre\" is not one of left, center, right, justify, start, end");
  EXPECT_EQ(refuse("textAlign", 1, values).example, "center");

  EXPECT_EQ(set("verticalAlign", "middle", values),
            std::vector<DesignWrite>{design_write("text.layout.vAlign", "center")});
  EXPECT_EQ(set("overflow", "HIDDEN", values), std::vector<DesignWrite>{design_write("clipToBox", true)});
  EXPECT_EQ(refuse("overflow", "scroll", values).why, "overflow: \"scroll\" is not one of hidden, visible");

  EXPECT_EQ(refuse("whiteSpace", "normal", values).why, "whiteSpace: this text has no measurable box yet");
  values.has_box = true;
  values.box_size = {480, 120};
  EXPECT_EQ(set("whiteSpace", "normal", values),
            (std::vector<DesignWrite>{design_write("textMode", "paragraphs"), design_write("text.layout.width", 0.25),
                                      design_write("text.layout.height", 0.0625)}));
  values.box_size = {1, 100000};
  EXPECT_EQ(set("whiteSpace", "normal", values)[1].value, 0.01);
  EXPECT_EQ(set("whiteSpace", "normal", values)[2].value, 4.0);
  EXPECT_EQ(set("whiteSpace", "nowrap", values), std::vector<DesignWrite>{design_write("textMode", "titles")});
  EXPECT_EQ(
      refuse("whiteSpace", "pre", values).why,
      "whiteSpace: \"pre\" is not supported; normal wraps inside width and height (box text), nowrap is point text");
  values.text->paragraphs = true;
  EXPECT_TRUE(set("whiteSpace", "normal", values).empty());
}

TEST(TextKeySetter, UnchangedWritesAreDropped) {
  ObjectDesignValues values = text_object();
  TextDesignState& state = *values.text;
  EXPECT_TRUE(text_write_is_noop(design_write("textSize", 0.08), state));
  EXPECT_TRUE(text_write_is_noop(design_write("textSize", 0.08 + 1e-15), state));
  EXPECT_FALSE(text_write_is_noop(design_write("textSize", 0.0801), state));
  EXPECT_FALSE(text_write_is_noop(design_write("textSize", "0.08"), state));
  EXPECT_TRUE(text_write_is_noop(design_write("textMode", "titles"), state));
  EXPECT_FALSE(text_write_is_noop(design_write("textMode", "paragraphs"), state));
  EXPECT_FALSE(text_write_is_noop(design_write("text.layout.align", "left"), state));
  state.align = "left";
  EXPECT_TRUE(text_write_is_noop(design_write("text.layout.align", "left"), state));
  EXPECT_FALSE(text_write_is_noop(design_write("text.layout.width", 0.5), state));

  EXPECT_TRUE(set_text_key_changes(text_key_index("letterSpacing"), 0, values, fonts())->empty());
  EXPECT_EQ(set_text_key_changes(text_key_index("overflow"), "hidden", values, fonts())->size(), 1u);
  EXPECT_FALSE(set_text_key_changes(text_key_index("overflow"), "scroll", values, fonts()));
}

}  // namespace
}  // namespace lt::units
