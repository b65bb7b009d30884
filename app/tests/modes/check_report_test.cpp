#include "lt/app/modes/check_report.hpp"

#include <gtest/gtest.h>

namespace lt::app {
namespace {

TEST(CheckReport, LinesAndCounts) {
  CheckReport report;
  record_check(true, "the timeline walked", "", report);
  record_check(false, "values match", "frame 3", report);
  EXPECT_EQ(report.lines, (std::vector<std::string>{"  PASS  the timeline walked", "  FAIL  values match  frame 3"}));
  EXPECT_EQ(report.passed, 1u);
  EXPECT_EQ(report.failed, 1u);
}

}  // namespace
}  // namespace lt::app
