#include "lt/engine/links/wired_values.hpp"

#include <gtest/gtest.h>

#include <map>

namespace lt::engine {
namespace {

WireBase bases(std::map<std::string, double> values) {
  return [values = std::move(values)](std::string_view axis) -> std::optional<double> {
    const auto it = values.find(std::string(axis));
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

TEST(WiredValues, DriverTimesFactorPlusOffsetAlongChains) {
  const std::vector<ParamLinkRecord> one = {{"tr.t.opacity", "tr.t.rotation", 360, 0}};
  EXPECT_EQ(wired_value(one, "tr.t.rotation", bases({{"tr.t.opacity", 0.5}}), {}), std::vector<double>{180.0});
  const std::vector<ParamLinkRecord> chain = {{"fx.e.a", "fx.e.b", 2, 1}, {"fx.e.b", "fx.e.c", 3, 0}};
  EXPECT_EQ(wired_value(chain, "fx.e.c", bases({{"fx.e.a", 1}}), {}), std::vector<double>{9.0});
  EXPECT_EQ(wired_value(chain, "fx.e.c", bases({}), {}), std::nullopt);
  EXPECT_EQ(wired_value(chain, "fx.e.a", bases({{"fx.e.a", 1}}), {}), std::nullopt);
  const WireSkip skip_c = [](std::string_view to) { return to == "fx.e.c"; };
  EXPECT_EQ(wired_value(chain, "fx.e.c", bases({{"fx.e.a", 1}}), skip_c), std::nullopt);
}

TEST(WiredValues, LoopsAndOverridesTakeNoPart) {
  const std::vector<ParamLinkRecord> loop = {{"fx.e.a", "fx.e.b", 1, 0}, {"fx.e.b", "fx.e.a", 1, 0}};
  EXPECT_EQ(cyclic_link_flags(loop), (std::vector<bool>{false, true}));
  const auto base = bases({{"fx.e.a", 4}, {"fx.e.b", 7}});
  EXPECT_EQ(wired_value(loop, "fx.e.b", base, {}), std::vector<double>{4.0});
  EXPECT_EQ(wired_value(loop, "fx.e.a", base, {}), std::nullopt);

  const std::vector<ParamLinkRecord> scale = {{"fx.e.a", "tr.t.scale", 2, 0},
                                              {"fx.e.b", "tr.t.scaleX", 3, 0},
                                              {"fx.e.a", "fx.e.z", 1, 0},
                                              {"fx.e.b", "fx.e.z", 1, 0}};
  EXPECT_EQ(overridden_link_flags(scale), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(wired_value(scale, "tr.t.scale", base, {}), (std::vector<double>{21.0, 8.0}));
}

TEST(WiredValues, UndrivenAxesTakeTheirBase) {
  const std::vector<ParamLinkRecord> links = {{"fx.e.a", "tr.t.positionX", 1, 10}};
  const auto base = bases({{"fx.e.a", 1}, {"tr.t.position#1", 5}});
  EXPECT_EQ(wired_value(links, "tr.t.position", base, {}), (std::vector<double>{11.0, 5.0}));
  EXPECT_EQ(wired_value(links, "tr.t.position", bases({{"fx.e.a", 1}}), {}), std::nullopt);
  EXPECT_EQ(wired_axis_value(links, "tr.t.position#1", base, {}), 5.0);
}

TEST(WiredValues, EvaluationDepthIsBounded) {
  // Records that loop on themselves cannot come from live links, but the evaluator still ends.
  const std::vector<WiredAxisRecord> records = {{"a", "b", 1, 0}, {"b", "a", 1, 0}};
  EXPECT_EQ(eval_wired_axis(
                records, "a", [](std::string_view) { return 1.0; }, 0),
            std::nullopt);
}

}  // namespace
}  // namespace lt::engine
