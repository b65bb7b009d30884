#include "lt/app/deliver/deliver_choices.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace lt::app {

std::vector<ChoiceRow> choice_rows(const std::vector<std::pair<std::string, std::string>>& choices,
                                   std::string_view current, std::string_view field, bool video_available,
                                   const Json& capabilities) {
  std::vector<std::string> codecs;
  if (const Json* list = json_at_pointer(capabilities, "/callable/videoCodecs"); list != nullptr && list->is_array()) {
    for (const Json& item : *list) {
      if (item.is_string()) codecs.push_back(item.get<std::string>());
    }
  }
  std::vector<ChoiceRow> rows;
  for (const auto& [value, label] : choices) {
    ChoiceRow row{label, Json(value), std::string(field), value == current, true};
    if (field == "videoCodec") {
      row.enabled = video_available && std::find(codecs.begin(), codecs.end(), value) != codecs.end();
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string unique_send_name(std::string_view wanted, const std::vector<std::string>& used) {
  const auto taken = [&](std::string_view name) { return std::find(used.begin(), used.end(), name) != used.end(); };
  if (!taken(wanted)) return std::string(wanted);
  // Some number up to used.size() + 2 is free, since the list is finite.
  for (std::size_t n = 2;; ++n) {
    std::string name = fmt::format("{} {}", wanted, n);
    if (!taken(name)) return name;
  }
}

}  // namespace lt::app
