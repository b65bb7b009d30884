#include <algorithm>
#include <cmath>

#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/document_edits/compositions.hpp"

namespace lt::engine {
namespace {

bool number_equals(const Json& scene, std::string_view name, double value) {
  const auto stored = fields::number_member(scene, name);
  return stored && *stored == value;
}

constexpr std::string_view kNotAScene = "that is not a composition scene";

}  // namespace

EditOutcome set_scene_format(Json& scene, double width, double height, double fps) {
  if (!scene.is_object()) return refuse_edit(kNotAScene);
  // A size that is not a number cannot be written; infinities clamp like any other size.
  if (std::isnan(width) || std::isnan(height)) return refuse_edit("a frame size is a number of pixels");
  const double w = std::clamp(std::round(width), 16.0, 16384.0);
  const double h = std::clamp(std::round(height), 16.0, 16384.0);
  const double rate = std::isfinite(fps) ? std::clamp(fps, 1.0, 480.0) : 30.0;
  const auto stored_rate = fields::number_member(scene, "sceneFps");
  if (number_equals(scene, "timelineWidth", w) && number_equals(scene, "timelineHeight", h) && stored_rate &&
      std::fabs(*stored_rate - rate) < 1e-9) {
    return refuse_edit("already that format");
  }
  fields::set_member(scene, "timelineWidth", w);
  fields::set_member(scene, "timelineHeight", h);
  fields::set_member(scene, "width", w);
  fields::set_member(scene, "height", h);
  fields::set_member(scene, "sceneFps", rate);
  return edit_done();
}

EditOutcome set_comp_duration(Json& scene, double frames) {
  if (!scene.is_object()) return refuse_edit(kNotAScene);
  if (!std::isfinite(frames)) return refuse_edit("not a number");
  const double length = std::clamp(std::round(frames), 1.0, 1000000.0);
  if (number_equals(scene, "duration", length)) return refuse_edit("the comp is already that long");
  fields::set_member(scene, "duration", length);
  return edit_done();
}

EditOutcome set_in_mark(Json& scene, std::optional<double> frame) {
  if (!scene.is_object()) return refuse_edit(kNotAScene);
  if (!frame) {
    if (!fields::has_member(scene, "workStart")) return refuse_edit("no In mark");
    remove_member_moving_last(scene, "workStart");
    return edit_done();
  }
  const double rounded = std::round(*frame);
  const double in = !std::isfinite(rounded) || rounded < 0 ? 0.0 : rounded;
  fields::set_member(scene, "workStart", fields::float_value(in));
  const auto out = fields::number_member(scene, "workEnd");
  if (out && in >= *out) remove_member_moving_last(scene, "workEnd");
  return edit_done();
}

EditOutcome set_out_mark(Json& scene, std::optional<double> frame) {
  if (!scene.is_object()) return refuse_edit(kNotAScene);
  if (!frame) {
    if (!fields::has_member(scene, "workEnd")) return refuse_edit("no Out mark");
    remove_member_moving_last(scene, "workEnd");
    return edit_done();
  }
  const double rounded = std::round(*frame);
  const double out = !std::isfinite(rounded) || rounded < 1 ? 1.0 : rounded;
  fields::set_member(scene, "workEnd", fields::float_value(out));
  const auto in = fields::number_member(scene, "workStart");
  if (in && out <= *in) remove_member_moving_last(scene, "workStart");
  return edit_done();
}

EditOutcome clear_work_area(Json& scene) {
  if (!scene.is_object()) return refuse_edit(kNotAScene);
  const bool has_in = fields::has_member(scene, "workStart");
  const bool has_out = fields::has_member(scene, "workEnd");
  if (!has_in && !has_out) return refuse_edit("nothing was marked");
  if (has_in) remove_member_moving_last(scene, "workStart");
  if (has_out) remove_member_moving_last(scene, "workEnd");
  return edit_done();
}

}  // namespace lt::engine
