#pragma once
// Times in commands and agent requests, in frames or seconds, turned into frames of the
// composition. A time in seconds is rounded to a whole frame; the reply lists values that landed
// between frames.
#include <optional>
#include <string_view>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

struct TimeValue {
  double frames = 0;    // whole for forms in seconds; as given for forms in frames
  bool landed = false;  // a time in seconds lay more than 1e-9 frames off a frame
  double seconds = 0;   // meaningful only for forms in seconds
};

// 36, "36f", "1.5s", "500ms" or "0:01.5" at the given frames per second. A frame rate that is not
// a finite number above 0 refuses every value with needs-box.
[[nodiscard]] DesignResult<TimeValue> parse_time_value(const Json& value, std::string_view key, double fps);

// {given, frames, exact_seconds, landed_seconds} for a value that landed between frames; nothing otherwise.
[[nodiscard]] std::optional<Json> landed_time_report(const TimeValue& time, const Json& given, double fps);

}  // namespace lt::units
