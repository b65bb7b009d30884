#include "lt/engine/params/param_catalogue.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace lt::engine {
namespace {

Json parsed(std::string_view text) { return parse_json(text).value(); }

std::string registry_file_text() {
  std::ifstream in(std::string(LT_SOURCE_ROOT) + "/schema/registry.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

const ParamCatalogue& shipped() {
  static const ParamCatalogue rows = param_catalogue_from_text(registry_file_text()).value();
  return rows;
}

TEST(ParamCatalogue, ShippedResourceHasEveryRowAndMatchesTheBuiltInCopy) {
  const ParamCatalogue& rows = shipped();
  ASSERT_EQ(rows.size(), 301u);
  std::map<ParamKind, int> kinds;
  std::map<ParamDestination, int> destinations;
  int ladder_off = 0;
  for (const ParamSpec& row : rows) {
    ++kinds[row.kind];
    ++destinations[row.destination];
    if (!row.ladder_applicable) {
      ++ladder_off;
      EXPECT_TRUE(row.ladder_reason.has_value()) << row.id << "." << row.param;
    }
  }
  EXPECT_EQ(kinds[ParamKind::Cap], 156);
  EXPECT_EQ(kinds[ParamKind::Recipe], 139);
  EXPECT_EQ(kinds[ParamKind::Native], 6);
  EXPECT_EQ(destinations[ParamDestination::PanelOrBasement], 156);
  EXPECT_EQ(destinations[ParamDestination::Effect], 130);
  EXPECT_EQ(destinations[ParamDestination::Blocked], 15);
  EXPECT_EQ(ladder_off, 34);
  EXPECT_TRUE(strict_equal(parsed(registry_file_text()), parsed(builtin_param_registry_text())));
}

TEST(ParamCatalogue, TellingRowsCarryTheirValues) {
  const ParamSpec* position = find_param_spec(shipped(), "transform.placement", "position");
  ASSERT_NE(position, nullptr);
  EXPECT_EQ(position->section, "Transform");
  EXPECT_EQ(position->label, "Position");
  EXPECT_EQ(position->type, "point");
  EXPECT_EQ(position->unit, "px");
  EXPECT_EQ(compact_json_text(*position->default_value), "[0.5,0.5]");
  EXPECT_TRUE(position->keyframeable && position->always_on && position->factory_promote);
  EXPECT_EQ(position->keywords, std::vector<std::string>{"transform"});

  const ParamSpec* blur = find_param_spec(shipped(), "blur", "size");
  ASSERT_NE(blur, nullptr);
  EXPECT_EQ(blur->kind, ParamKind::Recipe);
  EXPECT_EQ(blur->destination, ParamDestination::Effect);
  EXPECT_EQ(blur->min, 0.0);
  EXPECT_EQ(blur->max, 100.0);
  EXPECT_EQ(compact_json_text(*blur->default_value), "10");

  const ParamSpec* trim = find_param_spec(shipped(), "media.trim", "sourceIn");
  ASSERT_NE(trim, nullptr);
  EXPECT_EQ(trim->label, "Start at frame");
  EXPECT_FALSE(trim->keyframeable);
  EXPECT_FALSE(trim->ladder_applicable);
  EXPECT_EQ(trim->ladder_reason, "clip trim field; visible on Controls but has no promotable property path");
  EXPECT_EQ(find_param_spec(shipped(), "blur", "nope"), nullptr);
}

TEST(ParamCatalogue, MalformedRowsAreSkippedAndMembersTakeDefaults) {
  const ParamCatalogue rows = read_param_catalogue(parsed(R"({"params": [
    {"id": "a", "param": "p", "kind": "Cap", "destination": "EFFECT"},
    {"id": "a", "param": "p", "kind": "cap", "destination": "effect"},
    {"id": "a", "kind": "cap", "destination": "EFFECT"},
    {"id": "a", "param": "x", "kind": "recipe", "destination": "EFFECT", "keyframeable": "no",
     "default": null, "options": ["a", 3, "b"], "min": "1"},
    {"id": "a", "param": "y", "kind": "native", "destination": "BLOCKED", "keyframeable": false,
     "default": 0, "options": "a", "ladderApplicable": false, "appliesTo": ["text", 1]},
    7]})"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].keyframeable);
  EXPECT_FALSE(rows[0].default_value.has_value());
  EXPECT_EQ(rows[0].options, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(rows[0].min.has_value());
  EXPECT_FALSE(rows[1].keyframeable);
  EXPECT_EQ(compact_json_text(*rows[1].default_value), "0");
  EXPECT_FALSE(rows[1].options.has_value());
  EXPECT_FALSE(rows[1].ladder_applicable);
  EXPECT_EQ(rows[1].applies_to, std::vector<std::string>{"text"});
  EXPECT_TRUE(catalogue_is_empty(read_param_catalogue(parsed(R"({"params": {}})"))));
  EXPECT_FALSE(param_catalogue_from_text("{").has_value());
}

TEST(ParamCatalogue, TextObjectsAreOfferedTransformTextCapsAndTheirRecipes) {
  int transform = 0;
  for (const ParamSpec* row : params_for_object_kind(shipped(), "text")) {
    EXPECT_NE(row->container, "source.shape");
    EXPECT_TRUE(row->applies_to.empty() || row->applies_to == std::vector<std::string>{"text"}) << row->id;
    if (row->container == "transform") ++transform;
  }
  EXPECT_EQ(transform, 7);
  const auto offered = params_for_object_kind(shipped(), "text");
  const auto has = [&](std::string_view id) {
    return std::any_of(offered.begin(), offered.end(), [&](const ParamSpec* r) { return r->id == id; });
  };
  EXPECT_TRUE(has("text.fill"));
  EXPECT_TRUE(has("textfollower"));
  EXPECT_TRUE(has("blur"));
  EXPECT_FALSE(has("trim"));
}

TEST(ParamCatalogue, NotesAndLinkKinds) {
  const auto row = [](std::string_view id, std::string_view param) {
    const ParamSpec* spec = find_param_spec(shipped(), id, param);
    if (spec == nullptr) ADD_FAILURE() << id << "." << param;
    return spec ? *spec : ParamSpec{};
  };
  ParamSpec stroke_level;
  stroke_level.id = "shape.stroke";
  stroke_level.param = "gradientLevel";
  EXPECT_FALSE(param_status_note(stroke_level).has_value());
  EXPECT_EQ(param_status_note(row("text.outline", "gradientLevel")),
            "Resolve-only gradient level; the native preview cannot display this choice");
  EXPECT_FALSE(param_card_note(row("parent", "of")).has_value());
  EXPECT_EQ(param_card_note(row("parent", "children")), "Computed relationship; edit its source assignment");
  EXPECT_EQ(param_card_note(row("transform.compositing", "combine")), "No active compositing reader for Combine");

  struct Case {
    const char* id;
    const char* param;
    std::optional<ParamLinkKind> kind;
    LinkRefusal refusal;
  };
  const Case cases[] = {
      {"transform.placement", "position", ParamLinkKind::Point, {}},
      {"text.fill", "color", ParamLinkKind::Colour, {}},
      {"text.font", "wordSpacing", ParamLinkKind::Number, {}},
      {"blur", "size", ParamLinkKind::Number, {}},
      {"text.fill", "gradientAngle", std::nullopt, LinkRefusal::Readonly},
      {"text.content", "content", std::nullopt, LinkRefusal::Type},
      {"text.relative", "position", std::nullopt, LinkRefusal::Type},
      {"fill", "color", std::nullopt, LinkRefusal::Type},
  };
  for (const Case& c : cases) {
    const auto got = param_link_kind(row(c.id, c.param));
    if (c.kind) {
      EXPECT_EQ(got, *c.kind) << c.id << "." << c.param;
    } else {
      EXPECT_EQ(got.error(), c.refusal) << c.id << "." << c.param;
    }
  }
}

}  // namespace
}  // namespace lt::engine
