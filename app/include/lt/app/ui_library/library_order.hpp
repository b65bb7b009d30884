#pragma once
// The library panel's order when it is sorted by name: byte by byte on UTF-8, case-sensitive (so
// "B" goes before "a"), with bytes that are not UTF-8 read as U+FFFD.
#include <string_view>

namespace lt::app::library {

[[nodiscard]] bool library_name_order(std::string_view a, std::string_view b);

}  // namespace lt::app::library
