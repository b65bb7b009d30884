#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "plan/plan_build.hpp"

namespace lt::ae {

// Minus zero is written as 0: the plan is read by people as well.
Json plan_number(double value) { return std::isfinite(value) ? Json(value + 0.0) : Json(nullptr); }

Json plan_numbers(const std::vector<double>& values) {
  Json out = Json::array();
  for (const double v : values) out.push_back(plan_number(v));
  return out;
}

std::optional<double> as_number(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  return value.get<double>();
}

std::optional<double> read_number_field(const Json& object, std::string_view name) {
  if (!object.is_object()) return std::nullopt;
  const auto it = object.find(name);
  if (it == object.end()) return std::nullopt;
  return as_number(*it);
}

double number_or(const Json& object, std::string_view name, double fallback) {
  return read_number_field(object, name).value_or(fallback);
}

void push_report_note(Json& report, std::string_view subject, std::string_view text) {
  report.push_back(fmt::format("{}: {}", subject, text));
}

void push_report_note_owned(Json& report, std::string_view subject, std::string text) {
  push_report_note(report, subject, text);
}

std::vector<std::string> member_names_except(const Json& object, const std::vector<std::string_view>& excluded) {
  std::vector<std::string> names;
  if (!object.is_object()) return names;
  for (const auto& [name, value] : object.items()) {
    if (std::find(excluded.begin(), excluded.end(), std::string_view(name)) == excluded.end()) names.push_back(name);
  }
  return names;
}

void push_report_note_list(Json& report, std::string_view subject, std::string_view prefix, const Json* record,
                           const std::vector<std::string_view>& known) {
  if (record == nullptr || !record->is_object()) return;
  auto names = member_names_except(*record, known);
  if (names.empty()) return;
  std::sort(names.begin(), names.end());
  std::string text = prefix.empty() ? std::string() : fmt::format("{}: ", prefix);
  text += fmt::format("not mapped yet: {}", fmt::join(names, ", "));
  push_report_note_owned(report, subject, std::move(text));
}

std::string path_file_name(std::string_view path) {
  const auto cut = path.find_last_of("/\\");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string object_subject(const Json& object) {
  if (!object.is_object()) return {};
  for (const char* name : {"id", "clipId"}) {
    const auto it = object.find(name);
    if (it != object.end() && it->is_string()) return it->get<std::string>();
  }
  return {};
}

}  // namespace lt::ae
