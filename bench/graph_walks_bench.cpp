#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "lt/engine/links/wire_graph.hpp"
#include "lt/engine/params/editor_rules.hpp"
#include "lt/units/selectors/selector.hpp"

namespace {

using lt::Json;

// A node graph that is one long chain of shape nodes: each node is looked up once per visit, so
// the walk must find nodes by id without scanning the list.
void BM_NodeChainOfOneLongChain(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  Json nodes = Json::array();
  Json connections = Json::array();
  for (int i = 0; i < count; ++i) {
    nodes.push_back({{"id", "n" + std::to_string(i)}, {"type", i % 2 ? "outline" : "expand"}});
    if (i > 0) connections.push_back({{"from", "n" + std::to_string(i - 1)}, {"to", "n" + std::to_string(i)}});
  }
  const Json graph = {{"nodes", nodes}, {"connections", connections}};
  const Json types = {{"outline", {{"out", "shape"}}}, {"expand", {{"out", "shape"}}}};
  for (auto _ : state) benchmark::DoNotOptimize(lt::engine::node_chain(graph, types));
  state.SetComplexityN(count);
}
BENCHMARK(BM_NodeChainOfOneLongChain)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

// Reachability along a chain of wires, asked from the far end (no path) and from the start.
void BM_WireReachesAlongAChain(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  std::vector<lt::engine::WireEdge> edges;
  for (int i = 0; i + 1 < count; ++i) edges.emplace_back("c/" + std::to_string(i), "c/" + std::to_string(i + 1));
  const std::string first = "c/0";
  const std::string last = "c/" + std::to_string(count - 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(lt::engine::wire_reaches(edges, first, last));
    benchmark::DoNotOptimize(lt::engine::wire_reaches(edges, last, first));
  }
  state.SetComplexityN(count);
}
BENCHMARK(BM_WireReachesAlongAChain)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// Descendant combinators over a deep parent chain where no path matches: every ancestor path is
// tried unless results per (compound, object) are remembered.
void BM_SelectorDescendantsOverADeepChain(benchmark::State& state) {
  const auto depth = static_cast<std::size_t>(state.range(0));
  std::vector<lt::units::SelectorObject> chain(depth);
  for (std::size_t i = 0; i < depth; ++i) {
    chain[i].id = "g" + std::to_string(i);
    chain[i].type = "group";
    if (i > 0) chain[i].parent = i - 1;
  }
  for (auto _ : state) benchmark::DoNotOptimize(lt::units::parse_selector_or_refuse("x * * * * *", chain));
  state.SetComplexityN(static_cast<benchmark::IterationCount>(depth));
}
BENCHMARK(BM_SelectorDescendantsOverADeepChain)->Arg(60)->Arg(600)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
