#include "lt/app/ui_command/command_dispatch.hpp"

#include <fmt/format.h>

#include <utility>

#include "lt/app/ui_app/param_readers.hpp"
#include "lt/app/ui_command/command_arms.hpp"
#include "lt/engine/read_model/clip_queries.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::app {
namespace {

bool names_a_property(CommandKind kind) {
  switch (kind) {
    case CommandKind::property_set:
    case CommandKind::property_get:
    case CommandKind::key_set:
    case CommandKind::key_remove:
    case CommandKind::key_list:
      return true;
    default:
      return false;
  }
}

void normalise_property_key(Command& command) {
  Json* key = find_member(command.args, "key");
  if (key == nullptr || !key->is_string()) return;
  const std::string_view given = key->get_ref<const std::string&>();
  const std::string_view canonical = canonical_property_name(given);
  if (canonical.data() != given.data()) *key = std::string(canonical);
}

// Only the keyframe arms read these, so other commands skip the lookup of the active object.
bool reads_keyframe_values(CommandKind kind) {
  switch (kind) {
    case CommandKind::key_corner:
    case CommandKind::key_handle:
    case CommandKind::key_box:
    case CommandKind::key_set:
    case CommandKind::key_remove:
    case CommandKind::key_list:
      return true;
    default:
      return false;
  }
}

ArmFrame keyframe_values(const App& app) {
  ArmFrame frame;
  if (const engine::ClipModel* object = find_active_object(app); object != nullptr && app.scene != nullptr) {
    frame.object_frame_offset = engine::comp_to_clip_frame(*object, 0.0, app.ppf);
  }
  if (app.active_row && *app.active_row < app.timeline_rows.size()) {
    frame.item_start = static_cast<double>(static_cast<float>(app.timeline_rows[*app.active_row].start));
  }
  return frame;
}

}  // namespace

bool editor_changes_paused(const App& app) {
  return app.update_restore_open || (app.update_state == "restarting" && app.update_step_running);
}

std::string_view canonical_property_name(std::string_view key) {
  const std::string_view trimmed = units::trim_white_space(key);
  if (trimmed == "position") return "center";
  if (trimmed == "rotation") return "angle";
  return key;
}

bool dispatch_command(App& app, Command command) {
  if (editor_changes_paused(app) && command.kind != CommandKind::app_update) {
    app.reply = "Update restart has checkpointed the session; editor changes are paused";
    return false;
  }
  if (names_a_property(command.kind)) normalise_property_key(command);
  const CommandArm* arm = find_command_arm(command.kind);
  if (arm == nullptr) {
    app.reply = fmt::format("no such command: {}", command.id);
    return false;
  }
  const ArmFrame frame = reads_keyframe_values(command.kind) ? keyframe_values(app) : ArmFrame{};
  return arm->run(app, command, frame);
}

bool dispatch_command_then_resync(App& app, Command command) {
  const bool changed = dispatch_command(app, std::move(command));
  if (std::exchange(app.follow_up_refresh, false)) refresh_composition_context(app);
  return changed;
}

void refresh_composition_context(App& app) {
  // The export settings and the composition stack are kept by the Export and Deliver panels; until they
  // hang from the App, the open composition's cached list is what follows it.
  (void)app;
}

}  // namespace lt::app
