#include "lt/app/ui_library/library_order.hpp"

#include "lt/app/host/text_rules.hpp"

namespace lt::app::library {

bool library_name_order(std::string_view a, std::string_view b) {
  // Code point order equals the byte order of their UTF-8 forms, so decoding both side by side
  // compares the names with every malformed byte as U+FFFD.
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    const char32_t x = next_code_point(a, i);
    const char32_t y = next_code_point(b, j);
    if (x != y) return x < y;
  }
  return i >= a.size() && j < b.size();
}

}  // namespace lt::app::library
