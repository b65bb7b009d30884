#include <fmt/format.h>

#include "lt/app/ui_mcp/resources/agent_resources.hpp"

namespace lt::app {

const std::string& agent_instruction_text() {
  static const std::string text = fmt::format(
      "Two ways in. --mcp --connect drives the visible editor: call lumatrope_session first to attach (allow_launch "
      "defaults false). --mcp alone is a private headless document: it needs no lumatrope_session, so start with the "
      "other tools. Read lumatrope://start for the bounded workflow and live capabilities. Bind document/revision "
      "before edits. Never replace the open project: lumatrope_session shows its name and dirty flag, and a dirty "
      "one holds the person's unsaved work, so save it or ask before edit.new or edit.open (force:true discards). "
      "For text, create/set content and font, then use lumatrope_batch authoring.place_bounds so measured final "
      "geometry is committed in one undo step. Use authoring.arrow for a single editable path with one shared "
      "shaft/head endpoint. Run lumatrope_authoring mode validate and lumatrope_look before saving. The built-in "
      "library (templates, titles, shapes, stickers, animation presets, sound effects) is for reference and reuse: "
      "lumatrope_run library.list (tab, query) finds items, library.read <name> shows how one is built (full:true "
      "for the file), library.place <name> (frame) puts it in the comp - a sound effect lands on an audio track - "
      "and preset.apply animates the selected object. Read-only checks do not prove Resolve parity. Timed-out "
      "writes are inspected, never replayed automatically. Optional motion-design skill (craft, verified patterns, "
      "whole-job workflows): {}, start at ai/SKILL.md.",
      kSkillsRepositoryUrl);
  return text;
}

}  // namespace lt::app
