#include "translate/fx_translate.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "effects/chromatic_tracks.hpp"
#include "tracks/plan_track.hpp"

namespace lt::ae {
namespace {

using ArmFunction = void (*)(const FxArmInput&, Json&);

struct FxArm {
  std::string_view type;
  ArmFunction translate;  // null: the kind is known but not built yet
  bool pixel_size;        // its sizes follow the object's scale under a gather
};

// Kinds whose translation is not built yet fall through to the "not mapped yet" note.
constexpr std::array<FxArm, 18> kArms{{
    {"blur", translate_blur, true},
    {"glow", translate_glow, true},
    {"lens", translate_lens, true},
    {"tint", translate_tint, false},
    {"fill", translate_fill, false},
    {"grain", translate_grain, true},
    {"shadow", translate_shadow, true},
    {"huesat", translate_huesat, false},
    {"levels", translate_levels, false},
    {"colour", translate_colour, false},
    {"dirblur", translate_dirblur, true},
    {"sharpen", translate_sharpen, true},
    {"pixelate", translate_pixelate, true},
    {"vignette", translate_vignette, false},
    {"zoomblur", translate_zoomblur, false},
    {"displace", nullptr, true},
    {"posterize", translate_posterize, false},
    {"chromatic", translate_chromatic, true},
}};

std::string string_member(const Json& object, std::string_view name) {
  const Json* value = member_of(object, name);
  return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

struct FxNodeSpan {
  std::string id;
  std::string type;
  std::size_t first = 0;
  bool folded = false;
  bool nonuniform = false;
};

void tag_records(Json& out, const std::vector<FxNodeSpan>& spans) {
  for (std::size_t s = 0; s < spans.size(); ++s) {
    const std::size_t end = s + 1 < spans.size() ? spans[s + 1].first : out.size();
    for (std::size_t i = spans[s].first; i < end; ++i) {
      Json& record = out[i];
      if (!record.is_object()) continue;
      record["fx_node"] = spans[s].id;
      record["fx_type"] = spans[s].type;
      if (spans[s].folded) record["fx_folded"] = true;
      if (spans[s].nonuniform) record["fx_nonuniform"] = true;
    }
  }
}

}  // namespace

Json translate_fx_node(const PlanFrame& frame, Json& report, std::string_view subject, const Json& object,
                       const FxTranslateOptions& options) {
  Json out = Json::array();
  const Json* graph = member_of(object, "node_graph");
  const Json* nodes = graph != nullptr ? member_of(*graph, "nodes") : nullptr;
  if (nodes == nullptr || !nodes->is_array()) return out;
  const double start_frame = number_or(object, "start_frame", 0.0);
  const bool shape = string_member(object, "kind") == "shape";
  bool gathered = options.gathered;
  bool scaled_after_gather = false;
  std::vector<FxNodeSpan> spans;
  for (const Json& node : *nodes) {
    const Json* own_params = member_of(node, "params");
    const Json params = own_params != nullptr ? *own_params : Json::object();
    const std::string type = string_member(node, "type");
    if (type == "glow" && !options.gradient_fill && (!out.empty() || options.effect_ahead)) gathered = true;
    const std::optional<FactorPair> gather = gathered ? options.gather : std::nullopt;
    spans.push_back({string_member(node, "id"), type, out.size(), gather.has_value(),
                     gather.has_value() && is_scale_non_uniform(*gather)});
    const auto arm =
        std::find_if(kArms.begin(), kArms.end(), [&](const FxArm& candidate) { return candidate.type == type; });
    if (gather && arm != kArms.end() && arm->pixel_size) scaled_after_gather = true;
    if (shape && (type == "expand" || type == "outline")) continue;
    if (arm == kArms.end() || arm->translate == nullptr) {
      push_report_note_owned(report, subject, fmt::format("effect {} not mapped yet", type));
    } else {
      const FxArmInput input{frame, report, subject, object, node, params, gather, start_frame, options.gradient_fill};
      arm->translate(input, out);
    }
    if (type == "chromatic" || type == "vignette") gathered = true;
  }
  if (scaled_after_gather)
    push_report_note(report, subject,
                     "effects after a gather act in comp px on the already scaled picture, so their pixel sizes "
                     "(blur, glow, shadow, directional blur, pixelate, sharpen, displace, lens, grain, chromatic "
                     "offset) are multiplied by the object's scale (keyed scale: one key per frame); a parent's "
                     "scale is not folded in");
  tag_records(out, spans);
  return out;
}

}  // namespace lt::ae
