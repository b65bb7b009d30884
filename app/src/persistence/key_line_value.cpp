#include "lt/app/persistence/key_line_value.hpp"

#include "lt/app/host/text_rules.hpp"

namespace lt::app {

std::optional<std::string> key_line_value(std::string_view text, std::string_view key) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!last && line.ends_with('\r')) line.remove_suffix(1);
    if (line.size() > key.size() && line.starts_with(key) && line[key.size()] == '=') {
      return std::string(trim_unicode_space(line.substr(key.size() + 1)));
    }
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace lt::app
