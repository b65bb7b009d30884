#include <gtest/gtest.h>

#include "lt/units/effect_keys/effect_fidelity.hpp"
#include "lt/units/effect_keys/effect_key_names.hpp"
#include "lt/units/effect_keys/effect_schema_rows.hpp"

namespace lt::units {
namespace {

TEST(RefusedEffectKey, AdvisesWhatToWriteInstead) {
  const auto saturate = refused_effect_key("saturate");
  ASSERT_TRUE(saturate);
  EXPECT_EQ(saturate->why,
            "saturate is not supported: saturate is a filter function, not a key: write filter: \"saturate(1.4)\" or "
            "set hueSaturation (\"0deg 140%\")");
  EXPECT_EQ(saturate->valid["supported"].size(), 23u);
  EXPECT_EQ(compact_json_text(saturate->example), R"({"key":"blur","value":"8px"})");
  EXPECT_EQ(refused_effect_key("backdropFilter")->why.substr(16),
            refused_effect_key("backdrop-filter")->why.substr(17));
  for (const char* name : {"Saturate", "url", "opacity"}) EXPECT_FALSE(refused_effect_key(name)) << name;
}

TEST(EffectFidelity, KnownAndUnknownKeys) {
  EXPECT_EQ(effect_fidelity("contrast")["resolve"], "approximate");
  EXPECT_EQ(effect_fidelity("contrast")["afterEffects"], "unsupported");
  EXPECT_EQ(effect_fidelity("filter")["resolve"], "per function");
  for (const char* name : {"Blur", "", "saturate"}) {
    EXPECT_EQ(compact_json_text(effect_fidelity(name)),
              R"({"resolve":"unsupported","afterEffects":"unsupported","note":"not an effect this build knows"})");
  }
  for (const std::string_view key : kEffectKeyNames) {
    EXPECT_NE(effect_fidelity(key)["note"], "not an effect this build knows") << key;
  }
}

TEST(EffectSchemaRows, TwentyThreeRows) {
  const Json rows = effect_schema_rows();
  ASSERT_EQ(rows.size(), 23u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]["name"], kEffectKeyNames[i]);
    EXPECT_EQ(rows[i].size(), 11u);
  }
  for (const std::size_t still : {18u, 19u, 20u, 21u}) {
    EXPECT_FALSE(rows[still]["animatable"]);
    EXPECT_TRUE(rows[still]["range"].is_null());
  }
  EXPECT_EQ(compact_json_text(rows[16]["range"]), "[0,3]");
  EXPECT_EQ(compact_json_text(rows[16]["default"]), "1");
  EXPECT_EQ(compact_json_text(rows[16]["accepts"]), R"(["1.2","\"120%\"","none"])");
  EXPECT_EQ(rows[18]["accepts"].size(), 16u);
  EXPECT_EQ(compact_json_text(rows[6]["accepts"][1]), "0.5");
  EXPECT_EQ(rows[1]["accepts"][0].get<std::string>().size(), 17u);
  EXPECT_EQ(compact_json_text(rows[20]["accepts"][2]), R"({"ref":"clip_7","invert":false})");
  EXPECT_EQ(rows[0]["kelve"]["resolve"], "exact");
}

TEST(EffectSchemaRows, MembersDefaultsAndForms) {
  const Json rows = effect_schema_rows();
  std::size_t still = 0;
  for (const Json& row : rows) {
    EXPECT_EQ(compact_json_text(member_names(row)),
              R"(["name","unit","accepts","default","range","animatable","internal","appliesTo","kelve",)"
              R"("deprecatedNames","status"])");
    EXPECT_EQ(compact_json_text(member_names(row["kelve"])), R"(["resolve","afterEffects","note"])");
    EXPECT_EQ(row["deprecatedNames"], Json::array());
    EXPECT_EQ(row["status"], "stable");
    if (!row["animatable"].get<bool>()) ++still;
    const std::string name = row["name"];
    const std::string expected_default = name == "mixBlendMode" ? R"("normal")"
                                         : name == "brightness" || name == "contrast" ? "1"
                                         : name == "feather"                          ? "0"
                                                                                      : R"("none")";
    EXPECT_EQ(compact_json_text(row["default"]), expected_default) << name;
  }
  EXPECT_EQ(still, 4u);
  EXPECT_EQ(compact_json_text(rows[17]["range"]), "[0,2]");
  EXPECT_EQ(rows[16]["accepts"][1].get<std::string>().size(), 6u);
  EXPECT_EQ(rows[21]["accepts"][0], "inset(10px round 12px)");
  const Json& blend_modes = rows[18]["accepts"];
  EXPECT_EQ(std::count(blend_modes.begin(), blend_modes.end(), Json("none")), 0);
  EXPECT_EQ(compact_json_text(rows[1]["accepts"][1]), R"({"x":"px","y":"px, down","blur":"px","color":"css"})");
  EXPECT_EQ(effect_schema_rows(), rows);
}

}  // namespace
}  // namespace lt::units
