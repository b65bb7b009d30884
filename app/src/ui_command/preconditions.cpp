#include "lt/app/ui_command/preconditions.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>

#include "lt/app/ui_app/param_readers.hpp"
#include "lt/app/ui_command/command_arguments.hpp"
#include "lt/engine/history/edit_history.hpp"
#include "lt/engine/read_model/clip_queries.hpp"

namespace lt::app {
namespace {

constexpr std::string_view kSelectFirst = "select an object first, or pass its id";
constexpr std::string_view kNothingSelected = "nothing is selected";
constexpr std::string_view kNoComposition = "there is no composition";
constexpr std::string_view kApplyTemplatesBeforeSending = "Apply every pending template before sending";
constexpr std::string_view kCompoundFirst = "select a compound path first";

// The single tests of the table; a command's row names one.
enum class Test : std::uint8_t {
  point_selected,
  path_geometry,
  active_object,
  active_object_nothing_selected,
  two_selected,
  path_drawn,
  exactly_two,
  two_vectors,
  can_undo,
  can_redo,
  group_needs_active,
  preset_needs_active,
  export_templates,
  send_templates,
  align_needs_active,
  select_point,
  comp_open,
  // Tests that read the command's arguments or pick between two sentences.
  layer_expand,
  resolve_send,
  resolve_clip,
  effect_remove,
  basement_effect,
  parent_assign,
  release_compound,
  app_quit,
  object_enter,
  comp_trim,
};

struct Row {
  std::string_view id;
  Test test;
};

constexpr std::array kRows = {
    Row{"point.corner", Test::point_selected},
    Row{"point.smooth", Test::point_selected},
    Row{"point.break", Test::point_selected},
    Row{"path.break", Test::point_selected},
    Row{"point.join", Test::point_selected},
    Row{"point.remove", Test::point_selected},
    Row{"path.part.list", Test::path_geometry},
    Row{"path.part.select", Test::path_geometry},
    Row{"path.part.set", Test::path_geometry},
    Row{"path.part.action", Test::path_geometry},
    Row{"path.boolean.list", Test::path_geometry},
    Row{"path.boolean.set", Test::path_geometry},
    Row{"path.boolean.action", Test::path_geometry},
    Row{"layer.expand", Test::layer_expand},
    Row{"resolve.send", Test::resolve_send},
    Row{"aftereffects.send", Test::send_templates},
    Row{"aftereffects.save", Test::send_templates},
    Row{"resolve.clip", Test::resolve_clip},
    Row{"effect.add", Test::active_object},
    Row{"effect.enable", Test::active_object},
    Row{"effect.addable", Test::active_object},
    Row{"stagger.connect", Test::active_object},
    Row{"stagger.disconnect", Test::active_object},
    Row{"stagger.set", Test::active_object},
    Row{"stagger.cut", Test::active_object},
    Row{"stagger.slot.add", Test::active_object},
    Row{"stagger.list", Test::active_object},
    Row{"stagger.new", Test::active_object},
    Row{"stagger.connectable", Test::active_object},
    Row{"lane.list", Test::active_object},
    Row{"lane.merge", Test::active_object},
    Row{"lane.unmerge", Test::active_object},
    Row{"property.set", Test::active_object},
    Row{"property.get", Test::active_object},
    Row{"key.set", Test::active_object},
    Row{"key.remove", Test::active_object},
    Row{"key.list", Test::active_object},
    Row{"anim.set", Test::active_object},
    Row{"anim.get", Test::active_object},
    Row{"effect.remove", Test::effect_remove},
    Row{"effect.up", Test::basement_effect},
    Row{"effect.down", Test::basement_effect},
    Row{"mask.clear", Test::active_object_nothing_selected},
    Row{"object.apply_scale", Test::active_object_nothing_selected},
    Row{"template.apply", Test::active_object_nothing_selected},
    Row{"parent.clear", Test::active_object_nothing_selected},
    Row{"edit.delete", Test::active_object_nothing_selected},
    Row{"edit.ungroup", Test::active_object_nothing_selected},
    Row{"clip.blade", Test::active_object_nothing_selected},
    Row{"edit.cut", Test::active_object_nothing_selected},
    Row{"edit.nudge", Test::active_object_nothing_selected},
    Row{"clip.move", Test::active_object_nothing_selected},
    Row{"clip.trim", Test::active_object_nothing_selected},
    Row{"clip.rename", Test::active_object_nothing_selected},
    Row{"clip.enable", Test::active_object_nothing_selected},
    Row{"edit.duplicate", Test::active_object_nothing_selected},
    Row{"parent.assign", Test::parent_assign},
    Row{"mask.make", Test::two_selected},
    Row{"path.finish", Test::path_drawn},
    Row{"path.back", Test::path_drawn},
    Row{"path.close", Test::path_drawn},
    Row{"path.join", Test::exactly_two},
    Row{"path.combine", Test::two_vectors},
    Row{"path.release_compound", Test::release_compound},
    Row{"edit.undo", Test::can_undo},
    Row{"edit.redo", Test::can_redo},
    Row{"edit.group", Test::group_needs_active},
    Row{"app.quit", Test::app_quit},
    Row{"preset.apply", Test::preset_needs_active},
    Row{"object.enter", Test::object_enter},
    Row{"export.plan", Test::export_templates},
    Row{"export.run", Test::export_templates},
    Row{"align.apply", Test::align_needs_active},
    Row{"select.point", Test::select_point},
    Row{"comp.duration", Test::comp_open},
    Row{"comp.mark.in", Test::comp_open},
    Row{"comp.mark.out", Test::comp_open},
    Row{"comp.mark.clear", Test::comp_open},
    Row{"comp.start", Test::comp_open},
    Row{"comp.work", Test::comp_open},
    Row{"comp.trim", Test::comp_trim},
};

// Helper commands that act on the selection unless their arguments name targets.
constexpr std::array<std::string_view, 10> kSelectionBoundHelpers = {
    "anim.shift",   "anim.stretch", "anim.clear", "layout.align", "layout.distribute",
    "layout.stack", "layout.grid",  "layout.fit", "motion.apply", "text.fit"};
constexpr std::array<std::string_view, 3> kTargetMembers = {"id", "ids", "selector"};

const std::unordered_map<std::string_view, Test>& row_index() {
  static const std::unordered_map<std::string_view, Test> index = [] {
    std::unordered_map<std::string_view, Test> built;
    for (const Row& row : kRows) built.emplace(row.id, row.test);
    return built;
  }();
  return index;
}

std::size_t selected_count(const App& app) { return (app.active_row ? 1U : 0U) + app.selected_rows.size(); }

bool has_active(const App& app) { return app.active_row.has_value(); }

bool given(const Json& args, std::string_view member) {
  const Json* value = argument_member(args, member);
  return value != nullptr && !value->is_null();
}

bool composition_open(const App& app) { return app.document.has_value() && app.scene != nullptr; }

std::optional<std::string> refuse(std::string_view sentence) { return std::string(sentence); }

std::optional<std::string> when(bool refused, std::string_view sentence) {
  if (refused) return refuse(sentence);
  return std::nullopt;
}

std::optional<std::string> helper_precondition(const Command& command, const App& app) {
  const std::string_view name = command.id;
  if (std::ranges::find(kSelectionBoundHelpers, name) != kSelectionBoundHelpers.end()) {
    return when(!any_member_given(command.args, kTargetMembers) && !has_active(app), kSelectFirst);
  }
  if (name == "select.all") return when(app.timeline_rows.empty(), "nothing to select - the comp has no objects");
  if (name.starts_with("key.")) return when(!has_active(app), kSelectFirst);
  return std::nullopt;
}

// An agent cannot discard the person's unsaved work, so its sentence does not offer `force`.
std::optional<std::string> quit_precondition(const Command& command, const App& app) {
  const Json* force = argument_member(command.args, "force");
  const bool forced =
      command.origin == CommandOrigin::person && force != nullptr && force->is_boolean() && force->get<bool>();
  if (forced || !app.unsaved_changes) return std::nullopt;
  if (command.origin == CommandOrigin::agent) {
    return refuse(
        "the open project has unsaved changes - save it first; only the person at the editor can close "
        "without saving");
  }
  return refuse("the open project has unsaved changes - save it, or pass force: true to close without saving");
}

std::optional<std::string> parent_precondition(const Command& command, const App& app) {
  const bool parent = given(command.args, "parent");
  const bool children = [&] {
    const Json* value = argument_member(command.args, "children");
    return value != nullptr && !value->is_null() && !(value->is_array() && value->empty());
  }();
  if (parent && !children) return refuse("parent.assign needs children with parent");
  if (children && !parent) {
    return refuse("children needs parent: name the parent, or pass ids with the parent first");
  }
  if (parent && children) return std::nullopt;  // the arguments name both sides; the selection plays no part
  return when(selected_count(app) < 2, "select two or more objects");
}

bool release_compound_ready(const App& app) {
  if (selected_count(app) != 1) return false;
  const engine::ClipModel* clip = find_active_object(app);
  if (clip == nullptr || clip->objectType == "group") return false;
  auto contours = selected_path_geometry(app);
  return contours && contours->size() > 1;
}

std::optional<std::string> run_test(Test test, const Command& command, const App& app) {
  switch (test) {
    case Test::point_selected:
      return when(!app.selected_path_point, "no point is selected");
    case Test::path_geometry:
      return when(!selected_path_geometry(app), "select a path first");
    case Test::active_object:
      return when(!has_active(app), kSelectFirst);
    case Test::active_object_nothing_selected:
      return when(!has_active(app), kNothingSelected);
    case Test::two_selected:
      return when(selected_count(app) < 2, "select two or more objects");
    case Test::path_drawn:
      return when(app.pen_points.empty(), "no path is being drawn");
    case Test::exactly_two:
      return when(selected_count(app) != 2, "select exactly two open paths");
    case Test::two_vectors:
      return when(selected_count(app) < 2, "select two or more vector objects");
    case Test::can_undo:
      return when(!engine::can_undo(app.history), "nothing to undo");
    case Test::can_redo:
      return when(!engine::can_redo(app.history), "nothing to redo");
    case Test::group_needs_active:
      return when(!has_active(app), "select at least one object");
    case Test::preset_needs_active:
      return when(!has_active(app), "select an object to animate first");
    case Test::export_templates:
      return when(any_template_pending(app), "Apply every pending template before exporting");
    case Test::send_templates:
      return when(any_template_pending(app), kApplyTemplatesBeforeSending);
    case Test::align_needs_active:
      return when(!has_active(app), "select objects first");
    case Test::select_point:
      return when(!selected_path_geometry(app), "the selection has no path");
    case Test::comp_open:
      return when(!composition_open(app), kNoComposition);
    case Test::layer_expand:
      return when(!given(command.args, "layer") && !has_active(app), kCompoundFirst);
    case Test::resolve_send:
      if (!composition_open(app)) return refuse("there is no composition to send");
      return when(any_template_pending(app), kApplyTemplatesBeforeSending);
    case Test::resolve_clip:
      return when(!app.resolve_target_clip && !app.resolve_target_frame, "no Resolve clip position is targeted");
    case Test::effect_remove:
      if (given(command.args, "entry")) return when(!has_active(app), kSelectFirst);
      return when(!app.selected_effect, "no effect is open in the basement");
    case Test::basement_effect:
      return when(!app.selected_effect, "no effect is open in the basement");
    case Test::parent_assign:
      return parent_precondition(command, app);
    case Test::release_compound:
      return when(!release_compound_ready(app), kCompoundFirst);
    case Test::app_quit:
      return quit_precondition(command, app);
    case Test::object_enter:
      return when(!given(command.args, "id") && !has_active(app), kNothingSelected);
    case Test::comp_trim:
      if (!composition_open(app)) return refuse(kNoComposition);
      return when(!app.scene->work_start && !app.scene->work_end, "nothing is marked - press I or O first");
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<engine::PathGeometryContour>> selected_path_geometry(const App& app) {
  const engine::ClipModel* clip = find_active_object(app);
  if (clip == nullptr || app.scene == nullptr) return std::nullopt;
  const double frame = engine::comp_to_clip_frame(*clip, app.playhead, app.scene->ppf);
  auto geometry = engine::object_path_geometry(*clip, frame);
  if (!geometry) return std::nullopt;
  return engine::read_path_geometry(*geometry);
}

bool any_template_pending(const App& app) {
  if (app.scene == nullptr) return false;
  for (const engine::ClipModel& clip : engine::collect_scene_clips(*app.scene)) {
    if (clip.templatePending) return true;
  }
  return false;
}

std::optional<std::string> check_command_preconditions(const Command& command, const App& app) {
  if (command.is_helper()) return helper_precondition(command, app);
  const auto& index = row_index();
  const auto found = index.find(command.id);
  if (found == index.end()) return std::nullopt;
  return run_test(found->second, command, app);
}

}  // namespace lt::app
