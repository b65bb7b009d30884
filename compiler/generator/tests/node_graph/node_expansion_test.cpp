#include "lt/fusion/node_expansion.hpp"

#include <gtest/gtest.h>

#include "lt/fusion/custom_expressions.hpp"
#include "lua_check.hpp"

namespace lt::fusion {
namespace {

Json node(const char* id, const char* type, Json params = Json::object(), Json keys = nullptr) {
  Json out = {{"id", id}, {"type", type}, {"params", std::move(params)}};
  if (!keys.is_null()) out["paramKeyframes"] = std::move(keys);
  return out;
}
Json link(const char* from, const char* to) { return Json{{"from", from}, {"to", to}}; }
Json key(double frame, Json value) { return Json{{"frame", frame}, {"value", std::move(value)}}; }

// A graph whose nodes are chained in list order from the object's picture.
Json chain_of(std::vector<Json> nodes) {
  Json connections = Json::array();
  std::string from = "source";
  for (const Json& n : nodes) {
    connections.push_back(Json{{"from", from}, {"to", n["id"]}});
    from = n["id"].get<std::string>();
  }
  return Json{{"nodes", nodes}, {"connections", connections}};
}

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(NodeExpansion, EmptyGraphGivesTheInputBack) {
  for (const Json& graph : {Json(), Json{{"nodes", Json::array()}}}) {
    const ChainResult chain = expand_node_chain(graph, "Obj1", "Obj1", "image", 1920, 1080);
    EXPECT_EQ(chain.text, "");
    EXPECT_EQ(chain.output, "Obj1");
  }
}

TEST(NodeExpansion, ChainNamesPositionsAndFeeds) {
  const ChainResult chain =
      expand_node_chain(chain_of({node("a", "blur"), node("b", "glow")}), "Obj1", "Obj1", "image", 1920, 1080);
  EXPECT_EQ(chain.output, "Obj1Nd1Glow");
  EXPECT_NE(chain.text.find("\t\tObj1Nd0Blur = Blur {\n\t\t\tInputs = {\n\t\t\t\tInput = Input {\n"
                            "\t\t\t\t\tSourceOp = \"Obj1\",\n"),
            std::string::npos);
  EXPECT_NE(chain.text.find("Obj1Nd1Glow = Glow {\n\t\t\tInputs = {\n\t\t\t\tInput = Input {\n"
                            "\t\t\t\t\tSourceOp = \"Obj1Nd0Blur\","),
            std::string::npos);
  EXPECT_NE(chain.text.find("Pos = { 110, 150 }"), std::string::npos);
  EXPECT_NE(chain.text.find("Pos = { 220, 150 }"), std::string::npos);
  testing::expect_lua_chunk("{\n" + chain.text + "}");
}

TEST(NodeExpansion, LeftOutNodesKeepTheirPositionAndAreReported) {
  FusionWarnings warnings;
  const ChainResult shapes = expand_node_chain(
      chain_of({node("t", "trim"), node("c", "combine"), node("o", "outline")}), "S", "S", "shape", 1920, 1080, &warnings);
  EXPECT_NE(shapes.text.find("SNds0Trim = sOutline {"), std::string::npos);
  EXPECT_NE(shapes.text.find("SNds2Outline = sOutline {\n\t\t\tInputs = {\n\t\t\t\tInput = Input {\n"
                             "\t\t\t\t\tSourceOp = \"SNds0Trim\","),
            std::string::npos);
  EXPECT_EQ(warnings, FusionWarnings{"the combine effect has no Fusion form yet and is left out"});
  warnings.clear();
  const ChainResult blurred =
      expand_node_chain(chain_of({node("m", "motionblur"), node("b", "blur")}), "O", "O", "image", 1920, 1080, &warnings);
  EXPECT_EQ(blurred.output, "ONd1Blur");
  EXPECT_EQ(warnings.size(), 1u);
}

TEST(NodeExpansion, BranchesBecomeOneChainWithAWarning) {
  const Json graph = {{"nodes", {node("a", "blur"), node("b", "glow"), node("c", "tint")}},
                      {"connections", {link("source", "a"), link("a", "b"), link("a", "c")}}};
  FusionWarnings warnings;
  const ChainResult chain = expand_node_chain(graph, "O", "O", "image", 1920, 1080, &warnings);
  EXPECT_EQ(chain.output, "ONd2Tint");
  EXPECT_NE(chain.text.find("ONd2Tint = Custom {\n\t\t\tInputs = {\n\t\t\t\tImage1 = Input {\n"
                            "\t\t\t\t\tSourceOp = \"ONd1Glow\","),
            std::string::npos);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "effect node \"a\" feeds 2 effects; Fusion gets them as one chain, one after the other");
}

TEST(MappedNodeTool, KeysSplinesAndPoints) {
  const ChainResult keyed = expand_node_chain(
      chain_of({node("a", "blur", {{"size", 20}}, {{"size", Json::array({key(0, 1), key(10, 2)})}})}), "O", "O",
      "image", 1920, 1080);
  EXPECT_LT(keyed.text.find("ONd0BlurSizeSpline = BezierSpline {"), keyed.text.find("ONd0Blur = Blur {"));
  EXPECT_EQ(count(keyed.text, "SourceOp = \"ONd0BlurSizeSpline\",\n\t\t\t\t\tSource = \"Value\","), 2u);

  // An offset keeps the still value: grain's animated switch is never keyed.
  const ChainResult grain = expand_node_chain(
      chain_of({node("g", "grain", {{"animated", true}}, {{"animated", Json::array({key(0, 1), key(5, 0)})}})}), "O",
      "O", "image", 1920, 1080);
  EXPECT_EQ(grain.text.find("BezierSpline"), std::string::npos);
  EXPECT_NE(grain.text.find("TimeLockSeed = Input { Value = 0, },"), std::string::npos);

  const ChainResult still = expand_node_chain(chain_of({node("z", "zoomblur", {{"x", 0.3}, {"y", 0.6}})}), "O", "O",
                                              "image", 1920, 1080);
  EXPECT_NE(still.text.find("Center = Input { Value = { 0.3, 0.6 }, },"), std::string::npos);

  const ChainResult path = expand_node_chain(
      chain_of({node("z", "zoomblur", {{"y", 0.6}}, {{"x", Json::array({key(0, 0.1), key(20, 0.9)})}})}), "O", "O",
      "image", 1920, 1080);
  EXPECT_NE(path.text.find("ONd0ZoomblurCenterPath = XYPath {"), std::string::npos);
  EXPECT_NE(path.text.find("ONd0ZoomblurCenterPathY = BezierSpline {"), std::string::npos);
  EXPECT_NE(path.text.find("[0] = { 0.6 }"), std::string::npos);
  EXPECT_NE(path.text.find("Center = Input {\n\t\t\t\t\tSourceOp = \"ONd0ZoomblurCenterPath\",\n"
                           "\t\t\t\t\tSource = \"Value\","),
            std::string::npos);
  testing::expect_lua_chunk("{\n" + keyed.text + grain.text + path.text + "}");
}

TEST(MappedNodeTool, ControlSlidersAndMasks) {
  const Json graph = {
      {"nodes",
       {node("k", "control", {{"label", "Amount"}, {"value", 5}}), node("a", "blur"), node("b", "blur"),
        node("t", "dirblur"), node("m", "shapemask", {{"shape", "ellipse"}})}},
      {"connections",
       {link("source", "a"), link("a", "b"), link("b", "t"), Json{{"from", "k"}, {"to", "a"}, {"toParam", "size"}},
        Json{{"from", "k"}, {"to", "b"}, {"toParam", "size"}}, Json{{"from", "k"}, {"to", "t"}, {"toParam", "length"}},
        Json{{"from", "m"}, {"to", "b"}, {"toMask", true}}}}};
  const ChainResult chain = expand_node_chain(graph, "O", "O", "image", 1920, 1080);
  // The first tool declares the slider; the others read it through that tool.
  EXPECT_NE(chain.text.find("XBlurSize = Input {\n\t\t\t\t\tValue = 5,\n\t\t\t\t\tExpression = \"Amount\",\n"),
            std::string::npos);
  EXPECT_NE(chain.text.find("Amount = Input { Value = 5, },"), std::string::npos);
  EXPECT_EQ(count(chain.text, "UserControls = ordered() {"), 1u);
  EXPECT_NE(chain.text.find("LINKS_Name = \"Amount\""), std::string::npos);
  EXPECT_NE(chain.text.find("Expression = \"ONd0Blur.Amount\""), std::string::npos);
  EXPECT_NE(chain.text.find("Expression = \"(ONd0Blur.Amount)*0.000521\""), std::string::npos);
  EXPECT_LT(chain.text.find("OMsk1 = EllipseMask {"), chain.text.find("ONd1Blur = Blur {"));
  EXPECT_NE(chain.text.find("EffectMask = Input {\n\t\t\t\t\tSourceOp = \"OMsk1\",\n\t\t\t\t\tSource = \"Mask\","),
            std::string::npos);
  testing::expect_lua_chunk("{\n" + chain.text + "}");
}

}  // namespace
}  // namespace lt::fusion
