#include "effects/fx_property_table.hpp"

#include <gtest/gtest.h>

#include "js_syntax_check.hpp"
#include "plan_test_support.hpp"

namespace lt::ae {
namespace {

using test::json;

std::string body_of(std::string_view kind, std::string_view property, const FxNodeContext& ctx,
                    const WiredParams& wired) {
  for (const FxWireRow& row : find_fx_param_property(kind, ctx)) {
    if (row.property == property) return row.writer(ctx, wired);
  }
  return "no row";
}

TEST(FxPropertyTable, RowsFollowTheContext) {
  FxNodeContext ctx;
  EXPECT_EQ(find_fx_param_property("blur", ctx).size(), 1u);
  ctx.nonuniform = true;
  const auto rows = find_fx_param_property("blur", ctx);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].part, "h");
  EXPECT_EQ(rows[1].part, "v");
  EXPECT_TRUE(find_fx_param_property("BLUR", ctx).empty());
  EXPECT_EQ(find_fx_param_property("displace", ctx).size(), 3u);
  ctx.folded = true;
  EXPECT_EQ(find_fx_param_property("dirblur", ctx)[0].driving.size(), 2u);
}

TEST(FxPropertyTable, WriterBodies) {
  FxNodeContext ctx;
  EXPECT_EQ(body_of("blur", "ADBE Gaussian Blur 2-0001", ctx, {{"size", "E"}}), "r = E * (4.0825 * 1);");
  ctx.params = json(R"({"y":0.02})");
  EXPECT_EQ(body_of("shadow", "ADBE Drop Shadow-0003", ctx, {{"x", "E"}}),
            "var DX = E * 1920 * 1; var DY = -(0.02) * 1080 * 1; r = Math.atan2(DX, -DY) * 180 / Math.PI;");
  ctx.params = json(R"({"y":-0.012,"size":"big"})");
  EXPECT_NE(body_of("shadow", "ADBE Drop Shadow-0004", ctx, {{"x", "E"}}).find("-(-0.012)"), std::string::npos);
  EXPECT_EQ(body_of("grain", "Intensity", ctx, {{"amount", "E"}}),
            "r = E * (13 * Math.pow(Math.max(1.5, 0.1) / 1.5, -0.29));");
  EXPECT_EQ(body_of("pixelate", "ADBE Mosaic-0001", ctx, {{"size", "E"}}),
            "r = Math.max(1, Math.round((1920 / Math.min(Math.max(E, 1), 200)) / 1));");
  EXPECT_EQ(body_of("pixelate", "ADBE Mosaic-0001", ctx, {{"hblocks", "H"}, {"size", "E"}}),
            "r = Math.max(1, Math.round((H) / 1));");
  ctx.object_angle = 30;
  EXPECT_EQ(body_of("dirblur", "ADBE Motion Blur-0001", ctx, {{"angle", "E"}}), "r = E * -1 + 60;");
  ctx.folded = true;
  EXPECT_NE(body_of("dirblur", "ADBE Motion Blur-0001", ctx, {{"angle", "E"}}).find("* 180 / Math.PI * -1 + 90 - 30;"),
            std::string::npos);
  EXPECT_EQ(write_scale_compensation_x(ctx), "(thisLayer.transform.scale[0] / 100)");
  EXPECT_EQ(write_amount_wire({}, json("{}")), "(1 / (1 - Math.min(Math.max(0.8, 0), 0.995)))");
  FxNodeContext broken;
  broken.frame_width = NAN;
  EXPECT_FALSE(
      write_fx_wire_expression(find_fx_param_property("blur", broken)[0], broken, {{"size", "E"}}).has_value());
}

TEST(FxPropertyTable, ReadersAndRules) {
  FxNodeContext ctx;
  const PropertyRefWriter ref = [](std::string_view effect, std::string_view part, std::string_view property) {
    return std::string("P(") + std::string(effect) + (part.empty() ? "" : "|" + std::string(part)) + ", " +
           std::string(property) + ")";
  };
  EXPECT_EQ(*write_fx_param_reader("blur", "size", ctx, ref),
            "(P(ADBE Gaussian Blur 2, ADBE Gaussian Blur 2-0001) / (4.0825 * 1))");
  ctx.nonuniform = true;
  EXPECT_NE(write_fx_param_reader("blur", "size", ctx, ref)->find("|h"), std::string::npos);
  ctx.params = json(R"({"size":0.05,"map":{"png":"m.png"}})");
  EXPECT_NE(write_fx_param_reader("grain", "amount", ctx, ref)->find("Math.pow(0.1 / 1.5"), std::string::npos);
  EXPECT_NE(write_fx_param_reader("displace", "amount", ctx, ref)->find("Displacement Map-0003"), std::string::npos);
  ctx.folded = true;
  EXPECT_FALSE(write_fx_param_reader("dirblur", "angle", ctx, ref).has_value());
  EXPECT_FALSE(write_fx_param_reader("shadow", "red", ctx, ref).has_value());
  EXPECT_TRUE(is_ae_fx_param_known("shadow", "red"));
  EXPECT_FALSE(is_ae_fx_param_wireable("shadow", "red"));
  EXPECT_FALSE(takes_ae_expression("huesat", "saturation"));
  EXPECT_EQ(
      format_refused_expression_note("huesat", "saturation"),
      "After Effects refuses an expression on the huesat effect's saturation property (measured, After Effects 26.5)");
  EXPECT_EQ(params_sharing_ae_property("shadow", "red"), (std::vector<std::string_view>{"green", "blue"}));
}

TEST(FxPropertyTable, EveryRowWritesParsableJavaScript) {
  std::vector<std::string> expressions;
  for (const bool folded : {false, true}) {
    for (const bool nonuniform : {false, true}) {
      FxNodeContext ctx;
      ctx.folded = folded;
      ctx.nonuniform = nonuniform;
      for (const char* kind : {"blur", "glow", "lens", "tint", "grain", "shadow", "huesat", "levels", "colour",
                               "dirblur", "sharpen", "pixelate", "zoomblur", "displace", "posterize"}) {
        for (const FxWireRow& row : find_fx_param_property(kind, ctx)) {
          WiredParams wired;
          for (const auto& p : row.driving)
            wired[std::string(p.name)] = "((thisLayer.transform.opacity / 100) * 2 + 0)";
          expressions.push_back(*write_fx_wire_expression(row, ctx, wired));
        }
      }
    }
  }
  EXPECT_GT(expressions.size(), 90u);
  if (!test::node_available()) GTEST_SKIP() << "node is not installed: the JavaScript syntax check is skipped";
  EXPECT_EQ(test::js_syntax_errors(expressions), "");
}

}  // namespace
}  // namespace lt::ae
