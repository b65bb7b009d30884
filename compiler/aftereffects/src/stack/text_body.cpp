#include <fmt/format.h>

#include <cmath>

#include "stack/object_layer_stack.hpp"
#include "text/text_layer.hpp"
#include "tracks/param_tracks.hpp"
#include "tracks/plan_track.hpp"

namespace lt::ae {
namespace {

// After Effects draws no text larger than this.
constexpr double kLargestTextPx = 1296.0;

bool is_on(const Json& entry) {
  const Json* on = member_of(entry, "on");
  return !(on != nullptr && on->is_boolean() && !on->get<bool>());
}

bool is_outline_entry(const Json& entry) {
  const Json* params = member_of(entry, "params");
  const Json* shape = params != nullptr ? member_of(*params, "shape") : nullptr;
  return shape != nullptr && *shape == "outline";
}

ValuesMapper first_numbers(std::size_t count) {
  return [count](const std::vector<double>& values) {
    return std::vector<double>(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(std::min(count, values.size())));
  };
}

void add_paint_tracks(Json& record, const Json* entry, std::string_view name, double start_frame) {
  if (entry == nullptr) return;
  const Json* keys = member_of(*entry, "param_keyframes");
  if (keys == nullptr) return;
  if (auto colour = build_vector_plan_track(member_of(*keys, "color"), start_frame, first_numbers(3)))
    record[fmt::format("{}_color_track", name)] = std::move(*colour);
  if (auto opacity = build_vector_plan_track(member_of(*keys, "opacity"), start_frame, first_numbers(1)))
    record[fmt::format("{}_opacity_track", name)] = std::move(*opacity);
}

bool anchor_off_centre(const Json& object) {
  const Json* anchor = member_of(object, "anchor");
  if (anchor == nullptr || !anchor->is_array()) return false;
  for (const Json& v : *anchor) {
    if (v.is_number() && std::abs(v.get<double>() - 0.5) >= 1e-9) return true;
  }
  return false;
}

void divide_number(Json& object, std::string_view name, double k) {
  const auto it = object.find(name);
  if (it != object.end() && it->is_number()) *it = plan_number(it->get<double>() / k);
}

void divide_elements(Json& record, std::string_view name, double k) {
  const auto it = record.find(name);
  if (it == record.end() || !it->is_array()) return;
  for (Json& v : *it) {
    if (v.is_number()) v = plan_number(v.get<double>() / k);
  }
}

// Keeps the font size inside After Effects' limit: drawn at the limit, or set there with the
// layer scaled up when nothing ties the text to its unscaled size.
void fit_text_size(PlanBuild& build, StackState& state, Json& record) {
  const Json* size = member_of(record, "size_px");
  if (size == nullptr || !size->is_number() || !(size->get<double>() > kLargestTextPx)) return;
  const double px = size->get<double>();
  const Json* followers = member_of(record, "followers");
  if (anchor_off_centre(state.working) || (followers != nullptr && !followers->is_null())) {
    record["size_px"] = kLargestTextPx;
    push_report_note_owned(build.report, state.id,
                           fmt::format("text of {:.0f} px is over After Effects' {:.0f} px limit: drawn at the limit "
                                       "(smaller than Lumatrope)",
                                       px, kLargestTextPx));
    return;
  }
  const double k = px / kLargestTextPx;
  state.text_scale = k;
  divide_number(record, "leading_px", k);
  if (record.contains("outline") && record["outline"].is_object()) {
    Json& outline = record["outline"];
    divide_number(outline, "width", k);
    if (outline.contains("dash") && outline["dash"].is_object()) {
      divide_number(outline["dash"], "dash", k);
      divide_number(outline["dash"], "gap", k);
    }
  }
  divide_elements(record, "box", k);
  divide_elements(record, "anchor", k);
  record["size_px"] = kLargestTextPx;
  push_report_note_owned(build.report, state.id,
                         fmt::format("text of {:.0f} px is over After Effects' {:.0f} px limit: set at the limit and "
                                     "the layer scaled x{:.3f}",
                                     px, kLargestTextPx, k));
}

}  // namespace

bool build_text_body(const PlanFrame& frame, PlanBuild& build, StackState& state) {
  auto record = build_text_layer(frame, build, state.id, state.working);
  if (!record) return false;
  if (const Json* layers = member_of(state.working, "text_layers"); layers != nullptr && layers->is_array()) {
    const Json* fill = nullptr;
    const Json* outline = nullptr;
    for (const Json& entry : *layers) {
      if (!is_on(entry)) continue;
      if (is_outline_entry(entry)) {
        if (outline == nullptr) outline = &entry;
      } else if (fill == nullptr) {
        fill = &entry;
      }
    }
    add_paint_tracks(*record, fill, "fill", state.start_frame);
    add_paint_tracks(*record, outline, "outline", state.start_frame);
  }
  fit_text_size(build, state, *record);
  state.layer["type"] = "text";
  const Json* anchor = member_of(*record, "anchor");
  state.layer["anchor"] = anchor != nullptr ? *anchor : Json(nullptr);
  state.layer["text"] = std::move(*record);
  return true;
}

}  // namespace lt::ae
