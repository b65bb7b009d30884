#include "lt/fusion/row_writers.hpp"

#include <gtest/gtest.h>

namespace lt::fusion {
namespace {

TEST(RowWriters, StopRows) {
  EXPECT_EQ(write_stop_row(Json::parse(R"({"color":[1,0],"pos":50})"), "\t"), "\t[0.5] = { 1, 0, 1, 1 }");
  EXPECT_EQ(write_stop_row(Json::object(), ""), "[0] = { 1, 1, 1, 1 }");
  EXPECT_EQ(write_shape_stop_row(Json::parse(R"({"color":[0.2,0.4,0.6],"a":0.5,"p":0.25})")),
            "\t\t\t\t\t\t\t[0.25] = { 0.2, 0.4, 0.6, 0.5 },");
}

TEST(RowWriters, MapRowsKeepEveryDigit) {
  const FrameValueMap keys{{30, 1.0}, {40, 0.25}};
  EXPECT_EQ(write_value_rows(keys), (std::vector<std::string>{"\t\t\t\t[30] = { 1 }", "\t\t\t\t[40] = { 0.25 }"}));
  EXPECT_EQ(write_step_rows({{30, 1.0}}), std::vector<std::string>{"\t\t\t\t[30] = { 1, Flags = { StepIn = true } }"});
  EXPECT_EQ(write_blend_rows(keys, false),
            (std::vector<std::string>{"\t\t\t\t[30] = { 0 }", "\t\t\t\t[40] = { 0.75 }"}));
  const auto inputs = connect_merge_inputs({"A", "B"}, 2);
  ASSERT_EQ(inputs.size(), 2u);
  EXPECT_EQ(inputs[0].name, "Input3");
  EXPECT_EQ(std::get<Connection>(inputs[1].binding).source_tool, "B");
}

}  // namespace
}  // namespace lt::fusion
