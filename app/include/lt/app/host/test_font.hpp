#pragma once
// The fixed system font used when the resource font cannot be read.
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lt::app {

struct TestFont {
  std::string path;  // as written in the candidate list
  std::string data;  // the whole file
};

// The candidates, tried in order.
[[nodiscard]] std::span<const std::string_view> test_font_candidates();

// The first candidate that reads in full. When none does, reports the search on `err` (five lines).
[[nodiscard]] std::optional<TestFont> load_test_font(std::ostream& err);
// The same over another candidate list (tests).
[[nodiscard]] std::optional<TestFont> load_test_font_from(std::span<const std::string_view> candidates,
                                                          std::ostream& err);

}  // namespace lt::app
