#include "lt/app/ui_command/named_runs.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "lt/app/ui_app/app_status.hpp"
#include "lt/app/ui_app/edit_transactions.hpp"
#include "lt/app/ui_app/object_selection.hpp"
#include "lt/app/ui_command/command_dispatch.hpp"
#include "lt/app/ui_command/command_list.hpp"
#include "lt/app/ui_command/command_log.hpp"
#include "lt/app/ui_command/command_parsing.hpp"
#include "lt/app/ui_command/command_running.hpp"
#include "lt/app/ui_command/object_style.hpp"
#include "lt/app/ui_command/result_details.hpp"
#include "lt/app/ui_command/time_members.hpp"
#include "lt/units/design/time_values.hpp"
#include "lt/units/scene_docs/refusal_text.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::app {
namespace {

constexpr std::string_view kPaused =
    "Update startup/restart is preserving the checkpointed session; editor changes are paused";
constexpr std::string_view kEmptyIds = "`ids` was empty - omit it to act on the selection";

// Set only while a creation run's nested run is going.
thread_local bool creation_nested = false;

CommandResult refused(App& app, std::string_view id, std::string reply) {
  app.reply = reply;
  return CommandResult{std::string(id), std::move(reply), {}, false};
}

CommandResult design_refusal(App& app, std::string_view id, const units::DesignRefusal& refusal) {
  reset_result_fields();
  set_result_field("refusal", units::refusal_reply_json(refusal));
  return refused(app, id, units::refusal_message(refusal));
}

double comp_fps(const App& app) {
  if (app.scene != nullptr && app.scene->fps > 0) return app.scene->fps;
  return 30.0;
}

std::pair<double, double> playhead_bounds(const App& app) {
  const double start = app.scene != nullptr ? app.scene->start_frame : 0.0;
  const double duration = app.scene != nullptr ? app.scene->duration : 0.0;
  return {start, start + std::max(duration, 1.0)};
}

float clamped_playhead(const App& app, double frame) {
  const auto [low, high] = playhead_bounds(app);
  return static_cast<float>(std::clamp(frame, low, high));
}

// The ids `id` or `ids` name: none when neither is given; a refusal for an empty or malformed list.
Result<std::optional<std::vector<std::string>>> named_targets(const Json& args) {
  using Targets = std::optional<std::vector<std::string>>;
  if (const Json* id = find_member(args, "id"); id != nullptr && id->is_string()) {
    return Targets(std::vector<std::string>{id->get<std::string>()});
  }
  const Json* ids = find_member(args, "ids");
  if (ids == nullptr || !ids->is_array()) return Targets();
  if (ids->empty()) return failure(std::string(kEmptyIds));
  std::vector<std::string> targets;
  targets.reserve(ids->size());
  for (const Json& element : *ids) {
    // Passing over a non-text would act on fewer objects than the caller named.
    if (!element.is_string()) return failure(std::string("`ids` must be a list of object ids"));
    targets.push_back(element.get<std::string>());
  }
  return Targets(std::move(targets));
}

std::optional<std::string> select_targets(App& app, std::string_view id, const Json& args) {
  if (id.starts_with("transition.")) return std::nullopt;
  auto targets = named_targets(args);
  if (!targets) return targets.error();
  if (!*targets) return std::nullopt;
  std::vector<std::string> ids = std::move(**targets);
  if (id == "select.add") {
    std::vector<std::string> merged = selected_object_ids(app);
    for (std::string& added : ids) {
      if (std::ranges::find(merged, added) == merged.end()) merged.push_back(std::move(added));
    }
    ids = std::move(merged);
  }
  if (auto selected = select_objects_by_id(app, ids); !selected) return selected.error();
  return std::nullopt;
}

// "{} has no argument {} - it takes {}" for members that are neither id, ids nor the command's own.
std::optional<std::string> unknown_member_refusal(const Command& command, const Json& args) {
  if (!args.is_object() || command.id == "view.look" || command.id == "view.inspect") return std::nullopt;
  const std::span<const ArgDescriptor> descriptors = command_arg_descriptors(command_identity(command));
  std::vector<std::string> unknown;
  for (auto it = args.begin(); it != args.end(); ++it) {
    const std::string& name = it.key();
    if (name == "id" || name == "ids") continue;
    const bool known = std::ranges::any_of(descriptors, [&](const ArgDescriptor& d) { return d.name == name; });
    if (!known) unknown.push_back(fmt::format("\"{}\"", name));
  }
  if (unknown.empty()) return std::nullopt;
  std::vector<std::string_view> names;
  for (const ArgDescriptor& descriptor : descriptors) names.push_back(descriptor.name);
  return fmt::format("{} has no argument {} - it takes {}", command.id, fmt::join(unknown, ", "),
                     names.empty() ? std::string("none") : fmt::format("{}", fmt::join(names, ", ")));
}

void keep_label_and_log(App& app, std::string_view id, const Json& args, bool changed, std::string_view reply) {
  log_command_run(id, args, changed, reply);
  app.last_command_label = command_label(id, args);
}

CommandResult creation_run(App& app, std::string_view id, Json args, CommandOrigin origin);

CommandResult named_run(App& app, std::string_view id, const Json& given, CommandOrigin origin) {
  if (editor_changes_paused(app) && id != "app.update") return refused(app, id, std::string(kPaused));

  Json args = given;
  drop_force_unless_person(id, args, origin);
  reset_result_fields();

  if ((id == "object.new" || id == "object.path") && !creation_nested) {
    return creation_run(app, id, std::move(args), origin);
  }

  if (!time_arg_members(id).empty()) {
    auto converted = convert_time_members(id, args, comp_fps(app));
    if (!converted) return design_refusal(app, id, converted.error());
    args = std::move(*converted);
  }

  if (auto refusal = select_targets(app, id, args)) return refused(app, id, std::move(*refusal));

  auto parsed = parse_command(id, args);
  if (!parsed) {
    keep_label_and_log(app, id, given, false, parsed.error());
    return refused(app, id, std::move(parsed.error()));
  }
  if (auto refusal = unknown_member_refusal(*parsed, args)) return refused(app, id, std::move(*refusal));
  parsed->origin = origin;

  const std::vector<std::string> selected_before = selected_object_ids(app);
  const bool scene_edit = command_edits_scene(command_identity(*parsed));
  app.result_ids.clear();
  CommandResult result = run_command(app, std::move(*parsed));
  result.touched = std::exchange(app.result_ids, {});
  if (result.touched.empty() && scene_edit && result.changed) {
    for (const std::string& now : selected_object_ids(app)) {
      if (std::ranges::find(selected_before, now) == selected_before.end()) result.touched.push_back(now);
    }
  }
  keep_label_and_log(app, id, given, result.changed, result.reply);
  return result;
}

// object.new and object.path with their style: one undo step, or nothing at all.
CommandResult creation_run(App& app, std::string_view id, Json args, CommandOrigin origin) {
  std::optional<Json> style;
  if (Json* given_style = find_member(args, "style")) {
    style = std::move(*given_style);
    (void)remove_member_moving_last(args, "style");
  } else if (id == "object.path") {
    style = Json{{"stroke", "#ffffff"}, {"strokeWidth", "2px"}};
  }

  bool frame_given = false;
  std::optional<float> playhead_before;
  if (id == "object.new") {
    const Json* frame = find_member(args, "frame");
    frame_given = frame != nullptr && frame->is_number();
  } else if (const Json* frame = find_member(args, "frame"); frame != nullptr) {
    auto time = units::parse_time_value(*frame, "frame", comp_fps(app));
    if (!time) {
      const std::string shown = frame->is_string() ? frame->get<std::string>() : compact_json_text(*frame);
      return refused(app, id,
                     fmt::format("object.path frame {} is not a frame (frames, \"1.5s\" or \"500ms\", from the start "
                                 "of the comp)",
                                 shown));
    }
    playhead_before = app.playhead;
    app.playhead = clamped_playhead(app, time->frames);
    frame_given = true;
    (void)remove_member_moving_last(args, "frame");
  }

  const bool opened = begin_edit_transaction(app);
  creation_nested = true;
  CommandResult result = named_run(app, id, args, origin);
  creation_nested = false;

  bool kept = result.changed;
  if (kept && style) {
    if (auto failed = apply_object_style(app, *style)) {
      // The object is taken away again, so the run must not report it as made.
      kept = false;
      result.changed = false;
      result.reply = std::move(*failed);
      result.touched.clear();
    }
  }
  if (kept) {
    set_result_field("placement",
                     frame_given ? Json("frame") : Json("the playhead (pass frame to choose where it starts)"));
    if (opened) (void)commit_edit_transaction(app);
  } else if (opened) {
    (void)roll_back_edit_transaction(app);
  }
  if (playhead_before) app.playhead = clamped_playhead(app, *playhead_before);
  app.reply = result.reply;
  return result;
}

}  // namespace

CommandResult run_named_command(App& app, std::string_view id, const Json& args, CommandOrigin origin) {
  return named_run(app, id, args, origin);
}

CommandResult run_command_line(App& app, std::string_view line, CommandOrigin origin) {
  const std::string_view trimmed = units::trim_white_space(line);
  const std::size_t space = trimmed.find_first_of(" \t");
  const std::string_view id = trimmed.substr(0, space);
  Json args = Json::object();
  if (space != std::string_view::npos) {
    const std::string_view text = units::trim_white_space(trimmed.substr(space));
    if (!text.empty()) {
      auto parsed = parse_json(text);
      if (!parsed) return refused(app, id, fmt::format("{}: the arguments are not JSON: {}", id, parsed.error()));
      args = std::move(*parsed);
    }
  }
  return run_named_command(app, id, args, origin);
}

std::string command_label(std::string_view id, const Json& args) {
  if (args.is_object() && !args.empty()) return fmt::format("cmd {} {}", id, compact_json_text(args));
  return fmt::format("cmd {}", id);
}

CommandResult run_for_each_target(App& app, std::string_view id, const Json& args,
                                  const std::vector<std::string>& targets, CommandOrigin origin) {
  const bool opened = begin_edit_transaction(app);
  CommandResult combined{std::string(id), {}, {}, false};
  std::vector<std::string> replies;
  for (const std::string& target : targets) {
    Json one = args;
    if (one.is_object()) {
      (void)remove_member_moving_last(one, "ids");
      one["id"] = target;
    }
    CommandResult result = run_named_command(app, id, one, origin);
    combined.changed = combined.changed || result.changed;
    replies.push_back(std::move(result.reply));
    for (std::string& touched : result.touched) {
      if (std::ranges::find(combined.touched, touched) == combined.touched.end()) {
        combined.touched.push_back(std::move(touched));
      }
    }
  }
  if (opened) {
    if (combined.changed) {
      (void)commit_edit_transaction(app);
    } else {
      (void)roll_back_edit_transaction(app);
    }
  }
  combined.reply = fmt::format("{}", fmt::join(replies, "; "));
  app.reply = combined.reply;
  return combined;
}

void json_changes(const std::string& path, const Json& before, const Json& after, std::size_t limit,
                  std::vector<Json>& changes) {
  if (changes.size() >= limit) return;
  if (strict_equal(before, after)) return;
  // Floats compare by value (0.0 and -0.0 are the same number); integers and floats stay apart.
  if (before.is_number_float() && after.is_number_float() && before.get<double>() == after.get<double>()) return;
  static const Json kNull = nullptr;
  if (before.is_array() && after.is_array()) {
    const std::size_t longer = std::max(before.size(), after.size());
    for (std::size_t k = 0; k < longer; ++k) {
      json_changes(fmt::format("{}/{}", path, k), k < before.size() ? before[k] : kNull,
                   k < after.size() ? after[k] : kNull, limit, changes);
    }
    return;
  }
  if (before.is_object() && after.is_object()) {
    std::set<std::string> names;
    for (auto it = before.begin(); it != before.end(); ++it) names.insert(it.key());
    for (auto it = after.begin(); it != after.end(); ++it) names.insert(it.key());
    for (const std::string& name : names) {
      const Json* from = find_member(before, name);
      const Json* to = find_member(after, name);
      json_changes(fmt::format("{}/{}", path, name), from ? *from : kNull, to ? *to : kNull, limit, changes);
    }
    return;
  }
  changes.push_back(Json{{"path", path}, {"from", before}, {"to", after}});
}

}  // namespace lt::app
