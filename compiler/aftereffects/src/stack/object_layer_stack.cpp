#include "stack/object_layer_stack.hpp"

#include <fmt/format.h>

#include "shapes/shape_layer.hpp"
#include "tracks/plan_track.hpp"
#include "translate/fx_translate.hpp"

namespace lt::ae {
namespace {

std::string string_member(const Json& object, std::string_view name) {
  const Json* value = member_of(object, name);
  return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

bool has_gradient_fill(const Json& layer) {
  const Json* shape = member_of(layer, "shape");
  const Json* fill = shape != nullptr ? member_of(*shape, "fill") : nullptr;
  const Json* gradient = fill != nullptr ? member_of(*fill, "gradient") : nullptr;
  return gradient != nullptr && !gradient->is_null();
}

}  // namespace

std::string stack_object_id(const Json& object, std::string_view kind, std::size_t index) {
  const Json* id = member_of(object, "id");
  if (id != nullptr) return id->is_string() ? id->get<std::string>() : fmt::format("{}_{}", kind, index);
  const Json* clip = member_of(object, "clipId");
  if (clip != nullptr && clip->is_string()) return clip->get<std::string>();
  return fmt::format("{}_{}", kind, index);
}

std::optional<Json> build_object_layer_stack(const PlanFrame& frame, PlanBuild& build, const Json& object,
                                             std::size_t index) {
  StackState state;
  state.kind = string_member(object, "kind");
  state.id = stack_object_id(object, state.kind, index);
  if (auto baked = bake_same_object_links(build, state.id, object)) {
    state.working = std::move(*baked);
  } else {
    state.working = object;
  }
  state.start_frame = number_or(state.working, "start_frame", 0.0);
  const double duration = number_or(state.working, "duration_frames", 0.0);

  Json& layer = state.layer;
  layer["id"] = state.id;
  if (build.wire_sources.contains(state.id)) layer["stamp"] = "lt:" + state.id;
  layer["in"] = plan_number(state.start_frame);
  layer["out"] = plan_number(state.start_frame + duration);

  const std::string& kind = state.kind;
  if (kind == "adjustment") {
    Json effects = translate_fx_node(frame, build.report, state.id, state.working, {});
    if (effects.empty()) {
      push_report_note(build.report, state.id, "adjustment layer with no mapped effects: left out");
      return std::nullopt;
    }
    layer["type"] = "adjustment";
    state.pre_translated_effects = std::move(effects);
  } else if (kind == "text") {
    if (!build_text_body(frame, build, state)) return std::nullopt;
  } else if (kind == "null") {
    layer["type"] = "null";
    layer["anchor"] = plan_numbers({50.0, 50.0});
  } else if (kind == "shape") {
    auto shape = build_shape_layer(frame, build.report, state.id, state.working, state.start_frame);
    if (!shape) return std::nullopt;
    layer["type"] = "shape";
    layer["anchor"] = plan_numbers({0.0, 0.0});
    layer["shape"] = std::move(*shape);
  } else if (kind == "media" || kind == "video") {
    if (!build_footage_body(frame, build, state)) return std::nullopt;
  } else if (kind == "group") {
    build_group_body(frame, build, state);
  } else {
    push_report_note_owned(build.report, state.id, fmt::format("object kind {} not mapped", kind));
    return std::nullopt;
  }

  build_placement_phase(frame, build, state);
  if (state.pre_translated_effects) {
    state.effects = std::move(*state.pre_translated_effects);
  } else {
    FxTranslateOptions options;
    options.gradient_fill = has_gradient_fill(state.layer);
    state.effects = translate_fx_node(frame, build.report, state.id, state.working, options);
  }
  finish_layer(build, state);
  return std::move(state.layer);
}

}  // namespace lt::ae
