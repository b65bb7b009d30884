// Notes that warn where a control is stored but has no effect, and the value kind a link to a
// parameter carries.
#include <algorithm>
#include <array>
#include <initializer_list>

#include "lt/engine/params/param_catalogue.hpp"

namespace lt::engine {
namespace {

struct NoteRule {
  std::initializer_list<std::string_view> ids;
  std::initializer_list<std::string_view> params;
  std::string_view note;
};

const std::array<NoteRule, 9>& note_rules() {
  static const std::array<NoteRule, 9> rules = {{
      {{"text.fill", "shape.stroke", "text.outline", "shape.fill"},
       {"gradientSize", "gradientType", "gradientAngle", "gradientAspect", "gradientInterp", "gradientOffset",
        "gradientRepeat", "gradientMapping", "gradientRadiusX", "gradientRadiusY", "gradientQuality"},
       "Stored separately, but the native gradient renderer does not read this control"},
      {{"text.fill", "text.outline"},
       {"blur", "glow"},
       "The text-layer renderer and export path do not apply this paint control"},
      {{"text.fill", "text.outline"},
       {"gradientLevel"},
       "Resolve-only gradient level; the native preview cannot display this choice"},
      {{"text.layout"}, {"anchor"}, "Superseded by vertical alignment; no active layout reader"},
      {{"text.font"}, {"wordSpacing"}, "Resolve-only mapping; native text preview does not apply word spacing"},
      {{"shadow"},
       {"lightX", "lightY", "lightDistance"},
       "The shadow renderer uses X and Y offset, not light-position controls"},
      {{"text.typography"},
       {"kerning", "fontFeatures", "stylisticSet", "ligatures"},
       "Resolve-only mapping; native text preview does not apply this control"},
      {{"text.outline"}, {"cleanJoins"}, "No native or export reader for clean joins"},
      {{"transform.compositing"}, {"combine"}, "No active compositing reader for Combine"},
  }};
  return rules;
}

bool listed(std::initializer_list<std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool is_word_spacing(const ParamSpec& row) { return row.id == "text.font" && row.param == "wordSpacing"; }

}  // namespace

std::optional<std::string> param_status_note(const ParamSpec& row) {
  for (const NoteRule& rule : note_rules()) {
    if (listed(rule.ids, row.id) && listed(rule.params, row.param)) return std::string(rule.note);
  }
  return std::nullopt;
}

std::optional<std::string> param_card_note(const ParamSpec& row) {
  if (row.kind == ParamKind::Native && row.type == "string" && row.param != "of") {
    return std::string("Computed relationship; edit its source assignment");
  }
  return param_status_note(row);
}

tl::expected<ParamLinkKind, LinkRefusal> param_link_kind(const ParamSpec& row) {
  ParamLinkKind kind = ParamLinkKind::Number;
  if (row.type == "number") {
    kind = ParamLinkKind::Number;
  } else if (row.type == "point") {
    if (row.id != "transform.placement" || (row.param != "anchor" && row.param != "position")) {
      return tl::unexpected(LinkRefusal::Type);
    }
    kind = ParamLinkKind::Point;
  } else if (row.type == "color") {
    if (row.param != "color" || !listed({"text.fill", "shape.fill", "shape.stroke", "text.outline"}, row.id)) {
      return tl::unexpected(LinkRefusal::Type);
    }
    kind = ParamLinkKind::Colour;
  } else {
    return tl::unexpected(LinkRefusal::Type);
  }
  // Word spacing is still driven by links even though its preview note warns.
  if (!is_word_spacing(row) && param_status_note(row)) return tl::unexpected(LinkRefusal::Readonly);
  return kind;
}

}  // namespace lt::engine
