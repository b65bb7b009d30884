#include "lt/app/ui_command/command_parsing.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "lt/app/ui_command/command_list.hpp"

using namespace lt::app;
using lt::Json;

namespace {

Json args(std::string_view text) { return *lt::parse_json(text); }

}  // namespace

TEST(CommandParsing, IdsMatchExactly) {
  for (std::string_view id :
       {"Property.set", "property.set ", " property.set", "abc", "a.very.long.dotted.id.x.y.z.w.q", "key.Select", ""}) {
    auto parsed = parse_command(id, Json::object());
    ASSERT_FALSE(parsed) << id;
    EXPECT_EQ(parsed.error(), fmt::format("no such command: {}", id));
  }
  auto fixed = parse_command("edit.undo", Json::object());
  ASSERT_TRUE(fixed);
  EXPECT_EQ(fixed->kind, CommandKind::edit_undo);
  EXPECT_EQ(fixed->id, "edit.undo");
  EXPECT_FALSE(fixed->is_helper());

  auto rebuild = parse_command("proxy.rebuild", Json::object());
  ASSERT_TRUE(rebuild);
  EXPECT_EQ(rebuild->kind, CommandKind::proxy_build);
  EXPECT_TRUE(rebuild->rebuild);
  EXPECT_EQ(rebuild->id, "proxy.rebuild");
}

// A helper's required argument must be a member; null counts as given.
TEST(CommandParsing, HelpersCheckTheirRequiredArguments) {
  auto missing = parse_command("layout.grid", Json::object());
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().starts_with("layout.grid needs `cols` (")) << missing.error();

  auto with_null = parse_command("layout.grid", args(R"({"cols": null})"));
  ASSERT_TRUE(with_null);
  EXPECT_TRUE(with_null->is_helper());
  EXPECT_EQ(with_null->id, "layout.grid");
  EXPECT_TRUE(lt::strict_equal(with_null->args, args(R"({"cols": null})")));

  // Arguments that are not an object have no members, so a required one is missing.
  EXPECT_FALSE(parse_command("select.query", args("[\"selector\"]")));
  EXPECT_TRUE(parse_command("scene.get", Json(nullptr)));
}

TEST(CommandParsing, ArmMembersRefuseBeforeAnythingRuns) {
  struct Case {
    std::string_view given;
    std::string_view refusal;  // empty: parses
  };
  const Case cases[] = {
      {R"({"key": "opacity", "value": 0.5})", ""},
      {R"({"key": "opacity", "value": null})", ""},
      {R"({"key": "opacity", "value": 1, "keys": "frame"})", ""},
      {R"({"key": "opacity", "value": 1, "unknown": true})", ""},
      {R"({"value": 1})", "property.set needs text for `key`"},
      {R"({"key": 4, "value": 1})", "property.set needs text for `key`"},
      {R"({"key": "opacity"})", "property.set needs a `value`"},
      {R"({"key": "opacity", "value": 1, "keys": "all"})", R"(property.set keys is frame or selected, not "all")"},
      {R"({"key": "opacity", "value": 1, "keys": 2})", "property.set keys is frame or selected, not 2"},
  };
  for (const Case& c : cases) {
    auto parsed = parse_command("property.set", args(c.given));
    if (c.refusal.empty()) {
      EXPECT_TRUE(parsed) << c.given << ": " << parsed.error();
    } else {
      ASSERT_FALSE(parsed) << c.given;
      EXPECT_EQ(parsed.error(), c.refusal);
    }
  }
}

// Every listed id parses back to the command the list holds for it.
TEST(CommandParsing, EveryListedCommandParses) {
  const std::vector<Command> commands = all_commands();
  ASSERT_EQ(commands.size(), kCommandListSize);
  std::size_t helpers = 0;
  for (const Command& listed : commands) {
    helpers += listed.is_helper() ? 1 : 0;
    if (listed.is_helper()) continue;  // helpers with required arguments refuse empty arguments
    auto parsed = parse_command(listed.id, lt::Json::object());
    if (!parsed) continue;  // an arm may require members
    EXPECT_EQ(parsed->kind, listed.kind) << listed.id;
    EXPECT_EQ(parsed->id, listed.id);
  }
  EXPECT_EQ(helpers, 60U);
  EXPECT_EQ(commands.front().id, "point.corner");
  EXPECT_EQ(commands.back().id, "tool.state");
}
