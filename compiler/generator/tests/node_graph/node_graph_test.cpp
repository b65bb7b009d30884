#include "lt/fusion/node_graph.hpp"

#include <gtest/gtest.h>

#include "lt/fusion/node_wire_targets.hpp"

namespace lt::fusion {
namespace {

using Ids = std::vector<std::string>;

Json node(const char* id, const char* type) { return Json{{"id", id}, {"type", type}}; }
Json link(const char* from, const char* to) { return Json{{"from", from}, {"to", to}}; }

TEST(NodeGraph, ReadsNodesAndConnections) {
  const Json value = {{"nodes", {node("a", "blur"), node("b", "glow"), node("a", "glow"), 3, Json{{"id", 1}}}},
                      {"connections",
                       {link("source", "a"), Json{{"from", 1}, {"to", "a"}}, Json{{"from", "x"}},
                        Json{{"from", "c"}, {"to", "a"}, {"toParam", "size"}, {"toMask", true}},
                        Json{{"from", "m"}, {"to", "a"}, {"toMask", true}}, Json{{"from", "q"}, {"to", "b"}, {"toMask", false}},
                        link("s1", "b"), link("s2", "b")}}};
  const NodeGraph graph = read_node_graph(value);
  EXPECT_EQ(graph.order, (Ids{"a", "b"}));
  EXPECT_EQ(graph.nodes.at("a")["type"], "glow");
  EXPECT_EQ(graph.image_inputs.at("a"), "source");
  EXPECT_EQ(graph.image_inputs.at("b"), "s2");
  EXPECT_EQ(graph.param_inputs.at("a").at("size"), "c");
  EXPECT_EQ(graph.mask_inputs.at("a"), "m");
  EXPECT_EQ(graph.mask_inputs.count("b"), 0u);
  EXPECT_TRUE(read_node_graph(Json{{"nodes", Json::array()}}).order.empty());
}

TEST(NodeGraph, ChainOrder) {
  struct Case {
    const char* what;
    Json graph;
    const char* kind;
    Ids expected;
  };
  const Case cases[] = {
      {"straight", {{"nodes", {node("A", "blur"), node("B", "glow"), node("C", "tint")}},
                    {"connections", {link("source", "A"), link("A", "B"), link("B", "C")}}}, "image", {"A", "B", "C"}},
      {"consumers in graph order", {{"nodes", {node("C", "tint"), node("A", "blur"), node("B", "glow")}},
                                    {"connections", {link("source", "A"), link("A", "B"), link("A", "C")}}}, "image",
       {"A", "C", "B"}},
      {"unconnected roots", {{"nodes", {node("A", "blur"), node("B", "glow")}}}, "image", {"A", "B"}},
      {"fed by a missing id", {{"nodes", {node("A", "blur")}}, {"connections", {link("ghost", "A")}}}, "image", {"A"}},
      {"fed by an unknown kind", {{"nodes", {node("T", "nope"), node("X", "blur")}},
                                  {"connections", {link("source", "T"), link("T", "X")}}}, "image", {"X"}},
      {"fed by a shape node", {{"nodes", {node("S", "outline"), node("X", "blur")}}, {"connections", {link("S", "X")}}},
       "image", {"X"}},
      {"a cycle is never reached", {{"nodes", {node("A", "blur"), node("B", "glow")}},
                                    {"connections", {link("A", "B"), link("B", "A")}}}, "image", {}},
      {"source means the object even beside a node named source",
       {{"nodes", {node("source", "glow"), node("A", "blur")}}, {"connections", {link("source", "A")}}}, "image",
       {"source", "A"}},
      {"shape chain", {{"nodes", {node("S", "trim"), node("X", "blur"), node("T", "outline")}},
                       {"connections", {link("S", "X"), link("S", "T")}}}, "shape", {"S", "T"}},
      {"controls and masks stand outside the chain",
       {{"nodes", {node("k", "control"), node("m", "shapemask"), node("A", "blur")}},
        {"connections", {Json{{"from", "k"}, {"to", "A"}, {"toParam", "size"}}, Json{{"from", "m"}, {"to", "A"}, {"toMask", true}}}}},
       "image", {"A"}},
  };
  for (const Case& c : cases) EXPECT_EQ(order_node_chain(read_node_graph(c.graph), c.kind), c.expected) << c.what;
}

TEST(NodeWireTargets, TableOfOneGraph) {
  for (const Json& empty : {Json(), Json::object(), Json{{"nodes", Json::array()}}})
    EXPECT_EQ(build_node_wire_targets(empty, "P"), Json::object());
  const Json blur = {{"nodes", {node("b1", "blur")}}, {"connections", {link("source", "b1")}}};
  EXPECT_EQ(compact_json_text(build_node_wire_targets(blur, "P")),
            R"({"b1":{"tool":"PNd0Blur","params":{"size":{"input":["XBlurSize","YBlurSize"],"gain":1.0,"offset":0.0},)"
            R"("sizeY":{"input":["YBlurSize"],"gain":1.0,"offset":0.0},"blend":{"input":["Blend"],"gain":1.0,"offset":0.0}}}})");

  const Json chain = {{"nodes", {node("a", "blur"), node("b", "glow"), node("x", "nope"), node("s", "shadow"),
                                 node("p", "pixelate"), node("h", "sharpen"), node("d", "displace"), node("c", "chromatic"),
                                 node("f", "fill")}},
                      {"connections", {link("source", "a"), link("a", "b"), link("b", "s"), link("s", "p"), link("p", "h"),
                                       link("h", "d"), link("d", "c"), link("c", "f")}}};
  const Json table = build_node_wire_targets(chain, "P");
  EXPECT_EQ(table["b"]["tool"], "PNd1Glow");
  EXPECT_FALSE(table.contains("x"));
  EXPECT_EQ(table["s"]["params"]["x"], (Json{{"input", {"ShadowOffset.X"}}, {"gain", 1.0}, {"offset", 0.5}}));
  EXPECT_EQ(table["s"]["params"]["lightY"], (Json{{"input", {"LightPosition.Y"}}, {"gain", 1.0}, {"offset", 0.0}}));
  EXPECT_EQ(compact_json_text(table["p"]["params"]["size"]),
            R"({"input":["Width"],"gain":1.0,"offset":0.0,"tool":"PNd3PixelateDown","read":"1920 / {I}"})");
  EXPECT_EQ(table["h"]["params"]["radius"]["tool"], "PNd4SharpenBlur");
  EXPECT_FALSE(table["h"]["params"]["amount"].contains("tool"));
  EXPECT_DOUBLE_EQ(table["d"]["params"]["amount"]["gain"].get<double>(), 4.56 / 1920);
  EXPECT_EQ(member_names(table["c"]["params"]), Json::array({"falloff"}));
  EXPECT_EQ(table["f"]["params"], Json::object());

  const Json exr = {{"nodes", {Json{{"id", "d"}, {"type", "displace"}, {"params", {{"map", {{"exr", "m.exr"}}}}}}}}};
  EXPECT_DOUBLE_EQ(build_node_wire_targets(exr, "")["d"]["params"]["amount"]["gain"].get<double>(), 2.0 / 1920);
}

}  // namespace
}  // namespace lt::fusion
