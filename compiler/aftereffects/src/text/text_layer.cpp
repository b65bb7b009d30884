#include "text/text_layer.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>

#include "fonts/font_files.hpp"
#include "plan/plan_colour.hpp"
#include "text/text_stagger.hpp"
#include "tracks/plan_track.hpp"
#include "lt/units/text_helpers.hpp"
#include "lt/units/unicode_text.hpp"

namespace lt::ae {
namespace {

constexpr double kEditorAdvanceFactor = 0.984;

std::string string_or(const Json& object, std::string_view name, std::string_view fallback) {
  const Json* value = member_of(object, name);
  return value != nullptr && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

bool non_empty_array(const Json& object, std::string_view name) {
  const Json* value = member_of(object, name);
  return value != nullptr && value->is_array() && !value->empty();
}

Json colour_or(const Json* value, std::array<double, 3> fallback) {
  const auto colour = read_plan_colour(value);
  return plan_numbers(colour ? std::vector<double>(colour->begin(), colour->end())
                             : std::vector<double>(fallback.begin(), fallback.end()));
}

bool is_outline_layer(const Json& layer) {
  const Json* params = member_of(layer, "params");
  const Json* shape = params != nullptr ? member_of(*params, "shape") : nullptr;
  return shape != nullptr && *shape == "outline";
}

bool is_on(const Json& layer) {
  const Json* on = member_of(layer, "on");
  return !(on != nullptr && on->is_boolean() && !on->get<bool>());
}

bool is_bundled_font_file(std::string_view path) {
  std::string normal(path);
  for (char& c : normal) c = c == '\\' ? '/' : c;
  normal = units::unicode_lower(normal);
  return normal.find("/assets/fonts/") != std::string::npos || normal.find("/lumatrope/fonts/") != std::string::npos;
}

}  // namespace

Json bold_fallbacks(std::string_view family, std::string_view style) {
  Json out = Json::array();
  if (style.size() != 4 || units::ascii_lower(style) != "bold") return out;
  for (const auto& [name, faux] : {std::pair{"Semibold", true}, {"Extrabold", false}, {"Regular", true}})
    out.push_back(Json{{"family", std::string(family)}, {"style", name}, {"faux_bold", faux}});
  return out;
}

TextPaint read_text_paint(PlanBuild& build, std::string_view subject, const Json& object, double text_px) {
  TextPaint paint{plan_numbers({1.0, 1.0, 1.0}), nullptr};
  std::vector<const Json*> enabled;
  if (const Json* layers = member_of(object, "text_layers"); layers != nullptr && layers->is_array()) {
    for (const Json& layer : *layers) {
      if (is_on(layer)) enabled.push_back(&layer);
    }
  }
  if (enabled.empty()) return paint;
  paint.fill = nullptr;
  for (const Json* layer : enabled) {
    if (is_outline_layer(*layer)) continue;
    const Json* params = member_of(*layer, "params");
    paint.fill = colour_or(params != nullptr ? member_of(*params, "color") : nullptr, {1, 1, 1});
    break;
  }
  const Json* outline_layer = nullptr;
  for (const Json* layer : enabled) {
    if (is_outline_layer(*layer)) {
      outline_layer = layer;
      break;
    }
  }
  if (outline_layer == nullptr) return paint;
  const Json& params = (*outline_layer)["params"];
  if (const Json* kind = member_of(params, "paint"); kind != nullptr && *kind == "gradient")
    push_report_note(build.report, subject, "gradient text outline drawn in its base colour");
  const double width = number_or(params, "thickness", 0.0) * text_px;
  std::optional<std::pair<double, double>> dash;
  std::string_view style;
  if (const Json* line = member_of(params, "line"); line != nullptr && line->is_string() && *line != "solid") {
    const std::string& text = line->get_ref<const std::string&>();
    if (text == "dashed" || text == "dotted") {
      if (width > 0) {
        dash = std::pair{text == "dashed" ? 2 * width : 0.05, 2 * width};
        style = text == "dashed" ? "dashed" : "dotted";
      }
    } else {
      push_report_note_owned(build.report, subject,
                             fmt::format("text outline line style {} not mapped (drawn solid)", text));
    }
  }
  Json outline = Json::object();
  outline["color"] = colour_or(member_of(params, "color"), {0, 0, 0});
  outline["width"] = plan_number(width);
  outline["join"] = string_or(params, "corners", "round");
  if (dash) {
    outline["dash"] = Json{{"style", std::string(style)},
                           {"dash", plan_number(dash->first)},
                           {"gap", plan_number(dash->second)},
                           {"cap", "round"}};
    push_report_note(build.report, subject,
                     "dashed or dotted text outline: a shape layer under the text, made from the text's outlines (not "
                     "live text: change the words in Lumatrope, the dashes do not follow an edit in After Effects)");
  }
  paint.outline = std::move(outline);
  return paint;
}

std::vector<std::string> split_text_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t feed = text.find('\n', start);
    std::string_view line = text.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start);
    if (feed != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    if (feed == std::string_view::npos) break;
    start = feed + 1;
  }
  return lines;
}

std::optional<Json> build_text_layer(const PlanFrame& frame, PlanBuild& build, std::string_view subject,
                                     const Json& object) {
  const std::string family = string_or(object, "font", "");
  const std::string style = string_or(object, "style", "Regular");
  const std::optional<AeFontFace> face =
      build.fonts != nullptr ? build.fonts->resolve_ae_font(family, style) : std::nullopt;
  if (!face) {
    push_report_note_owned(build.report, subject, fmt::format("font not installed here: {} {}", family, style));
    return std::nullopt;
  }
  Json candidates = Json::array();
  for (std::string& name : match_font_style_name(family, style, face->postscript_name))
    candidates.push_back(std::move(name));
  if (is_bundled_font_file(face->file_path))
    push_report_note_owned(build.report, subject,
                           fmt::format("font {} {}: the file is Lumatrope's bundled copy, not an installed font; After "
                                       "Effects only sees fonts installed on its machine, so install it there or the "
                                       "text falls back to a serif face",
                                       family, style));

  // Size, and the conversions the layer stack uses for keyed size and spacing.
  const double text_size = number_or(object, "text_size", 0.08);
  const double s = text_size * frame.width;
  double size_px = s * 0.597;
  if (!face->variable) {
    const double h = face->ascender - face->descender;
    size_px = s * 0.8 / (h > 0.2 ? h : 1.0);
  }
  build.text_px_per_size = text_size > 0 ? size_px / text_size : 0.597 * frame.width;
  const auto space = read_space_advance(face->file_path, face->variations);
  build.text_space_advance = space && *space != 0 ? *space * (face->variable ? kEditorAdvanceFactor : 1.0) : 0.0;

  TextPaint paint = read_text_paint(build, subject, object, s);
  const std::string h_align = string_or(object, "h_align", "");
  const std::string justification = h_align == "left" || h_align == "right" ? h_align : "center";
  if (member_of(object, "stylistic_set") != nullptr)
    push_report_note(build.report, subject, "stylistic set not mapped yet");
  if (face->postscript_name.starts_with("OpenSans"))
    push_report_note(build.report, subject,
                     "Open Sans: After Effects uses its own Open Sans 2 (about 5 % smaller and narrower than "
                     "Lumatrope's Open Sans 3)");

  std::string layout = string_or(object, "layout_type", "point");
  if (layout == "frame") {
    push_report_note(build.report, subject,
                     "text box: line breaks and first-line placement are After Effects' own (unmeasured)");
    if (const Json* clip = member_of(object, "layout_clip"); clip != nullptr && clip->is_boolean() && !clip->get<bool>())
      push_report_note(build.report, subject, "text box overflow shown in Lumatrope, hidden by After Effects");
  } else {
    if (layout != "point") {
      push_report_note_owned(build.report, subject, fmt::format("text layout {} not mapped (point text used)", layout));
      layout = "point";
    }
    if (member_of(object, "v_align") != nullptr)
      push_report_note(build.report, subject, "vertical alignment of point text not mapped yet");
  }
  const bool box = layout == "frame";

  const double extra = (number_or(object, "character_spacing", 1.0) - 1.0) * s;
  const double tracking = size_px > 0 ? std::round(extra / size_px * 1000.0) : 0.0;

  const std::string text = string_or(object, "text", "");
  const std::u32string scalars = units::decode_utf8(text, units::InvalidUtf8::replacement);
  const bool single_plain_line = text.find('\n') == std::string::npos && text.find('\r') == std::string::npos &&
                                 scalars.size() >= 2;
  const bool size_keyed = non_empty_array(object, "text_size_keyframes");
  const bool tracking_keyed = non_empty_array(object, "tracking_keyframes");
  const bool spacing_keyed = non_empty_array(object, "line_spacing_keyframes");
  const bool has_outline = !paint.outline.is_null();

  std::optional<double> target_ink;
  if (face->variable) {
    const bool plain = !box && single_plain_line;
    const bool keyed = size_keyed || tracking_keyed;
    if (plain && !has_outline && keyed) {
      push_report_note(build.report, subject,
                       "variable font: animated size or tracking, so the ink-width tracking match is skipped "
                       "(Lumatrope's 0.984 advance factor not applied)");
    } else if (plain && !has_outline) {
      target_ink = measure_text_run(face->file_path, face->variations, text, size_px, kEditorAdvanceFactor, extra);
    }
    if (!keyed && !target_ink)
      push_report_note(build.report, subject,
                       "variable font: Lumatrope's 0.984 advance factor not applied (only one plain line of point "
                       "text is matched)");
  }

  Json followers = build_stagger_animators(frame, build, subject, object, scalars,
                                           number_or(object, "start_frame", 0.0));
  if (has_outline && paint.outline.contains("dash") && followers.is_array()) {
    bool moves_more = false;
    for (const Json& record : followers) {
      const Json* animators = member_of(record, "animators");
      if (animators == nullptr || !animators->is_array()) continue;
      for (const Json& animator : *animators) {
        const Json* match = member_of(animator, "match");
        if (match != nullptr && match->is_string() && *match != "ADBE Text Position 3D" && *match != "ADBE Text Opacity")
          moves_more = true;
      }
    }
    if (moves_more)
      push_report_note(build.report, subject,
                       "dashed text outline: a stagger's size, rotation and blur are not followed by the dashes "
                       "(position and opacity are)");
  }

  const std::vector<std::string> lines = split_text_lines(text);
  const double leading = s * std::max(number_or(object, "line_spacing", 1.0), 0.05) * 0.8;
  if (size_keyed && has_outline)
    push_report_note(build.report, subject,
                     "animated text size: the outline keeps its first-frame width (After Effects' stroke width is not "
                     "animated with the size)");
  if ((size_keyed || tracking_keyed || spacing_keyed) && !followers.is_null())
    push_report_note(build.report, subject,
                     "animated text size, tracking or line spacing together with a stagger: the stagger's offsets are "
                     "not re-derived per frame");

  Json record = Json::object();
  record["string"] = fmt::format("{}", fmt::join(lines, "\r"));
  record["font"] = face->postscript_name;
  record["font_family"] = family;
  record["font_style"] = style;
  record["font_candidates"] = std::move(candidates);
  record["font_fallbacks"] = bold_fallbacks(family, style);
  record["font_file"] = face->file_path;
  record["size_px"] = plan_number(size_px);
  record["fill"] = std::move(paint.fill);
  record["outline"] = std::move(paint.outline);
  record["justification"] = justification;
  record["tracking"] = plan_number(tracking);
  record["leading_px"] = plan_number(leading);
  if (box)
    record["box"] = plan_numbers({number_or(object, "layout_width", 0.5) * frame.width,
                                  number_or(object, "layout_height", 0.5) * frame.width});
  record["followers"] = std::move(followers);
  if (box) {
    const std::string v_align = string_or(object, "v_align", "");
    record["v_align"] = v_align == "top" || v_align == "bottom" ? v_align : "center";
    record["anchor"] = plan_numbers({0.0, 0.0});
  } else {
    const double n = std::max<double>(1.0, static_cast<double>(lines.size()));
    record["anchor"] = plan_numbers(
        {0.0, 0.5 * (n - 1) * leading - 0.5 * (1.0 - std::abs(face->descender)) * size_px});
    if (target_ink) record["target_ink_px"] = plan_number(*target_ink);
  }
  return record;
}

}  // namespace lt::ae
