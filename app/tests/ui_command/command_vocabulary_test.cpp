// The command kinds: ids and their lookup, family sizes, help texts, needs and the scene-edit flag.
#include "lt/app/ui_command/command_vocabulary.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "lt/app/ui_command/helper_catalogue.hpp"

namespace lt::app {
namespace {

CommandIdentity fixed(std::string_view id) {
  const auto found = find_command_kind(id);
  EXPECT_TRUE(found) << id;
  return found ? command_identity(*found) : CommandIdentity{};
}

std::vector<std::string> need_names(const CommandIdentity& command) {
  std::vector<std::string> names;
  for (const CommandNeed need : command_needs(command)) {
    names.emplace_back(kCommandNeedNames[static_cast<std::size_t>(need)]);
  }
  return names;
}

std::string family(std::string_view id) { return std::string(id.substr(0, id.find('.'))); }

TEST(CommandKinds, EveryFixedIdFindsItsOwnKindExactly) {
  std::set<std::string_view> seen;
  for (std::size_t i = 0; i < kCommandKindCount; ++i) {
    const auto kind = static_cast<CommandKind>(i);
    const std::string_view id = command_kind_record(kind).id;
    if (kind == CommandKind::helper) {
      EXPECT_TRUE(id.empty());
      continue;
    }
    EXPECT_TRUE(seen.insert(id).second) << "repeated id " << id;
    EXPECT_EQ(find_command_kind(id), (FixedCommandId{kind, false})) << id;
    EXPECT_FALSE(command_kind_record(kind).help.empty()) << id;
    // Help texts are single-spaced; runs of spaces are text lost to a wrapped line.
    EXPECT_EQ(command_kind_record(kind).help.find("  "), std::string_view::npos) << id;
  }
  EXPECT_EQ(find_command_kind("proxy.rebuild"), (FixedCommandId{CommandKind::proxy_build, true}));
  for (const std::string_view near : {"Anim.set", "anim.set ", " anim.set", "anim", "", "key.select"}) {
    EXPECT_FALSE(find_command_kind(near)) << near;
  }
}

TEST(CommandKinds, FamiliesHaveTheirGivenSizes) {
  std::map<std::string, int> counts;
  for (std::size_t i = 0; i < kCommandKindCount; ++i) {
    const std::string_view id = command_kind_record(static_cast<CommandKind>(i)).id;
    if (!id.empty()) ++counts[family(id)];
  }
  const std::map<std::string, int> expected{
      {"point", 7},    {"path", 16},    {"slot", 6},   {"layer", 7},     {"resolve", 13},   {"aftereffects", 3},
      {"effect", 6},   {"prompt", 2},   {"ai", 6},     {"stagger", 8},   {"mask", 2},       {"object", 5},
      {"template", 1}, {"parent", 2},   {"view", 16},  {"transport", 1}, {"edit", 13},      {"project", 2},
      {"app", 2},      {"clip", 7},     {"track", 7},  {"comp", 20},     {"props", 1},      {"library", 6},
      {"preset", 1},   {"lane", 3},     {"param", 9},  {"basement", 6},  {"text", 4},       {"key", 6},
      {"pool", 2},     {"transfer", 5}, {"export", 7}, {"deliver", 10},  {"workspace", 11}, {"appearance", 3},
      {"agent", 1},    {"guide", 7},    {"align", 2},  {"sound", 1},     {"popup", 1},      {"bin", 5},
      {"help", 2},     {"launcher", 7}, {"face", 2},   {"link", 7},      {"system", 1},     {"select", 4},
      {"property", 2}, {"media", 1},    {"proxy", 3},  {"anim", 2},      {"tool", 7}};
  EXPECT_EQ(counts, expected);
}

TEST(CommandKinds, ProxyAndHelperNamesAndHelp) {
  CommandIdentity proxy = fixed("proxy.build");
  EXPECT_EQ(command_name(proxy), "proxy.build");
  EXPECT_EQ(command_help(proxy),
            "build the selected or named video's smaller indexed preview proxy; an existing valid "
            "proxy is reused");
  proxy.rebuild = true;
  EXPECT_EQ(command_name(proxy), "proxy.rebuild");
  EXPECT_EQ(command_help(proxy), "rebuild the selected or named video's preview proxy from its original media");
  EXPECT_EQ(command_arg_descriptors(proxy).size(), 1U);

  const CommandIdentity unknown = helper_identity("key.wobble");
  EXPECT_EQ(command_name(unknown), "key.wobble");
  EXPECT_EQ(command_help(unknown), "");
  EXPECT_TRUE(command_arg_descriptors(unknown).empty());
  EXPECT_FALSE(command_edits_scene(unknown));

  const CommandIdentity known = helper_identity("key.scale");
  EXPECT_EQ(command_help(known), find_helper_command("key.scale")->help);
  EXPECT_TRUE(command_edits_scene(known));
  ASSERT_FALSE(command_arg_descriptors(known).empty());
  EXPECT_EQ(command_arg_descriptors(known)[0].name, "factor");
}

TEST(CommandKinds, NeedsByCommand) {
  struct Case {
    CommandIdentity command;
    std::vector<std::string> needs;
  };
  CommandIdentity expand_named = fixed("layer.expand");
  expand_named.layer_given = true;
  const std::vector<Case> cases{
      {fixed("point.corner"), {"selection", "path", "points"}},
      {fixed("path.break"), {"selection", "path", "points"}},
      {fixed("path.part.list"), {"selection", "path"}},
      {fixed("point.handle.set"), {"selection", "path"}},
      {fixed("layer.expand"), {"selection"}},
      {expand_named, {}},
      {fixed("layer.solo"), {"project"}},
      {fixed("comp.paste"), {"project"}},
      {fixed("bin.list"), {}},
      {fixed("resolve.target"), {"resolve"}},
      {fixed("resolve.method"), {}},
      {fixed("text.edit"), {"selection", "text"}},
      {fixed("stagger.list"), {"selection", "text", "stagger"}},
      {fixed("key.box"), {"selection", "keyframe"}},
      {fixed("anim.get"), {"selection"}},
      {fixed("property.get"), {}},
      {fixed("edit.undo"), {}},
      {helper_identity("key.next"), {"selection"}},
      {helper_identity("key.unheard_of"), {"selection"}},
      {helper_identity("layout.fit"), {"selection"}},
      {helper_identity("layout.safe"), {}},
      {helper_identity("scene.get"), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(need_names(c.command), c.needs) << command_name(c.command);
}

TEST(CommandKinds, SceneEditFlag) {
  int fixed_editors = 0;
  for (std::size_t i = 0; i < kCommandKindCount; ++i) {
    const auto kind = static_cast<CommandKind>(i);
    if (kind == CommandKind::helper) continue;
    const CommandIdentity command = command_identity(FixedCommandId{kind, false});
    const std::string id = command_name(command);
    if (command_edits_scene(command)) ++fixed_editors;
    // Whole families that only look, navigate or arrange the workspace never edit the scene.
    for (const std::string_view prefix :
         {"view.", "tool.", "appearance.", "agent.", "select.", "comp.", "launcher.", "resolve.", "deliver.",
          "transfer.", "workspace.", "basement.", "export.", "proxy.", "ai.", "library."}) {
      if (id.starts_with(prefix) && id != "library.place" && id != "tool.default") {
        EXPECT_FALSE(command_edits_scene(command)) << id;
      }
    }
  }
  EXPECT_EQ(fixed_editors, 139);

  struct Case {
    std::string_view id;
    std::string_view action;
    bool edits;
  };
  const Case cases[] = {
      {"project.browser", "copy", false},
      {"project.browser", "paste", true},
      {"project.browser", "move", true},
      {"project.browser", "", false},
      {"project.recovery", "list", false},
      {"project.recovery", "recover", true},
      {"comp.format", "", false},
      {"comp.duration", "", false},
      {"library.place", "", true},
      {"tool.default", "", true},
      {"key.list", "", false},
      {"edit.save", "", false},
      {"property.set", "", true},
      {"app.quit", "", false},
  };
  for (const Case& c : cases) {
    CommandIdentity command = fixed(c.id);
    command.action = std::string(c.action);
    EXPECT_EQ(command_edits_scene(command), c.edits) << c.id << " " << c.action;
  }
}

TEST(CommandKinds, IdentityFromGivenArguments) {
  const auto identity = [](std::string_view id, std::string_view args) {
    return command_identity_of(id, Json::parse(args));
  };
  EXPECT_FALSE(identity("no.such", "{}"));
  EXPECT_FALSE(identity("Key.select", "{}"));
  EXPECT_EQ(identity("key.select", "{}")->kind, CommandKind::helper);
  EXPECT_EQ(command_name(*identity("key.select", "{}")), "key.select");
  EXPECT_TRUE(identity("proxy.rebuild", "{}")->rebuild);

  EXPECT_EQ(need_names(*identity("layer.expand", R"({"on": true})")), (std::vector<std::string>{"selection"}));
  EXPECT_EQ(need_names(*identity("layer.expand", R"({"layer": null, "on": true})")),
            (std::vector<std::string>{"selection"}));
  EXPECT_TRUE(need_names(*identity("layer.expand", R"({"layer": "clip_3", "on": true})")).empty());

  EXPECT_TRUE(command_edits_scene(*identity("project.browser", R"({"settings": {"action": "paste"}})")));
  EXPECT_FALSE(command_edits_scene(*identity("project.browser", R"({"settings": {"action": "copy"}})")));
  EXPECT_FALSE(command_edits_scene(*identity("project.browser", R"({"action": "paste"})")));
  EXPECT_FALSE(command_edits_scene(*identity("project.browser", R"({"settings": "paste"})")));
  EXPECT_TRUE(command_edits_scene(*identity("project.recovery", R"({"action": "recover"})")));
  EXPECT_FALSE(command_edits_scene(*identity("project.recovery", R"({"action": ["recover"]})")));
  EXPECT_FALSE(command_edits_scene(*identity("project.recovery", "[]")));
}

}  // namespace
}  // namespace lt::app
