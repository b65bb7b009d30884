#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "js_syntax_check.hpp"
#include "lt/ae/plan_entry.hpp"
#include "plan_test_support.hpp"

namespace lt::ae {
namespace {

// Every expression text in a plan: layer "wires" entries and effect "wires" members.
void collect_expressions(const Json& value, std::vector<std::string>& out) {
  if (value.is_object()) {
    for (const auto& [name, member] : value.items()) {
      if (name == "expression" && member.is_string()) out.push_back(member.get<std::string>());
      if (name == "wires" && member.is_object()) {
        for (const auto& [property, expression] : member.items()) {
          if (expression.is_string()) out.push_back(expression.get<std::string>());
        }
      }
      collect_expressions(member, out);
    }
  } else if (value.is_array()) {
    for (const Json& element : value) collect_expressions(element, out);
  }
}

// Every family is installed as one static face with fixed metrics, so text layers are planned
// without reading a font file.
class EveryFamilyInstalled final : public AeFontResolver {
 public:
  [[nodiscard]] std::optional<AeFontFace> resolve_ae_font(std::string_view family,
                                                          std::string_view style) const override {
    std::string name;
    for (const char c : family) {
      if (c != ' ') name.push_back(c);
    }
    return AeFontFace{name + "-" + std::string(style), "fonts/" + name + ".ttf", {}, 0.95, -0.25, false};
  }
};

TEST(GoldenPlans, KelveShowcasePayloads) {
  const Json payloads = test::json(test::read_fixture("kelve_showcase.payloads.json"));
  ASSERT_TRUE(payloads.is_array());
  std::string produced;
  std::vector<std::string> expressions;
  for (std::size_t i = 0; i < payloads.size(); ++i) {
    const Json plan = build_ae_plan(payloads[i], "Showcase " + std::to_string(i + 1), EveryFamilyInstalled{});
    EXPECT_EQ(plan["schema"], "lumatrope-ae-plan/1");
    collect_expressions(plan, expressions);
    produced += ae_plan_text(plan);
  }
  const std::string golden_name = "kelve_showcase.plans.json";
  if (std::getenv("LT_UPDATE_GOLDEN")) std::ofstream(test::fixture_path(golden_name), std::ios::binary) << produced;
  const std::string golden = test::read_fixture(golden_name);
  const auto differs = std::mismatch(produced.begin(), produced.end(), golden.begin(), golden.end());
  EXPECT_TRUE(produced == golden) << "plan changed near \""
                                  << produced.substr(static_cast<std::size_t>(differs.first - produced.begin()), 120)
                                  << "\" (LT_UPDATE_GOLDEN=1 rewrites it)";
  EXPECT_EQ(produced.find("inf"), std::string::npos);
  if (!test::node_available()) GTEST_SKIP() << "node is not installed: the JavaScript syntax check is skipped";
  EXPECT_EQ(test::js_syntax_errors(expressions), "");
}

}  // namespace
}  // namespace lt::ae
