#include "wires/layer_wires.hpp"

#include <fmt/format.h>

#include <cmath>

namespace lt::ae {
namespace {

constexpr std::string_view kTargets[] = {"rotation",   "opacity",    "text",       "shape_size",   "shape_round",
                                         "position_x", "position_y", "scale",      "stroke_width", "shape_path",
                                         "word",       "anchor",     "fill_color", "stroke_color"};

constexpr std::string_view kColourFunctions =
    "var rec = function (l) { l = Math.min(1, Math.max(0, l)); return l < 0.018 ? 4.5 * l : 1.099 * Math.pow(l, 0.45) "
    "- "
    "0.099; }; var unrec = function (e) { return e < 0.081 ? e / 4.5 : Math.pow((e + 0.099) / 1.099, 1 / 0.45); }; ";

std::string fmtn(double v) { return format_expr_number(v); }

bool finite_link(const LayerWireLink& l) {
  return std::isfinite(l.mul) && std::isfinite(l.add) && std::isfinite(l.to_k) && std::isfinite(l.from_k);
}

std::string_view statement_variable(std::string_view to, bool& converted) {
  converted = true;
  if (to == "fill_r" || to == "stroke_r") return converted = false, "CR";
  if (to == "fill_g" || to == "stroke_g") return converted = false, "CG";
  if (to == "fill_b" || to == "stroke_b") return converted = false, "CB";
  if (to == "shape_sides") return converted = false, "NS";
  if (to == "shape_depth") return converted = false, "IR";
  if (to == "scale_x") return "SX";
  if (to == "scale_y") return "SY";
  if (to == "anchor_x") return "AX";
  if (to == "anchor_y") return "AY";
  if (to == "text_size") return "FS";
  if (to == "text_tracking") return "TR";
  if (to == "text_leading") return "LD";
  if (to == "shape_width") return "WW";
  if (to == "shape_height") return "HH";
  return "r";
}

// A link that reads what another link of the target writes comes after it; leading after size.
std::vector<const LayerWireLink*> order_links(std::vector<const LayerWireLink*> rest) {
  std::vector<const LayerWireLink*> out;
  while (!rest.empty()) {
    std::size_t pick = 0;
    bool found = false;
    for (std::size_t i = 0; i < rest.size() && !found; ++i) {
      bool blocked = false;
      for (std::size_t j = 0; j < rest.size() && !blocked; ++j) {
        if (i == j) continue;
        blocked = (!rest[i]->sender && rest[j]->to == rest[i]->from) ||
                  (rest[i]->to == "text_leading" && rest[j]->to == "text_size");
      }
      if (!blocked) {
        pick = i;
        found = true;
      }
    }
    out.push_back(rest[pick]);
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  return out;
}

bool has_name(const std::vector<std::string>& names, std::string_view name) {
  for (const auto& n : names) {
    if (n == name) return true;
  }
  return false;
}

bool channel_linked(const std::vector<const LayerWireLink*>& links, std::string_view suffix) {
  for (const auto* l : links) {
    if (l->to.ends_with(suffix)) return true;
  }
  return false;
}

std::string wrap(std::string_view target, const std::string& body, const std::vector<std::string>& names,
                 const std::vector<const LayerWireLink*>& links, const WireContext& ctx) {
  if (target == "text") {
    std::string chain;
    if (has_name(names, "text_size")) chain += ".setFontSize(FS)";
    if (has_name(names, "text_tracking")) chain += ".setTracking(TR)";
    if (has_name(names, "text_leading")) chain += ".setAutoLeading(false).setLeading(LD)";
    return fmt::format(
        "var r = value; try {{ var S = text.sourceText.style; var FS = S.fontSize, TR = S.tracking, LD = S.leading; "
        "{}r = "
        "S{}; }} catch (e) {{ }} r",
        body, chain);
  }
  if (target == "scale")
    return fmt::format(
        "var r = value; try {{ var SX = value[0], SY = value[1]; {}r = value.length > 2 ? [SX, SY, value[2]] : [SX, "
        "SY]; }} "
        "catch (e) {{ }} r",
        body);
  if (target == "anchor")
    return fmt::format("var r = value; try {{ var AX = value[0], AY = value[1]; {}r = [AX, AY]; }} catch (e) {{ }} r",
                       body);
  if (target == "shape_size")
    return fmt::format("var r = value; try {{ var WW = value[0], HH = value[1]; {}r = [WW, HH]; }} catch (e) {{ }} r",
                       body);
  if (target == "shape_round") {
    constexpr std::string_view size = R"(thisProperty.propertyGroup(1)("ADBE Vector Rect Size"))";
    return fmt::format(
        "var r = value; try {{ {}r = Math.min(1, Math.max(0, c)) * Math.min({}[0], {}[1]) / 2; }} catch (e) {{ }} r",
        replace_all(body, "r = ", "var c = "), size, size);
  }
  if (target == "shape_path") {
    const bool none = ctx.polygon_kind == 2;
    return fmt::format(
        "var r = value; try {{ var NS = {}, IR = {}; {}var N = Math.floor(Math.max(3, Math.min(64, NS))); var K = "
        "Math.max(0.01, Math.min(1, IR)); var STAR = {}; var T = STAR ? N * 2 : N; var P = [], i, a, q; for (i = 0; i "
        "< T; "
        "i++) {{ a = i / T * 2 * Math.PI; q = (STAR && i % 2 == 1) ? K : 1; P.push([{} * q * Math.cos(a), {} * q * "
        "Math.sin(a)]); }} r = createPath(P, [], [], true); }} catch (e) {{ }} r",
        none ? "5" : fmtn(ctx.polygon_points), none ? "0.37" : fmtn(ctx.polygon_inner_ratio), body,
        ctx.polygon_kind == 1 ? "true" : "false", none ? "0" : fmtn(ctx.polygon_width * 0.5),
        none ? "0" : fmtn(ctx.polygon_height * 0.5));
  }
  if (target == "fill_color" || target == "stroke_color") {
    const auto channel = [&](std::string_view suffix, std::string_view var, int index) {
      return channel_linked(links, suffix) ? fmt::format("rec({})", var) : fmt::format("value[{}]", index);
    };
    return fmt::format(
        "var r = value; try {{ {}var CR = unrec(value[0]), CG = unrec(value[1]), CB = unrec(value[2]); {}r = [{}, {}, "
        "{}, "
        "value[3]]; }} catch (e) {{ }} r",
        kColourFunctions, body, channel("_r", "CR", 0), channel("_g", "CG", 1), channel("_b", "CB", 2));
  }
  return fmt::format("var r = value; try {{ {}}} catch (e) {{ }} r", body);
}

Json entry(std::string_view target, std::string expression, const std::vector<std::string>& names) {
  Json e = Json::object();
  e["target"] = std::string(target);
  e["expression"] = std::move(expression);
  e["wires"] = names;
  return e;
}

Json compensation_entry(std::string_view target, std::string expression) {
  Json e = Json::object();
  e["target"] = std::string(target);
  e["wires"] = Json::array();
  e["expression"] = std::move(expression);
  return e;
}

}  // namespace

LocalRead read_target_local(std::string_view target, const WireContext& ctx) {
  const std::string t(target);
  return [t, &ctx](std::string_view p, double k) -> std::optional<std::string> {
    const double w = ctx.frame_width, h = ctx.frame_height;
    if (t == "text") {
      if (p == "text_size") return fmt::format("(FS / {})", fmtn(ctx.text_size_px));
      if (p == "text_tracking") return fmt::format("(TR * {} / 1000 + 1)", fmtn(ctx.text_size_px / w));
      if (p == "text_leading")
        return fmt::format("(LD * {} / (FS * {} * {}))", fmtn(ctx.text_size_px), fmtn(w), fmtn(ctx.leading_factor));
    } else if (t == "anchor") {
      if (p == "anchor_x") return fmt::format("((AX - {}) / ({} * {}))", fmtn(ctx.anchor_origin[0]), fmtn(k), fmtn(w));
      if (p == "anchor_y") return fmt::format("(-(AY - {}) / ({} * {}))", fmtn(ctx.anchor_origin[1]), fmtn(k), fmtn(h));
    } else if (t == "shape_size") {
      if (p == "shape_width") return fmt::format("(WW / {})", fmtn(w));
      if (p == "shape_height") return fmt::format("(HH / {})", fmtn(w));
    } else if ((t == "fill_color" && p.size() >= 5 && p.starts_with("fill_")) ||
               (t == "stroke_color" && p.size() >= 7 && p.starts_with("stroke_"))) {
      return std::string(p.back() == 'r' ? "CR" : p.back() == 'g' ? "CG" : "CB");
    }
    return std::nullopt;
  };
}

LayerWires build_layer_wires(const WireContext& base, const std::vector<LayerWireLink>& all_links) {
  LayerWires out;
  std::vector<LayerWireLink> links;
  for (const LayerWireLink& link : all_links) (finite_link(link) ? links : out.not_live).push_back(link);
  const WireContext ctx = prepare_wire_context(base, links);
  // A text value is live only through its slider control; without one the baked value stays.
  const bool size_live = ctx.text_size_animated && ctx.text_size_control.has_value();
  const bool tracking_live = ctx.text_tracking_animated && ctx.text_tracking_control.has_value();
  const bool leading_live = ctx.text_leading_animated && ctx.text_leading_control.has_value();

  for (const std::string_view target : kTargets) {
    NonFiniteGuard guard;
    std::vector<const LayerWireLink*> mine;
    for (const LayerWireLink& link : links) {
      if (find_ae_property_for_param(link.to) == target) mine.push_back(&link);
    }
    Json made;
    if (target == "anchor" && mine.empty() && size_live && ctx.text_size_value > 0) {
      made = compensation_entry(
          target, fmt::format("var r = value; try {{ r = [value[0], value[1] * ({} / {})]; }} catch (e) {{ }} r",
                              write_control_read("thisLayer", *ctx.text_size_control), fmtn(ctx.text_size_value)));
    } else if (!mine.empty() || (target == "text" && (size_live || tracking_live || leading_live))) {
      std::string body;
      std::vector<std::string> added;
      if (target == "text" && size_live) {
        added.emplace_back("text_size");
        body += fmt::format(
            "FS = {}; ",
            write_driven_conversion("text_size", write_control_read("thisLayer", *ctx.text_size_control), 1, ctx));
      }
      if (target == "text" && tracking_live) {
        added.emplace_back("text_tracking");
        body += fmt::format(
            "TR = {}; ", write_driven_conversion("text_tracking",
                                                 write_control_read("thisLayer", *ctx.text_tracking_control), 1, ctx));
      }
      const auto ordered = order_links(mine);
      bool leading_linked = false;
      for (const LayerWireLink* link : ordered) {
        const std::string d =
            write_driving_expression(link->from, link->from_k, ctx, read_target_local(target, ctx), link->sender);
        const std::string raw = fmt::format("{} * {} + {}", d, fmtn(link->mul), fmtn(link->add));
        bool converted = true;
        const std::string_view var = statement_variable(link->to, converted);
        body +=
            fmt::format("{} = {}; ", var, converted ? write_driven_conversion(link->to, raw, link->to_k, ctx) : raw);
        leading_linked = leading_linked || link->to == "text_leading";
      }
      if (target == "text" && (leading_live || size_live) && !leading_linked) {
        added.emplace_back("text_leading");
        const std::string x =
            leading_live ? write_control_read("thisLayer", *ctx.text_leading_control) : fmtn(ctx.line_spacing);
        body += fmt::format("LD = {}; ", write_driven_conversion("text_leading", x, 1, ctx));
      }
      std::vector<std::string> names;
      for (const LayerWireLink* link : mine) names.push_back(link->to);
      std::vector<std::string> all_names = names;
      all_names.insert(all_names.end(), added.begin(), added.end());
      made = entry(target, wrap(target, body, all_names, mine, ctx), names);
    } else if ((target == "position_x" && ctx.anchor_offset_expr[0]) ||
               (target == "position_y" && ctx.anchor_offset_expr[1])) {
      const int axis = target == "position_x" ? 0 : 1;
      made = compensation_entry(target, fmt::format("var r = value; try {{ r = value + ({} - {}); }} catch (e) {{ }} r",
                                                    *ctx.anchor_offset_expr[static_cast<std::size_t>(axis)],
                                                    fmtn(ctx.anchor_offset[static_cast<std::size_t>(axis)])));
    }
    // A context number that is not finite would reach the text: the property keeps its baked value.
    if (!made.is_null() && !guard.tripped()) out.entries.push_back(std::move(made));
  }
  return out;
}

}  // namespace lt::ae
