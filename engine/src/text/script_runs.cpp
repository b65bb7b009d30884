// Script pieces of a directional run, from ICU's script property of each character.
#include "text/script_runs.hpp"

#include <unicode/uscript.h>

#include <algorithm>

#include "lt/engine/text/utf8_text.hpp"

namespace lt::engine::detail {
namespace {

bool shared_by_scripts(UScriptCode script) {
  return script == USCRIPT_COMMON || script == USCRIPT_INHERITED || script == USCRIPT_UNKNOWN ||
         script == USCRIPT_INVALID_CODE;
}

hb_script_t shaper_script(UScriptCode script) {
  if (shared_by_scripts(script)) return HB_SCRIPT_INVALID;
  const char* tag = uscript_getShortName(script);
  return tag == nullptr ? HB_SCRIPT_INVALID : hb_script_from_string(tag, -1);
}

}  // namespace

std::vector<ScriptRun> split_run_by_script(std::string_view text, const TextRun& run) {
  std::vector<ScriptRun> pieces;
  UScriptCode current = USCRIPT_COMMON;
  std::uint64_t piece_start = run.start;
  for (std::uint64_t i = run.start; i < run.end;) {
    const auto c = decode_code_point(text, static_cast<std::size_t>(i));
    if (!c) break;
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(static_cast<UChar32>(c->value), &status);
    if (U_SUCCESS(status) && !shared_by_scripts(script) && script != current) {
      // Shared characters before the first script belong to it; later ones stay with the script before.
      if (!shared_by_scripts(current)) {
        pieces.push_back({{piece_start, i, run.right_to_left}, shaper_script(current)});
        piece_start = i;
      }
      current = script;
    }
    i += c->byte_length;
  }
  pieces.push_back({{piece_start, run.end, run.right_to_left}, shaper_script(current)});
  if (run.right_to_left) std::reverse(pieces.begin(), pieces.end());
  return pieces;
}

}  // namespace lt::engine::detail
