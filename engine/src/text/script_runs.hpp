#pragma once
// Cutting a directional run where the script changes: the shaper picks its rules (Arabic joining,
// Indic reordering) per buffer, so a buffer must hold one script.
#include <hb.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "lt/engine/text/bidi_runs.hpp"

namespace lt::engine::detail {

struct ScriptRun {
  TextRun range;
  hb_script_t script = HB_SCRIPT_INVALID;  // invalid when the piece holds only shared characters
};

// The pieces of `run` (a valid UTF-8 range of `text`) that share one script, in display order: for a
// right-to-left run the last piece comes first. Characters every script uses (spaces, digits,
// punctuation, combining marks) take the script before them, or at the start the one after them.
[[nodiscard]] std::vector<ScriptRun> split_run_by_script(std::string_view text, const TextRun& run);

}  // namespace lt::engine::detail
