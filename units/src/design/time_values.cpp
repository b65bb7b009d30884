#include "lt/units/design/time_values.hpp"

#include <fmt/format.h>

#include <cmath>

#include "lt/units/design/number_values.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::units {
namespace {

namespace rc = refusal_codes;

constexpr double kLandedTolerance = 1e-9;

DesignRefusal bad_time_refusal(std::string_view key, std::string_view text) {
  Json valid = Json::object();
  valid["forms"] = {"36", "\"36f\"", "\"1.5s\"", "\"500ms\"", "\"0:01.5\""};
  valid["number"] = "frames";
  return {rc::bad_time, fmt::format("{}: {} is not a time", key, quoted_text(text)), std::move(valid), "1.5s"};
}

// Nothing when the time is too large to count in frames.
std::optional<TimeValue> from_seconds(double seconds, double fps) {
  const double exact = fps * seconds;
  if (!std::isfinite(exact)) return std::nullopt;
  const double frames = std::round(exact);
  return TimeValue{frames, std::fabs(exact - frames) > kLandedTolerance, seconds};
}

// "m:ss.s": minutes a whole decimal number, seconds one plain number below 60.
std::optional<double> read_timecode_seconds(std::string_view text) {
  const std::size_t colon = text.find(':');
  const auto minutes = read_decimal_text(text.substr(0, colon));
  const auto seconds = read_decimal_text(text.substr(colon + 1));
  if (!minutes || !seconds) return std::nullopt;
  if (!(*minutes >= 0) || !(*seconds >= 0 && *seconds < 60)) return std::nullopt;
  return *minutes * 60 + *seconds;
}

}  // namespace

DesignResult<TimeValue> parse_time_value(const Json& value, std::string_view key, double fps) {
  if (!std::isfinite(fps) || !(fps > 0)) {
    return refused({rc::needs_box, fmt::format("{}: the composition has no frame rate to convert seconds with", key),
                    Json{{"fps", "> 0"}}, 36});
  }
  if (value.is_number()) {
    const double frames = value.get<double>();
    if (!std::isfinite(frames)) return refused(bad_time_refusal(key, plain_decimal_text(frames)));
    return TimeValue{frames, false, 0};
  }
  if (!value.is_string()) return refused(bad_time_refusal(key, compact_json_text(value)));

  const std::string_view text = value.get_ref<const std::string&>();
  const std::string_view trimmed = trim_white_space(text);
  if (trimmed.find(':') != std::string_view::npos) {
    const auto seconds = read_timecode_seconds(trimmed);
    const auto time = seconds ? from_seconds(*seconds, fps) : std::nullopt;
    if (!time) return refused(bad_time_refusal(key, trimmed));
    return *time;
  }

  auto read = read_number_and_unit(text, key, "1.5s");
  if (!read) return refused(std::move(read.error()));
  if (read->unit == "f") return TimeValue{read->number, false, 0};
  if (read->unit == "s" || read->unit == "ms") {
    const auto time = from_seconds(read->unit == "s" ? read->number : read->number / 1000, fps);
    if (!time) return refused(bad_time_refusal(key, trim_white_space(text)));
    return *time;
  }
  if (read->unit.empty()) {
    Json valid = Json::object();
    valid["units"] = {"f", "s", "ms"};
    valid["number"] = "frames";
    return refused({rc::unit_needed,
                    fmt::format("{}: {} is a string with no unit; send the number of frames or add f, s or ms", key,
                                quoted_text(text)),
                    std::move(valid), "1.5s"});
  }
  return refused({rc::bad_unit, fmt::format("{} does not take the unit {}", key, quoted_text(read->unit)),
                  Json{{"units", {"f", "s", "ms"}}}, "1.5s"});
}

std::optional<Json> landed_time_report(const TimeValue& time, const Json& given, double fps) {
  if (!time.landed) return std::nullopt;
  Json report = Json::object();
  report["given"] = given;
  report["frames"] = time.frames;
  report["exact_seconds"] = time.seconds;
  report["landed_seconds"] = time.frames / fps;
  return report;
}

}  // namespace lt::units
