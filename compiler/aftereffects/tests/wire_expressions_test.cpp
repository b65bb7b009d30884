#include <gtest/gtest.h>

#include "js_syntax_check.hpp"
#include "plan_test_support.hpp"
#include "wires/expression_text.hpp"
#include "wires/layer_wires.hpp"
#include "wires/link_verdicts.hpp"

namespace lt::ae {
namespace {

TEST(ExpressionText, NumbersNeverCarryExponentsOrNonFiniteText) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{0.5, "0.5"},
               {100, "100"},
               {1.0 / 3, "0.333333333"},
               {0.0000000004, "0"},
               {-0.0, "-0"},
               {1e21, "1000000000000000000000"},
               {12.5000000001, "12.5"},
               {-1.25, "-1.25"},
               {2.0000000004, "2"}};
  for (const auto& c : cases) EXPECT_EQ(format_expr_number(c.value), c.text) << c.value;
  NonFiniteGuard guard;
  EXPECT_EQ(format_expr_number(INFINITY), "0");
  EXPECT_EQ(format_expr_number(NAN), "0");
  EXPECT_TRUE(guard.tripped());
}

TEST(ExpressionText, DocumentTextIsQuoted) {
  EXPECT_EQ(js_string_literal(R"(a"b\c)"), R"("a\"b\\c")");
  EXPECT_EQ(js_string_literal("line\nnext\u2028"), R"("line\u000anext\u2028")");
  // A clip id that tries to close the string stays inside it.
  const std::string lookup = write_sender_layer_lookup(R"(x"); app.quit(); (")");
  EXPECT_NE(lookup.find(R"("lt from x\"); app.quit(); (\"")"), std::string::npos);
  EXPECT_NE(lookup.find(R"("lt:x\"); app.quit(); (\"")"), std::string::npos);
  if (!test::node_available()) GTEST_SKIP() << "node is not installed: the JavaScript syntax check is skipped";
  EXPECT_EQ(test::js_syntax_errors({"var r = value; try { r = " + lookup + "; } catch (e) { } r"}), "");
}

TEST(ExpressionText, PropertyReadsAndConversions) {
  WireContext ctx;
  ctx.shape_kind = "ellipse";
  const LocalRead none = [](std::string_view, double) -> std::optional<std::string> { return std::nullopt; };
  EXPECT_EQ(write_expression_property_path("shape_height", 1, ctx, none),
            R"((thisLayer.content(1).content(1)("ADBE Vector Ellipse Size")[1] / 1920))");
  EXPECT_NE(write_expression_property_path("shape_corner", 1, ctx, none).find("Rect Size"), std::string::npos);
  EXPECT_EQ(write_expression_property_path("shape_sides", 1, ctx, none), "0");
  ctx.text_size_control = "Size \"A\"";
  EXPECT_EQ(write_expression_property_path("text_size", 1, ctx, none), R"(thisLayer.effect("Size \"A\"")(1))");
  ctx.text_size_px = 100;
  EXPECT_EQ(write_driven_conversion("text_size", "0.5", 1, ctx), "Math.min(1296, Math.max(1, (0.5) * 100))");

  const auto sender = std::make_shared<WireContext>(ctx);
  const std::string cross = write_driving_expression("text_size", 1, WireContext{}, none, WireSender{"clip_2", sender});
  EXPECT_EQ(cross.rfind(R"(((function (L) { return L.effect("Size \"A\"")(1); })(()", 0), 0u) << cross;

  LayerWireLink first{"anchor_x", "angle", 2, 0, 1, 1, std::nullopt};
  LayerWireLink second{"anchor_x", "blend", 3, 0, 1, 1, std::nullopt};
  const WireContext prepared = prepare_wire_context(WireContext{}, {first, second});
  EXPECT_NE(prepared.anchor_offset_expr[0]->find("opacity"), std::string::npos);
  EXPECT_NE(write_expression_property_path("pos_x", 1, prepared, none).find("opacity"), std::string::npos);
  EXPECT_EQ(write_expression_property_path("pos_x", 1, WireContext{}, none),
            "((thisLayer.transform.xPosition - 0) / 1920)");
}

TEST(LinkVerdicts, SameLayerAndTwoClipLinks) {
  using K = AeLinkVerdict::Kind;
  struct Case {
    const char *layer, *shape, *driven, *driving;
    bool driving_keyed, size_keyed;
    K kind;
    const char* why;
  } cases[] = {
      {"shape", "rectangle", "angle", "angle", false, false, K::refused, "a param cannot drive itself"},
      {"media", "", "blend", "angle", false, false, K::live, ""},
      {"media", "", "anchor_y", "pos_x", false, false, K::baked, ""},
      {"image", "", "angle", "blend", false, false, K::refused,
       "the driven param (angle) is not a property of a image layer"},
      {"shape", "rectangle", "angle", "opacity", false, false, K::refused,
       "the driving param (opacity) has no After Effects property"},
      {"shape", "star", "shape_sides", "angle", false, false, K::live, ""},
      {"shape", "star", "shape_sides", "angle", false, true, K::refused,
       "no live After Effects expression for angle -> shape_sides on a shape (star) and no baked path"},
      {"shape", "star", "shape_sides", "shape_width", false, false, K::baked, ""},
      {"text", "", "shape_width", "text_size", false, false, K::refused,
       "the driven param (shape_width) is not a property of a text layer"},
      {"text", "", "text_leading", "text_size", true, false, K::baked, ""},
      {"text", "", "angle", "text_size", true, false, K::refused,
       "no live After Effects expression for text_size -> angle on a text and no baked path"},
  };
  for (const auto& c : cases) {
    const AeLinkVerdict v = check_ae_link(c.layer, c.shape, c.driven, c.driving, c.driving_keyed, c.size_keyed);
    EXPECT_EQ(v.kind, c.kind) << c.driving << " -> " << c.driven;
    EXPECT_EQ(v.why, c.why) << c.driving << " -> " << c.driven;
  }
  EXPECT_EQ(check_ae_wire("shape", "star", "shape_sides", "text", "", "angle", true).kind, K::baked);
  EXPECT_EQ(check_ae_wire("shape", "rectangle", "angle", "text", "", "text_word_spacing", false).kind, K::baked);
  EXPECT_EQ(check_ae_wire("shape", "rectangle", "angle", "text", "", "text_size", false).kind, K::live);
  // The refusal names the link's own driving param, not the stand-in the receiver was checked with.
  EXPECT_EQ(check_ae_wire("image", "", "fx", "shape", "rectangle", "fx_from", false).why,
            "the driving param (fx_from) is not a property of a image layer");
}

std::vector<std::string> expressions_of(const Json& entries) {
  std::vector<std::string> out;
  for (const Json& e : entries) out.push_back(e["expression"].get<std::string>());
  return out;
}

TEST(LayerWires, EntriesPerTargetInOrder) {
  WireContext ctx;
  ctx.text_size_animated = true;
  ctx.text_size_control = "lt text size";
  ctx.text_size_value = 0.1;
  ctx.text_size_px = 100;
  ctx.line_spacing = 1.2;
  const LayerWires text = build_layer_wires(ctx, {});
  ASSERT_EQ(text.entries.size(), 2u);
  EXPECT_EQ(text.entries[0]["target"], "text");
  EXPECT_TRUE(text.entries[0]["wires"].empty());
  EXPECT_NE(
      text.entries[0]["expression"].get<std::string>().find(".setFontSize(FS).setAutoLeading(false).setLeading(LD)"),
      std::string::npos);
  EXPECT_EQ(text.entries[1]["target"], "anchor");

  // No slider control: no live text statement, the baked size stays.
  WireContext no_control = ctx;
  no_control.text_size_control.reset();
  EXPECT_TRUE(build_layer_wires(no_control, {}).entries.empty());

  const std::vector<LayerWireLink> links{
      {"text_leading", "angle", 1, 0, 1, 1, std::nullopt},  {"text_size", "blend", 1, 0, 1, 1, std::nullopt},
      {"fill_g", "fill_r", 1, 0, 1, 1, std::nullopt},       {"anchor_x", "angle", 1, 0, 1, 1, std::nullopt},
      {"shape_corner", "blend", 1, 0, 1, 1, std::nullopt},  {"shape_sides", "angle", 1, 0, 1, 1, std::nullopt},
      {"scale_x", "blend", INFINITY, 0, 1, 1, std::nullopt}};
  const LayerWires wires = build_layer_wires(WireContext{}, links);
  std::vector<std::string> targets;
  for (const Json& e : wires.entries) targets.push_back(e["target"].get<std::string>());
  EXPECT_EQ(targets,
            (std::vector<std::string>{"text", "shape_round", "position_x", "shape_path", "anchor", "fill_color"}));
  const std::string text_expression = wires.entries[0]["expression"].get<std::string>();
  EXPECT_LT(text_expression.find("FS = "), text_expression.find("LD = "));
  const std::string fill = wires.entries[5]["expression"].get<std::string>();
  EXPECT_NE(fill.find("CG = CR * 1 + 0; "), std::string::npos);
  EXPECT_NE(fill.find("r = [value[0], rec(CG), value[2], value[3]]"), std::string::npos);
  EXPECT_NE(wires.entries[1]["expression"].get<std::string>().find("var c = "), std::string::npos);
  ASSERT_EQ(wires.not_live.size(), 1u);  // the infinite factor is baked, never written
  for (const auto& e : expressions_of(wires.entries)) {
    EXPECT_EQ(e.rfind("var r = value; try { ", 0), 0u);
    EXPECT_EQ(e.find("inf"), std::string::npos);
  }
  if (!test::node_available()) GTEST_SKIP() << "node is not installed: the JavaScript syntax check is skipped";
  auto all = expressions_of(wires.entries);
  const auto more = expressions_of(text.entries);
  all.insert(all.end(), more.begin(), more.end());
  EXPECT_EQ(test::js_syntax_errors(all), "");
}

TEST(LayerWires, NonFiniteContextNumbersKeepTheBakedValue) {
  WireContext ctx;
  ctx.frame_width = INFINITY;
  const LayerWires wires = build_layer_wires(ctx, {{"pos_x", "angle", 1, 0, 1, 1, std::nullopt}});
  EXPECT_TRUE(wires.entries.empty());
}

}  // namespace
}  // namespace lt::ae
