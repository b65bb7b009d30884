#include "lt/app/modes/check_report.hpp"

#include <utility>

namespace lt::app {

void record_check(bool passed, std::string_view message, std::string detail, CheckReport& report) {
  ++(passed ? report.passed : report.failed);
  std::string line = passed ? "  PASS  " : "  FAIL  ";
  line += message;
  if (!detail.empty()) line += "  " + std::move(detail);
  report.lines.push_back(std::move(line));
}

}  // namespace lt::app
