#pragma once
// The verdicts of a self-check, as report lines and pass and fail counts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lt::app {

struct CheckReport {
  std::vector<std::string> lines;
  std::uint64_t passed = 0;
  std::uint64_t failed = 0;
};

// "  PASS  message" or "  FAIL  message", then "  detail" when there is one.
void record_check(bool passed, std::string_view message, std::string detail, CheckReport& report);

}  // namespace lt::app
