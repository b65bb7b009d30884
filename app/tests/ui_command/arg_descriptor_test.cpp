// Argument descriptors of fixed and helper commands, and the shared bin and comp-list readers.
#include "lt/app/ui_command/arg_descriptor.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "lt/app/ui_command/command_list.hpp"
#include "lt/app/ui_command/helper_catalogue.hpp"

namespace lt::app {
namespace {

TEST(ArgDescriptors, TableSizeRangesAndNames) {
  std::size_t total = 0;
  std::size_t commands = 0;
  std::vector<std::string> ranged;
  for (std::size_t i = 0; i < kCommandKindCount; ++i) {
    const auto kind = static_cast<CommandKind>(i);
    if (kind == CommandKind::helper) continue;
    const CommandIdentity command = command_identity(FixedCommandId{kind, false});
    const auto args = command_arg_descriptors(command);
    total += args.size();
    commands += args.empty() ? 0 : 1;
    std::set<std::string_view> names;
    for (const ArgDescriptor& arg : args) {
      EXPECT_TRUE(names.insert(arg.name).second) << command_name(command) << " repeats " << arg.name;
      if (arg.range) {
        ranged.push_back(command_name(command) + " " + std::string(arg.name));
        EXPECT_TRUE(std::isfinite(arg.range->min) && std::isfinite(arg.range->max));
      }
      if (!arg.choices.empty()) {
        EXPECT_EQ(arg.type, ArgType::text) << command_name(command) << " " << arg.name;
      }
    }
  }
  EXPECT_EQ(total, 449U);
  EXPECT_EQ(commands, 202U);
  EXPECT_EQ(ranged, (std::vector<std::string>{"key.handle x", "key.handle y", "resolve.target track"}));

  const auto edit_undo = command_identity(*find_command_kind("edit.undo"));
  EXPECT_TRUE(command_arg_descriptors(edit_undo).empty());

  const auto slot_new = command_arg_descriptors(command_identity(*find_command_kind("slot.new")));
  ASSERT_EQ(slot_new.size(), 10U);
  EXPECT_EQ(slot_new[3].name, "alpha");
  EXPECT_EQ(slot_new[3].choices, (std::vector<std::string_view>{"required", "allowed", "opaque"}));
  EXPECT_EQ(slot_new[3].default_text, "allowed");
  EXPECT_EQ(arg_type_name(slot_new[1].type), "int");
}

TEST(HelperCatalogue, EntriesFlagsAndExactLookup) {
  const auto catalogue = helper_catalogue();
  std::set<std::string_view> editors;
  for (const HelperCommand& entry : catalogue) {
    EXPECT_FALSE(find_command_kind(entry.id)) << entry.id << " is also a fixed id";
    EXPECT_EQ(find_helper_command(entry.id), &entry);
    EXPECT_FALSE(entry.help.empty()) << entry.id;
    if (entry.edits_scene) editors.insert(entry.id);
  }
  EXPECT_EQ(catalogue.front().id, "scene.get");
  EXPECT_EQ(catalogue.back().id, "api.info");
  const std::set<std::string_view> expected{
      "scene.apply",       "layout.align", "layout.distribute", "layout.stack",  "layout.grid",    "layout.fit",
      "text.fit",          "text.balance", "motion.move_key",   "motion.insert", "motion.curve",   "clip.link",
      "clip.unlink",       "link.bake",    "paint.swap",        "motion.apply",  "key.move",       "key.nudge",
      "key.scale",         "key.ease",     "key.hold",          "key.simplify",  "key.group",      "key.ungroup",
      "key.group_move",    "anim.shift",   "anim.stretch",      "anim.clear",    "transition.add", "transition.set",
      "transition.remove", "key.delete",   "key.paste"};
  EXPECT_EQ(editors, expected);
  for (const std::string_view near : {"Key.select", "key.select ", "anim.set", ""}) {
    EXPECT_EQ(find_helper_command(near), nullptr) << near;
  }
}

TEST(HelperCatalogue, RequiredArgumentsAndTheKeySelectorGroup) {
  const auto required = [](std::string_view id) {
    std::vector<std::string_view> names;
    for (const ArgDescriptor& arg : find_helper_command(id)->args) {
      if (arg.required) names.push_back(arg.name);
    }
    return names;
  };
  EXPECT_EQ(required("measure.distance"), (std::vector<std::string_view>{"a", "b"}));
  EXPECT_EQ(required("key.group_move"), (std::vector<std::string_view>{"frames"}));
  EXPECT_EQ(required("transition.add"), (std::vector<std::string_view>{"type"}));
  EXPECT_TRUE(required("key.select").empty());
  EXPECT_TRUE(find_helper_command("scene.get")->args.empty());
  const auto layout_align = find_helper_command("layout.align")->args;
  EXPECT_EQ(layout_align[0].choices,
            (std::vector<std::string_view>{"left", "right", "top", "bottom", "centerX", "centerY", "center"}));
  // Every keyframe helper takes the shared selector, and every time member the named run converts is
  // an argument the helper advertises.
  for (const std::string_view id : {"key.select", "key.move", "key.delete", "key.copy", "key.group_move"}) {
    std::set<std::string_view> names;
    for (const ArgDescriptor& arg : find_helper_command(id)->args) names.insert(arg.name);
    for (const std::string_view member : time_arg_members(id)) {
      EXPECT_TRUE(names.count(member)) << id << " " << member;
    }
    EXPECT_TRUE(names.count("all")) << id;
  }
}

TEST(ArgumentReaders, BinReference) {
  const Json null_value = nullptr;
  EXPECT_EQ(read_bin_reference_arg(nullptr).value(), std::nullopt);
  EXPECT_EQ(read_bin_reference_arg(&null_value).value(), std::nullopt);
  const Json spaced = " bin_2 ";
  EXPECT_EQ(read_bin_reference_arg(&spaced).value(), " bin_2 ");
  for (const Json& bad : {Json("   "), Json(""), Json(3), Json::array({"bin_1"}), Json(false)}) {
    const auto read = read_bin_reference_arg(&bad);
    ASSERT_FALSE(read) << bad.dump();
    EXPECT_EQ(read.error(), "bin/parent must be a stable bin ID or null/root (omitted)");
  }
}

TEST(ArgumentReaders, CompIds) {
  const Json one = Json::array({"comp_1"});
  const auto read = read_comp_ids_arg(&one);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, (std::vector<Json>{"comp_1"}));
  const Json two = Json::array({"comp_2", 7});
  EXPECT_EQ(read_comp_ids_arg(&two)->size(), 2U);
  for (const Json& bad : {Json::array(), Json("comp_1"), Json(nullptr), Json::object()}) {
    const auto refused = read_comp_ids_arg(&bad);
    ASSERT_FALSE(refused) << bad.dump();
    EXPECT_EQ(refused.error(), "comps must be a nonempty array of composition IDs");
  }
  EXPECT_FALSE(read_comp_ids_arg(nullptr));
}

}  // namespace
}  // namespace lt::app
