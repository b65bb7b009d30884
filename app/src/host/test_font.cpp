#include "lt/app/host/test_font.hpp"

#include <array>
#include <ostream>

#include "lt/platform/file_io.hpp"

namespace lt::app {
namespace {

constexpr std::array<std::string_view, 4> kCandidates = {
    "C:\\Windows\\Fonts\\arial.ttf", "/Library/Fonts/Arial.ttf", "/System/Library/Fonts/Supplemental/Arial.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"};

}  // namespace

std::span<const std::string_view> test_font_candidates() { return kCandidates; }

std::optional<TestFont> load_test_font_from(std::span<const std::string_view> candidates, std::ostream& err) {
  for (std::string_view candidate : candidates) {
    auto bytes = platform::read_file_bytes(std::string(candidate));
    if (bytes) return TestFont{std::string(candidate), std::move(*bytes)};
  }
  err << "no test font found. Tried:\n";
  for (std::string_view candidate : candidates) err << "    " << candidate << "\n";
  return std::nullopt;
}

std::optional<TestFont> load_test_font(std::ostream& err) { return load_test_font_from(kCandidates, err); }

}  // namespace lt::app
