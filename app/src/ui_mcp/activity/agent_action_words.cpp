// Which commands an agent ran, in the one-word labels of the activity popover.
#include <algorithm>
#include <array>
#include <vector>

#include "lt/app/ui_mcp/activity/agent_activity_log.hpp"

namespace lt::app {
namespace {

struct WordRow {
  std::string_view word;
  std::vector<std::string_view> commands;
};

const std::array<WordRow, 32>& action_word_table() {
  static const std::array<WordRow, 32> table{{
      {"Added",
       {"comp.place", "library.place", "object.new", "object.path", "pool.place", "preset.apply", "template.apply",
        "track.add"}},
      {"Aligned",
       {"align.apply", "align.to", "layout.align", "layout.distribute", "layout.fit", "layout.grid", "layout.safe",
        "layout.stack"}},
      {"Comp set", {"comp.duration", "comp.format", "comp.settings", "comp.start", "comp.work"}},
      {"Deleted", {"comp.delete", "edit.delete", "track.delete", "track.remove_empty"}},
      {"Duplicated", {"comp.duplicate", "edit.duplicate"}},
      {"Effect", {"effect.add", "effect.down", "effect.enable", "effect.remove", "effect.up"}},
      {"Exported", {"deliver.export-files", "deliver.run", "export.run", "transfer.render"}},
      {"Grouped", {"edit.group"}},
      {"Guide", {"guide.add", "guide.clear", "guide.move", "guide.remove"}},
      {"Imported", {"media.import"}},
      {"Keyed", {"anim.set",     "anim.shift",  "anim.stretch",   "key.box",       "key.corner",
                 "key.ease",     "key.group",   "key.group_move", "key.handle",    "key.hold",
                 "key.move",     "key.nudge",   "key.paste",      "key.scale",     "key.set",
                 "key.simplify", "key.ungroup", "motion.curve",   "motion.insert", "motion.move_key"}},
      {"Layers", {"clip.enable", "clip.level", "clip.stack", "layer.drop", "track.enable", "track.lock"}},
      {"Mask", {"mask.clear", "mask.make"}},
      {"Motion",
       {"motion.apply", "stagger.connect", "stagger.cut", "stagger.disconnect", "stagger.new", "stagger.set"}},
      {"Moved", {"clip.move", "edit.nudge", "point.handle.set", "point.move"}},
      {"New comp", {"comp.new"}},
      {"Parented", {"parent.assign", "parent.clear"}},
      {"Pasted", {"edit.copy", "edit.cut", "edit.paste"}},
      {"Redid", {"edit.redo"}},
      {"Renamed", {"bin.rename", "clip.rename", "comp.rename", "face.rename"}},
      {"Scene", {"scene.apply"}},
      {"Sent", {"link.relink", "link.send", "link.unsend"}},
      {"Sent to AE", {"aftereffects.save", "aftereffects.send"}},
      {"Sent to Resolve", {"deliver.send-resolve", "resolve.addtrack", "resolve.clip", "resolve.send"}},
      {"Set",
       {"param.chain", "param.link", "param.promote", "param.reset", "param.revert", "param.split", "param.unlink",
        "property.set"}},
      {"Text", {"text.area", "text.balance", "text.edit", "text.fit", "text.outline", "text.restore"}},
      {"Transition", {"transition.add", "transition.remove", "transition.set"}},
      {"Trimmed", {"clip.blade", "clip.trim", "comp.trim"}},
      {"Undid", {"edit.undo"}},
      {"Ungrouped", {"edit.ungroup"}},
      {"Unkeyed", {"anim.clear", "key.delete", "key.remove"}},
      {"Wired", {"link.cut", "link.new", "link.set"}},
  }};
  return table;
}

constexpr std::array<std::string_view, 8> kAgentJobCommands = {
    "export.run",        "deliver.run",       "resolve.send",         "transfer.render",
    "aftereffects.send", "aftereffects.save", "deliver.send-resolve", "deliver.export-files"};

}  // namespace

std::optional<std::string_view> agent_action_word(std::string_view command_id) {
  for (const auto& row : action_word_table()) {
    if (std::find(row.commands.begin(), row.commands.end(), command_id) != row.commands.end()) return row.word;
  }
  return std::nullopt;
}

bool is_agent_job_command(std::string_view command_id) {
  return std::find(kAgentJobCommands.begin(), kAgentJobCommands.end(), command_id) != kAgentJobCommands.end();
}

std::string agent_age_text(std::uint64_t seconds) {
  if (seconds < 2) return "now";
  if (seconds < 60) return std::to_string(seconds) + "s";
  if (seconds < 3600) return std::to_string(seconds / 60) + "m";
  return std::to_string(seconds / 3600) + "h";
}

}  // namespace lt::app
