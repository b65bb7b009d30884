#include "lt/fusion/node_layout.hpp"

#include <gtest/gtest.h>

#include "lt/fusion/tool_text.hpp"

namespace lt::fusion {
namespace {

std::vector<ToolBlock> blocks(std::initializer_list<std::pair<const char*, const char*>> tools) {
  std::vector<ToolBlock> out;
  for (const auto& [name, type] : tools) out.push_back({name, type, 0, 0});
  return out;
}

using Place = std::pair<double, double>;

TEST(NodePlacement, ColumnsRowsAndTheMediaOutColumn) {
  EXPECT_TRUE(layout_fusion_nodes({}, {}).empty());
  EXPECT_TRUE(layout_fusion_nodes(blocks({{"S", "BezierSpline"}}), {}).empty());
  const auto chain =
      layout_fusion_nodes(blocks({{"Background1", "Background"}, {"Merge1", "Merge"}, {"MediaOut1", "MediaOut"}}),
                          {{"Merge1", {"Background1"}}, {"MediaOut1", {"Merge1"}}});
  EXPECT_EQ(chain,
            (NodePositions{{"Background1", Place{0, 0}}, {"Merge1", Place{160, 0}}, {"MediaOut1", Place{480, 0}}}));
  const auto two = layout_fusion_nodes(
      blocks({{"Background1", "Background"}, {"Text1", "TextPlus"}, {"Merge1", "Merge"}, {"MediaOut1", "MediaOut"}}),
      {{"Merge1", {"Background1", "Text1"}}, {"MediaOut1", {"Merge1"}}});
  EXPECT_EQ(two.at("Text1"), (Place{0, 70}));
  EXPECT_EQ(two.at("Merge1"), (Place{160, 0}));
  // A source stands one column left of its consumer; a link to a spline is no edge.
  const auto deep = layout_fusion_nodes(blocks({{"A", "Background"},
                                                {"B", "Merge"},
                                                {"C", "Merge"},
                                                {"D", "Merge"},
                                                {"L", "Loader"},
                                                {"S", "BezierSpline"}}),
                                        {{"B", {"A", "S"}}, {"C", {"B"}}, {"D", {"C", "L"}}});
  EXPECT_EQ(deep.at("L").first, 320);
  EXPECT_EQ(deep.count("S"), 0u);
  const auto cycle = layout_fusion_nodes(blocks({{"A", "Merge"}, {"B", "Merge"}}), {{"A", {"B"}}, {"B", {"A"}}});
  EXPECT_EQ(cycle.at("B").first, 160);
  EXPECT_EQ(cycle.at("A").first, 320);
}

TEST(NodePlacement, SweepsRemoveACrossingAndTiesGoByName) {
  const auto swapped =
      layout_fusion_nodes(blocks({{"A", "Background"}, {"B", "Background"}, {"M1", "Merge"}, {"M2", "Merge"}}),
                          {{"M1", {"B"}}, {"M2", {"A"}}});
  EXPECT_EQ(swapped,
            (NodePositions{{"A", Place{0, 0}}, {"B", Place{0, 70}}, {"M2", Place{160, 0}}, {"M1", Place{160, 70}}}));
  // Sweeps sort equal keys by name (Merge10 first), but without fewer crossings the text order stays.
  const auto ties = layout_fusion_nodes(blocks({{"S", "Background"}, {"Merge2", "Merge"}, {"Merge10", "Merge"}}),
                                        {{"Merge2", {"S"}}, {"Merge10", {"S"}}});
  EXPECT_EQ(ties.at("Merge2"), (Place{160, 0}));
  EXPECT_EQ(ties.at("Merge10"), (Place{160, 70}));
}

TEST(NodePlacement, OrderingHelpers) {
  const NeighbourMap neighbours{{"t", {"a", "b", "c"}}, {"u", {"a", "b", "c", "d"}}, {"v", {"zz"}}};
  const PositionMap positions{{"a", 3}, {"b", 1}, {"c", 2}, {"d", 4}, {"v", 7}};
  EXPECT_EQ(median_neighbour_position("t", neighbours, positions), 2);
  EXPECT_EQ(median_neighbour_position("u", neighbours, positions), 2.5);
  EXPECT_EQ(median_neighbour_position("v", neighbours, positions), 7);
  EXPECT_EQ(median_neighbour_position("w", neighbours, positions), 0);
  const PositionMap equal{{"A", 1}, {"B", 1}, {"C", 0}};
  EXPECT_LT(compare_by_position_then_name("A", "B", equal), 0);
  EXPECT_GT(compare_by_position_then_name("A", "C", equal), 0);
  const LayoutSortKeys sort_keys{{"p", {2, "b"}}, {"q", {1, "z"}}, {"r", {1, "a"}}, {"s", {1, "a"}}};
  std::vector<std::string> names{"p", "q", "r", "s"};
  std::stable_sort(names.begin(), names.end(),
                   [&](const std::string& a, const std::string& b) { return compare_layout_names(sort_keys, a, b); });
  EXPECT_EQ(names, (std::vector<std::string>{"r", "s", "q", "p"}));
  EXPECT_FALSE(braces_balanced("{}}"));
  EXPECT_TRUE(braces_balanced("}{"));
}

TEST(LayoutText, ViewInfoReplacedOrInsertedAndUnplacedToolsUntouched) {
  ToolExtras placed;
  placed.position = std::pair{InputValue(5.0), InputValue(6.0)};
  const std::string head = "{\n\tTools = ordered() {\n" + write_fusion_tool("A", "Background", {}, placed) +
                           write_fusion_tool("B", "Merge", {{"Background", connect_input_to_output("A")}}) +
                           write_fusion_tool("S", "BezierSpline", {}, placed);
  auto [tools, links] = read_tool_blocks(head);
  ASSERT_EQ(tools.size(), 3u);
  const auto written = write_view_positions(head, tools, {{"A", {0, 0}}, {"B", {160, 0.5}}});
  EXPECT_EQ(written.replaced, 1u);
  EXPECT_EQ(written.inserted, 1u);
  EXPECT_NE(written.text.find("\t\tA = Background {\n\t\t\tViewInfo = OperatorInfo { Pos = { 0, 0 } },\n\t\t},\n"),
            std::string::npos);
  EXPECT_NE(written.text.find("\t\t\t},\n\t\t\tViewInfo = OperatorInfo { Pos = { 160, 0.5 } },\n\t\t},\n\t\tS = "),
            std::string::npos);
  EXPECT_NE(written.text.find("Pos = { 5, 6 }"), std::string::npos);
}

TEST(LayoutText, ReadsHeadersAndLinksOnlyOfTheRecognisedShapes) {
  const std::string head =
      "{\n\t\tMerge1 = Merge {\n\t\t\tA = Input { SourceOp = \"X\", SourceOp = \"X\", SourceOp = \"Merge1\", SourceOp "
      "= \"\", },\n"
      "\t\t\tInner = Merge {\n\t\t},\n\t\tText-1 = TextPlus {\n\t\t},\n\t\t\tDeep = Merge {\n";
  const auto [tools, links] = read_tool_blocks(head);
  ASSERT_EQ(tools.size(), 1u);
  EXPECT_EQ(tools[0].name, "Merge1");
  EXPECT_EQ(links.at("Merge1"), std::set<std::string>{"X"});
  EXPECT_EQ(apply_node_layout("{\n"), "{\n");
  EXPECT_EQ(apply_node_layout("\n\t\tA = B {\n\t\t},\n", false), "\n\t\tA = B {\n\t\t},\n");
  // An unbalanced result is dropped: the text comes back as it was.
  const std::string unbalanced = "\n\t\tA = B {\n\t\t},\n{";
  EXPECT_EQ(apply_node_layout(unbalanced), unbalanced);
  const std::string tail = "\n\t},\n\tActiveTool = \"MediaOut1\",\n\tPrefs = { \"\n\t\tX = Y {\n}\n}\n}\n";
  const std::string laid = apply_node_layout("{\n\tTools = ordered() {\n\t\tA = B {\n\t\t},\n\t}," + tail.substr(4));
  EXPECT_NE(laid.find("\t\tA = B {\n\t\t\tViewInfo = OperatorInfo { Pos = { 0, 0 } },\n\t\t},"), std::string::npos);
  EXPECT_EQ(laid.substr(laid.find("\tActiveTool")), tail.substr(tail.find("\tActiveTool")));
}

}  // namespace
}  // namespace lt::fusion
