#pragma once
// Readers the stroke, soft edge, trim and dash keys share: stroke keywords, trim percentages, the
// soft edge reply note, and the one dash and one gap the shape model repeats around an outline.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

// The keyword of `table` the trimmed, A-Z lowered string equals; bad-unit otherwise.
[[nodiscard]] DesignResult<std::string> parse_stroke_keyword(const Json& value, std::string_view key,
                                                             std::span<const std::string_view> table,
                                                             std::string_view example);

// Percent: a bare number (40) or "40%". Example "40%" in every refusal.
[[nodiscard]] DesignResult<double> parse_trim_percent(const Json& value, std::string_view key);

// {px, ramp, sigmaPx, fractionOfFrameWidth, kelve}.
[[nodiscard]] Json soft_edge_note(double px, double frame_width);

// "solid", "dotted" or "dashed" with dash and gap in px (solid 0 0; dotted has dash 0).
struct DashPattern {
  std::string line = "solid";
  double dash = 0;
  double gap = 0;

  friend bool operator==(const DashPattern&, const DashPattern&) = default;
};

[[nodiscard]] DesignResult<DashPattern> parse_dash_pattern(const Json& value, double frame_width);

// What is drawn once the pattern is fitted a whole number of times around the outline:
// {dash, gap, count, outlinePx, exact[, nearestExact, note]}; nothing without a positive outline.
[[nodiscard]] std::optional<Json> dash_effective(std::string_view line, double dash, double gap,
                                                 std::optional<double> outline_length);

}  // namespace lt::units
