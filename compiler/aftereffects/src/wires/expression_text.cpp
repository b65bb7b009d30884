#include "wires/expression_text.hpp"

#include <fmt/format.h>

#include <cmath>

namespace lt::ae {
namespace {

thread_local int non_finite_seen = 0;

std::string fmtn(double v) { return format_expr_number(v); }

// Reads a colour channel as linear light (the inverse of the Rec.709 curve).
constexpr std::string_view kLineariseFunction =
    "((function (e) { return e < 0.081 ? e / 4.5 : Math.pow((e + 0.099) / 1.099, 1 / 0.45); }))";

const LocalRead& no_local() {
  static const LocalRead none = [](std::string_view, double) -> std::optional<std::string> { return std::nullopt; };
  return none;
}

std::string colour_read(std::string_view param, std::string_view item) {
  const char last = param.back();
  const int channel = last == 'r' ? 0 : last == 'g' ? 1 : 2;
  return fmt::format(R"({}(thisLayer.content(1).content("ADBE Vector Graphic - {}")("ADBE Vector {} Color")[{}]))",
                     kLineariseFunction, item, item, channel);
}

}  // namespace

bool is_one_of(std::string_view value, std::initializer_list<std::string_view> names) {
  for (const auto n : names) {
    if (value == n) return true;
  }
  return false;
}

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string format_expr_number(double value) {
  if (!std::isfinite(value)) {
    ++non_finite_seen;
    return "0";
  }
  std::string text = fmt::format("{:.9f}", value);
  while (!text.empty() && text.back() == '0') text.pop_back();
  while (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

NonFiniteGuard::NonFiniteGuard() : previous_(non_finite_seen) { non_finite_seen = 0; }
NonFiniteGuard::~NonFiniteGuard() { non_finite_seen += previous_; }
bool NonFiniteGuard::tripped() const { return non_finite_seen != 0; }

std::string js_string_literal(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (text[i] == '"' || text[i] == '\\') {
      out += '\\';
      out += text[i];
    } else if (byte < 0x20 || byte == 0x7f) {
      out += fmt::format("\\u{:04x}", byte);
    } else if (byte == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
               (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
      // Line and paragraph separators end a line in older script engines.
      out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      out += text[i];
    }
  }
  out += '"';
  return out;
}

std::string write_control_read(std::string_view layer, std::string_view control) {
  return fmt::format("{}.effect({})(1)", layer, js_string_literal(control));
}

std::string write_anchor_offset_term(const WireContext& ctx, int axis) {
  const auto& expr = ctx.anchor_offset_expr[static_cast<std::size_t>(axis)];
  return expr ? *expr : fmtn(ctx.anchor_offset[static_cast<std::size_t>(axis)]);
}

std::optional<std::string> find_ae_property_for_param(std::string_view p) {
  struct Row {
    std::initializer_list<std::string_view> params;
    std::string_view target;
  };
  static const Row rows[] = {
      {{"angle"}, "rotation"},
      {{"blend"}, "opacity"},
      {{"pos_x"}, "position_x"},
      {{"pos_y"}, "position_y"},
      {{"scale_x", "scale_y"}, "scale"},
      {{"anchor_x", "anchor_y"}, "anchor"},
      {{"fill_r", "fill_g", "fill_b"}, "fill_color"},
      {{"stroke_r", "stroke_g", "stroke_b"}, "stroke_color"},
      {{"stroke_width"}, "stroke_width"},
      {{"text_size", "text_tracking", "text_leading"}, "text"},
      {{"text_word_spacing"}, "word"},
      {{"shape_width", "shape_height"}, "shape_size"},
      {{"shape_corner"}, "shape_round"},
      {{"shape_sides", "shape_depth"}, "shape_path"},
  };
  for (const Row& row : rows) {
    if (is_one_of(p, row.params)) return std::string(row.target);
  }
  return std::nullopt;
}

std::string write_expression_property_path(std::string_view p, double k, const WireContext& ctx,
                                           const LocalRead& local) {
  if (auto answer = local(p, k)) return *answer;
  const double w = ctx.frame_width, h = ctx.frame_height;
  constexpr std::string_view style = "thisLayer.text.sourceText.style";
  const std::string_view size_item = ctx.shape_kind == "ellipse" ? "Ellipse" : "Rect";
  if (p == "angle") return "(-thisLayer.transform.rotation)";
  if (p == "blend") return "(thisLayer.transform.opacity / 100)";
  if (p == "pos_x")
    return fmt::format("((thisLayer.transform.xPosition - {}) / {})", write_anchor_offset_term(ctx, 0), fmtn(w));
  if (p == "pos_y")
    return fmt::format("(1 - (thisLayer.transform.yPosition - {}) / {})", write_anchor_offset_term(ctx, 1), fmtn(h));
  if (p == "anchor_x")
    return fmt::format("((thisLayer.transform.anchorPoint[0] - {}) / ({} * {}))", fmtn(ctx.anchor_origin[0]), fmtn(k),
                       fmtn(w));
  if (p == "anchor_y")
    return fmt::format("(-(thisLayer.transform.anchorPoint[1] - {}) / ({} * {}))", fmtn(ctx.anchor_origin[1]), fmtn(k),
                       fmtn(h));
  if (p == "scale_x") return fmt::format("(thisLayer.transform.scale[0] / {})", fmtn(k * 100 * ctx.scale_factor));
  if (p == "scale_y") return fmt::format("(thisLayer.transform.scale[1] / {})", fmtn(k * 100 * ctx.scale_factor));
  if (is_one_of(p, {"fill_r", "fill_g", "fill_b"})) return colour_read(p, "Fill");
  if (is_one_of(p, {"stroke_r", "stroke_g", "stroke_b"})) return colour_read(p, "Stroke");
  if (p == "stroke_width")
    return fmt::format(
        R"((thisLayer.content(1).content("ADBE Vector Graphic - Stroke")("ADBE Vector Stroke Width") / {}))", fmtn(w));
  if (p == "shape_width")
    return fmt::format(R"((thisLayer.content(1).content(1)("ADBE Vector {} Size")[0] / {}))", size_item, fmtn(w));
  if (p == "shape_height")
    return fmt::format(R"((thisLayer.content(1).content(1)("ADBE Vector {} Size")[1] / {}))", size_item, fmtn(w));
  if (p == "shape_corner") {
    constexpr std::string_view size = R"(thisLayer.content(1).content(1)("ADBE Vector Rect Size"))";
    return fmt::format(
        R"(Math.min(1, Math.max(0, thisLayer.content(1).content(1)("ADBE Vector Rect Roundness") / (Math.min({}[0], {}[1]) / 2))))",
        size, size);
  }
  if (p == "text_size") {
    if (ctx.text_size_control) return write_control_read("thisLayer", *ctx.text_size_control);
    return fmt::format("({}.fontSize / {})", style, fmtn(ctx.text_size_px));
  }
  if (p == "text_tracking") {
    if (ctx.text_tracking_control) return write_control_read("thisLayer", *ctx.text_tracking_control);
    return fmt::format("({}.tracking * {} / 1000 + 1)", style, fmtn(ctx.text_size_px / w));
  }
  if (p == "text_leading") {
    if (ctx.text_leading_control) return write_control_read("thisLayer", *ctx.text_leading_control);
    return fmt::format("({}.leading * {} / ({}.fontSize * {} * {}))", style, fmtn(ctx.text_size_px), style, fmtn(w),
                       fmtn(ctx.leading_factor));
  }
  if (const auto it = ctx.effect_paths.find(p); it != ctx.effect_paths.end()) return it->second;
  return "0";
}

std::string write_driven_conversion(std::string_view p, std::string_view e, double k, const WireContext& ctx) {
  const double w = ctx.frame_width, h = ctx.frame_height;
  if (p == "angle") return fmt::format("(-({}))", e);
  if (p == "blend") return fmt::format("(({}) * 100)", e);
  if (p == "pos_x") return fmt::format("(({}) * {} + {})", e, fmtn(w), write_anchor_offset_term(ctx, 0));
  if (p == "pos_y") return fmt::format("((1 - ({})) * {} + {})", e, fmtn(h), write_anchor_offset_term(ctx, 1));
  if (p == "anchor_x") return fmt::format("({} + ({}) * {} * {})", fmtn(ctx.anchor_origin[0]), e, fmtn(k), fmtn(w));
  if (p == "anchor_y") return fmt::format("({} - ({}) * {} * {})", fmtn(ctx.anchor_origin[1]), e, fmtn(k), fmtn(h));
  if (p == "scale_x" || p == "scale_y") return fmt::format("(({}) * {})", e, fmtn(k * 100 * ctx.scale_factor));
  if (is_one_of(p, {"shape_width", "shape_height", "stroke_width"})) return fmt::format("(({}) * {})", e, fmtn(w));
  if (p == "text_size") return fmt::format("Math.min(1296, Math.max(1, ({}) * {}))", e, fmtn(ctx.text_size_px));
  if (p == "text_tracking") return fmt::format("(({}) - 1) * 1000 / {}", e, fmtn(ctx.text_size_px / w));
  if (p == "text_leading")
    return fmt::format("(FS / {}) * {} * {} * ({})", fmtn(ctx.text_size_px), fmtn(w), fmtn(ctx.leading_factor), e);
  if (p == "text_word_spacing") return fmt::format("((({}) - 1) * {})", e, fmtn(ctx.space_advance_em * 1000));
  return std::string(e);
}

std::string write_sender_layer_lookup(std::string_view clip_id) {
  const std::string control = js_string_literal(fmt::format("lt from {}", clip_id));
  const std::string stamp = js_string_literal(fmt::format("lt:{}", clip_id));
  return fmt::format(
      "(function () {{ var c = null; try {{ c = thisLayer.effect({})(1); }} catch (e) {{ c = null; }} if (c && c.index "
      ">= 1 "
      "&& c.index !== thisLayer.index) {{ return c; }} var n = thisComp.numLayers, i, k, m; for (i = 1; i <= n; i++) "
      "{{ m = "
      "thisComp.layer(i).marker; for (k = 1; k <= m.numKeys; k++) {{ if (m.key(k).comment == {}) {{ return "
      "thisComp.layer(i); "
      "}} }} }} throw \"sender layer not found\"; }})()",
      control, stamp);
}

std::string write_driving_expression(std::string_view p, double k, const WireContext& ctx, const LocalRead& local,
                                     const std::optional<WireSender>& sender) {
  if (!sender || !sender->context) return write_expression_property_path(p, k, ctx, local);
  std::string read = write_expression_property_path(p, k, *sender->context, no_local());
  read = replace_all(std::move(read), "thisLayer", "L");
  return fmt::format("((function (L) {{ return {}; }})({}))", read, write_sender_layer_lookup(sender->clip_id));
}

std::string write_link_driving_value(const WireContext& ctx, std::string_view from, double from_k, double mul,
                                     double add, const std::optional<WireSender>& sender) {
  return fmt::format("(({} * {} + {}))", write_driving_expression(from, from_k, ctx, no_local(), sender), fmtn(mul),
                     fmtn(add));
}

WireContext prepare_wire_context(const WireContext& ctx, const std::vector<LayerWireLink>& links) {
  WireContext out = ctx;
  for (const LayerWireLink& link : links) {
    if (link.to != "anchor_x" && link.to != "anchor_y") continue;
    const std::string d = write_driving_expression(link.from, link.from_k, ctx, no_local(), link.sender);
    const std::string e = fmt::format("{} * {} + {}", d, fmtn(link.mul), fmtn(link.add));
    if (link.to == "anchor_x")
      out.anchor_offset_expr[0] = fmt::format("(({}) * {} * {})", e, fmtn(link.to_k), fmtn(ctx.frame_width));
    else
      out.anchor_offset_expr[1] = fmt::format("(-({}) * {} * {})", e, fmtn(link.to_k), fmtn(ctx.frame_height));
  }
  return out;
}

}  // namespace lt::ae
