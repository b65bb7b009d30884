#pragma once
// Paragraph direction of a text, and the text probe mode that prints the engine's raw text output.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "lt/app/host/mode_context.hpp"
#include "lt/engine/read_model/scene_model.hpp"

namespace lt::app {

// Whether the first strong character (outside directional isolates) is right-to-left. Marks count:
// U+200F and U+061C give true, U+200E false; digits, punctuation and symbols are passed over.
[[nodiscard]] bool first_strong_is_rtl(std::string_view text);

// "rtl" and "ltr" (exact, case-sensitive) override the detection; anything else detects.
[[nodiscard]] bool text_is_rtl(std::string_view direction, std::string_view text);

// A font file for the probe: the path it was read from and its bytes.
struct ProbeFont {
  std::string path;
  std::string data;
};

inline constexpr std::string_view kTextProbeRun = "lumatrope Hamburgefonstiv 123";

// The --text-probe mode: shapes and tessellates the probe run with the given font and writes the
// engine's raw numbers as JSON to `out`. Gives the exit code: 0, or 2 with no font or a refused run.
[[nodiscard]] int run_text_probe(std::ostream& out, const std::optional<ProbeFont>& font);
// The mode-table form: the test font (its search reported on standard error), the report on standard output.
[[nodiscard]] int run_text_probe_mode(const ModeContext& context);

// Floats as the probe and debug reports write them: shortest round-trip text, ".0" after whole numbers
// (unless `whole_without_fraction`), exponent form at magnitudes of 1e16 or more and below 1e-4,
// NaN, inf and -inf.
[[nodiscard]] std::string debug_float_text(float value, bool whole_without_fraction = false);

}  // namespace lt::app
