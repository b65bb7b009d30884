// The command schema and listing: one entry per command in list order, the arguments appended for
// targeted commands, the key lists and time units, and the listing's fixed columns.
#include "lt/app/ui_command/command_schema.hpp"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "host/support/test_support.hpp"
#include "lt/app/ui_command/command_list.hpp"

namespace lt::app {
namespace {

const Json& schema() {
  static const Json built = command_schema_json();
  return built;
}

const Json& entry(std::string_view id) {
  for (const Json& e : schema()) {
    if (e["id"] == id) return e;
  }
  static const Json none;
  ADD_FAILURE() << "no schema entry " << id;
  return none;
}

std::vector<std::string> arg_names(const Json& e) {
  std::vector<std::string> names;
  for (const Json& arg : e["args"]) names.push_back(arg["name"].get<std::string>());
  return names;
}

const Json& arg(const Json& e, std::string_view name) {
  for (const Json& a : e["args"]) {
    if (a["name"] == name) return a;
  }
  static const Json none;
  ADD_FAILURE() << "no argument " << name;
  return none;
}

TEST(CommandSchema, OneEntryPerListedCommandInOrder) {
  ASSERT_EQ(schema().size(), kCommandListSize);
  std::set<std::string> ids;
  for (std::size_t i = 0; i < schema().size(); ++i) {
    const Json& e = schema()[i];
    EXPECT_EQ(e["id"], command_list_ids()[i]);
    EXPECT_TRUE(ids.insert(e["id"].get<std::string>()).second);
    std::vector<std::string> members;
    for (const auto& [name, value] : e.items()) members.push_back(name);
    EXPECT_EQ(members, (std::vector<std::string>{"id", "summary", "needs", "since", "args"}));
    EXPECT_FALSE(e["summary"].get<std::string>().empty()) << e["id"];
  }
  EXPECT_EQ(schema()[0]["id"], "point.corner");
  EXPECT_EQ(schema()[kCommandListSize - 1]["id"], "tool.state");
  EXPECT_EQ(entry("proxy.build")["summary"].get<std::string>().substr(0, 5), "build");
  EXPECT_EQ(entry("proxy.rebuild")["summary"].get<std::string>().substr(0, 7), "rebuild");
  EXPECT_EQ(entry("scene.get")["since"], "1.0");
  EXPECT_EQ(entry("api.info")["since"], "1.0");
  EXPECT_TRUE(entry("anim.set")["since"].is_null());
  EXPECT_TRUE(entry("edit.undo")["args"].empty());
}

TEST(CommandSchema, KeySetCarriesKeyListsUnitsAndTargets) {
  const Json& key_set = entry("key.set");
  EXPECT_EQ(key_set["needs"], Json::array({"selection"}));
  // key.set names its own `id`, so only `ids` is appended, after its own arguments.
  EXPECT_EQ(arg_names(key_set), (std::vector<std::string>{"key", "value", "easing", "easeIn", "easeOut", "at", "atComp",
                                                          "ease", "id", "ids"}));
  const Json& key = arg(key_set, "key");
  std::vector<std::string> members;
  for (const auto& [name, value] : key.items()) members.push_back(name);
  EXPECT_EQ(members, (std::vector<std::string>{"name", "type", "required", "about", "designKeys", "reservedKeys",
                                               "deprecated"}));
  ASSERT_EQ(key["designKeys"].size(), 57U);
  EXPECT_EQ(key["designKeys"][0], "x");
  EXPECT_EQ(key["designKeys"][10], "borderRadius");
  EXPECT_EQ(key["designKeys"][24], "blur");
  EXPECT_EQ(key["designKeys"][47], "fontSize");
  EXPECT_EQ(key["designKeys"][56], "overflow");
  EXPECT_EQ(key["reservedKeys"],
            Json::array({"z", "rotateX", "rotateY", "rotateZ", "perspective", "transformStyle", "backfaceVisibility"}));
  const std::vector<std::pair<std::string, std::string>> deprecated{{"center", "x and y"},
                                                                    {"centerX", "x"},
                                                                    {"centerY", "y"},
                                                                    {"angle", "rotate"},
                                                                    {"blend", "opacity"},
                                                                    {"size", "scale"},
                                                                    {"anchor", "transformOrigin"},
                                                                    {"transform.placement.position", "x and y"},
                                                                    {"transform.placement.rotation", "rotate"},
                                                                    {"transform.placement.opacity", "opacity"},
                                                                    {"transform.placement.anchor", "transformOrigin"},
                                                                    {"transform.placement.scale", "scale"},
                                                                    {"strokeSoftEdge", "softEdge"},
                                                                    {"textSize", "fontSize"},
                                                                    {"text.font.size", "fontSize"},
                                                                    {"tracking", "letterSpacing"},
                                                                    {"text.font.tracking", "letterSpacing"},
                                                                    {"lineSpacing", "lineHeight"},
                                                                    {"text.font.lineSpacing", "lineHeight"},
                                                                    {"text.font.family", "fontFamily"},
                                                                    {"text.font.style", "fontWeight and fontStyle"},
                                                                    {"text.layout.align", "textAlign"},
                                                                    {"text.layout.vAlign", "verticalAlign"},
                                                                    {"text.layout.mode", "whiteSpace"},
                                                                    {"textMode", "whiteSpace"},
                                                                    {"text.layout.clip", "overflow"},
                                                                    {"clipToBox", "overflow"}};
  ASSERT_EQ(key["deprecated"].size(), deprecated.size());
  for (std::size_t i = 0; i < deprecated.size(); ++i) {
    EXPECT_EQ(key["deprecated"][i],
              (Json{{"key", deprecated[i].first}, {"deprecated", true}, {"use", deprecated[i].second}}));
  }
  const Json units{{"unit", "frames"}, {"also", Json::array({"\"36f\"", "\"1.5s\"", "\"500ms\""})}};
  EXPECT_EQ(arg(key_set, "at")["units"], units);
  EXPECT_EQ(arg(key_set, "atComp")["units"], units);
  EXPECT_FALSE(arg(key_set, "value").contains("units"));
  EXPECT_EQ(arg(key_set, "value")["default"], "the value now");
  EXPECT_EQ(arg(entry("property.set"), "key")["designKeys"].size(), 57U);
  EXPECT_FALSE(arg(entry("key.list"), "key").contains("designKeys"));
  EXPECT_EQ(arg(entry("key.move"), "frames")["units"], units);
}

TEST(CommandSchema, AppendedTargetsChoicesAndRanges) {
  // property.get needs nothing, yet takes the targets.
  EXPECT_EQ(arg_names(entry("property.get")), (std::vector<std::string>{"key", "id", "ids"}));
  EXPECT_EQ(arg(entry("property.get"), "id"),
            (Json{{"name", "id"},
                  {"type", "text"},
                  {"required", false},
                  {"about", "object id, scene id or selector; default: the selection"}}));
  EXPECT_EQ(arg_names(entry("object.enter")), (std::vector<std::string>{"id", "ids"}));
  EXPECT_EQ(arg_names(entry("edit.delete")), (std::vector<std::string>{"id", "ids"}));
  EXPECT_EQ(arg_names(entry("key.next")), (std::vector<std::string>{"id", "ids"}));
  EXPECT_EQ(arg_names(entry("slot.describe")), (std::vector<std::string>{"id"}));  // needs nothing
  EXPECT_EQ(arg_names(entry("layer.expand")), (std::vector<std::string>{"layer", "on", "id", "ids"}));

  EXPECT_EQ(arg(entry("tool.arm"), "tool")["choices"].size(), 17U);
  EXPECT_EQ(arg(entry("tool.arm"), "tool")["choices"][16], "Adjustment");
  const Json& handle_x = arg(entry("key.handle"), "x");
  EXPECT_EQ(handle_x["range"], Json::array({0.0, 1.0}));
  EXPECT_EQ(arg(entry("key.handle"), "y")["range"], Json::array({-1.5, 2.5}));
  EXPECT_EQ(arg(entry("resolve.target"), "track")["range"][1], 2147483647.0);
  std::vector<std::string> members;
  for (const auto& [name, value] : arg(entry("slot.new"), "alpha").items()) members.push_back(name);
  EXPECT_EQ(members, (std::vector<std::string>{"name", "type", "required", "about", "choices", "default"}));
}

TEST(CommandListing, FixedColumnsOneLinePerCommand) {
  const std::string listing = command_listing_text();
  std::istringstream lines(listing);
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  ASSERT_EQ(all.size(), kCommandListSize);
  EXPECT_TRUE(listing.ends_with("\n"));
  const auto line_of = [&](std::string_view id) {
    for (const std::string& line : all) {
      if (line.starts_with(std::string(id) + " ")) return line;
    }
    return std::string("missing ") + std::string(id);
  };
  EXPECT_EQ(line_of("edit.undo"),
            "edit.undo" + std::string(11, ' ') + " " + std::string(26, ' ') + " undo the last edit");
  EXPECT_TRUE(
      line_of("key.handle")
          .starts_with("key.handle           <path:text> [frame:number] [at:number] [atComp:number] <side:text> "
                       "<x:number> <y:number> [tied:bool] shape one handle"))
      << line_of("key.handle");
  EXPECT_EQ(line_of("comp.duration").substr(0, 51), "comp.duration        <frames:number>            set");
  // Longer ids push the rest along instead of being cut.
  EXPECT_TRUE(
      line_of("resolve.media.inspect").starts_with("resolve.media.inspect " + std::string(26, ' ') + " inspect"));
}

TEST(CommandSchema, HostModesPrintBoth) {
  const auto schema_run = testing::run_in_process({"--schema"});
  EXPECT_EQ(schema_run.code, 0);
  EXPECT_EQ(schema_run.out, pretty_json_text(command_schema_json(), 2) + "\n");
  const auto listing_run = testing::run_in_process({"--commands"});
  EXPECT_EQ(listing_run.code, 0);
  EXPECT_EQ(listing_run.out, command_listing_text());
}

}  // namespace
}  // namespace lt::app
