#pragma once
// A text object as the text record of its After Effects text layer: string, font, size and
// spacing in After Effects units, fill and outline, layout and anchor.
#include <optional>

#include "plan/plan_build.hpp"

namespace lt::ae {

// None when the font is not installed (noted).
[[nodiscard]] std::optional<Json> build_text_layer(const PlanFrame& frame, PlanBuild& build, std::string_view subject,
                                                   const Json& object);

// The names After Effects may try and, for Bold, the styles to fall back to.
[[nodiscard]] Json bold_fallbacks(std::string_view family, std::string_view style);

struct TextPaint {
  Json fill;     // [r, g, b] or null
  Json outline;  // object or null
};
// The first enabled fill and outline of `text_layers`; notes go to the report.
[[nodiscard]] TextPaint read_text_paint(PlanBuild& build, std::string_view subject, const Json& object,
                                        double text_px);

// The lines of a text: split at line feeds (a CR before one belongs to it), no empty last line.
[[nodiscard]] std::vector<std::string> split_text_lines(std::string_view text);

}  // namespace lt::ae
