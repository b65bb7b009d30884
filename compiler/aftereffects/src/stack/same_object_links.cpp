#include <fmt/format.h>

#include "effects/effect_params.hpp"
#include "layers/layer_records.hpp"
#include "links/param_links.hpp"
#include "stack/object_layer_stack.hpp"
#include "tracks/plan_track.hpp"

namespace lt::ae {

std::optional<Json> bake_same_object_links(PlanBuild& build, std::string_view id, const Json& object) {
  const Json* links = member_of(object, "param_links");
  if (links == nullptr || !links->is_array()) return std::nullopt;
  Json copy = object;
  for (const JudgedLink& judged : build_param_links(object)) {
    const ParamLink& link = judged.link;
    if (judged.outcome.kind == AeLinkVerdict::Kind::refused) {
      push_report_note_owned(build.report, id,
                             fmt::format("wire not exported: {} -> {}: {}", link.from, link.to, judged.outcome.why));
      continue;
    }
    if (link.from_clip) continue;
    const auto driven = find_linkable_param(link.to);
    const auto driving = find_linkable_param(link.from);
    if (!driven || !driving) continue;
    const bool in_shape = link.from.starts_with("shape_");
    if (judged.outcome.kind == AeLinkVerdict::Kind::baked)
      push_report_note_owned(
          build.report, id,
          fmt::format("wire {} -> {}: baked, not live (no After Effects expression for this pair)", link.from, link.to));
    if (const Json* keys = member_of(copy, driving->keys_member); keys != nullptr && keys->is_array() && !keys->empty()) {
      copy[std::string(driven->keys_member)] = rescale_key_values(*keys, link.mul, link.add);
      continue;
    }
    const Json* shape = member_of(copy, "shape");
    const Json* shape_params = shape != nullptr ? member_of(*shape, "params") : nullptr;
    const Json* location = in_shape ? shape_params : &copy;
    std::optional<double> value =
        location != nullptr && location->is_object() ? read_number_field(*location, driving->static_member)
                                                     : std::nullopt;
    if (!value) value = driving->fallback;
    if (!value) {
      push_report_note_owned(build.report, id,
                             fmt::format("wire not exported: {} -> {}: the source has no value in the payload",
                                         link.from, link.to));
      continue;
    }
    copy.erase(std::string(driven->keys_member));
    const Json result = plan_number(*value * link.mul + link.add);
    if (!in_shape) {
      copy[std::string(driven->static_member)] = result;
    } else if (shape_params != nullptr && shape_params->is_object()) {
      copy["shape"]["params"][std::string(driven->static_member)] = result;
    }
  }
  return copy;
}

}  // namespace lt::ae
