#include "ui_command/arms/property_arms.hpp"

#include <fmt/format.h>

#include "lt/app/ui_app/edit_transactions.hpp"
#include "lt/app/ui_app/param_readers.hpp"
#include "lt/app/ui_command/command_arguments.hpp"
#include "lt/engine/document_edits/clips.hpp"
#include "lt/engine/read_model/clip_queries.hpp"

namespace lt::app {

std::optional<std::string> check_property_set_members(std::string_view id, const Json& args) {
  if (const Json* keys = argument_member(args, "keys")) {
    const bool known = keys->is_string() && (*keys == "frame" || *keys == "selected");
    if (!known) return fmt::format("{} keys is frame or selected, not {}", id, compact_json_text(*keys));
  }
  if (auto key = required_text_arg(args, id, "key"); !key) return key.error();
  if (argument_member(args, "value") == nullptr) return fmt::format("{} needs a `value`", id);
  return std::nullopt;
}

bool run_property_set(App& app, Command& command, const ArmFrame& /*frame*/) {
  const engine::ClipModel* object = find_active_object(app);
  if (object == nullptr || app.scene == nullptr) {
    app.reply = "select an object first, or pass its id";
    return false;
  }
  // A Command built in the program skips the parser, so its members are checked again here.
  if (auto refusal = check_property_set_members(command.id, command.args)) {
    app.reply = *refusal;
    return false;
  }
  const std::string key = command.args["key"].get<std::string>();
  const std::string id = object->id;
  const double frame = engine::comp_to_clip_frame(*object, app.playhead, app.scene->ppf);
  const Json& value = command.args["value"];
  const Json* original = app.document ? json_at_pointer(*app.document, app.scene_path) : nullptr;
  const engine::EditOutcome outcome = apply_scene_edit(app, [&](Json& scene) {
    engine::EditOutcome written = engine::set_clip_property(scene, id, key, frame, value);
    // Keying a value a key already holds reports done; a command that changed nothing must say so.
    if (written.changed && original != nullptr && scene == *original && strict_equal(scene, *original)) {
      return engine::refuse_edit("it is already that");
    }
    return written;
  });
  if (!outcome.changed) {
    app.reply = fmt::format("unchanged: {}", outcome.message);
    return false;
  }
  app.reply = fmt::format("{} set", key);
  // The object acted on, for the receipt's "touched".
  app.result_ids.push_back(id);
  return true;
}

}  // namespace lt::app
