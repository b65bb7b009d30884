// Reading resources under lumatrope:// from a resource root of our own making.
#include "lt/app/ui_mcp/resources/agent_resources.hpp"

#include <gtest/gtest.h>

#include "host/support/test_support.hpp"

namespace lt::app {
namespace {

using testing::ScopedEnv;
using testing::scratch_folder;
using testing::write_text;
namespace fs = std::filesystem;

class AgentResources : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = scratch_folder("agent-resources");
    env_.set("LUMATROPE_RESOURCE_ROOT", root_.string());
    write_text(root_ / "schema/registry.json", "{\"rows\":[]}");
    write_text(root_ / "schema/agent/workflows.json",
               R"({"workflows":[{"id":"a","n":1},{"id":7},{"id":"a","n":2},{"id":"b"}]})");
    write_text(root_ / "schema/agent/objects.json", R"({"kinds":{"text":{"carries":["font"]},"null":{}}})");
    write_text(root_ / "schema/agent/errors.json", "not json, served as stored");
  }
  Result<Json> read(const Json& params) { return list_resources_or_read(&params); }
  std::string text_of(std::string_view uri) {
    auto result = read(Json{{"uri", std::string(uri)}});
    if (!result) return "ERROR " + result.error();
    return (*result)["contents"][0]["text"].get<std::string>();
  }

  fs::path root_;
  ScopedEnv env_;
};

TEST_F(AgentResources, UnknownUrisAndBadParamsFailWithTheUri) {
  EXPECT_EQ(list_resources_or_read(nullptr).error(), "no such resource: ");
  for (const char* params : {"{}", R"({"uri":5})", R"([1])"}) {
    EXPECT_EQ(read(parse_json(params).value()).error(), "no such resource: ") << params;
  }
  EXPECT_EQ(read(Json{{"uri", "lumatrope://Start"}}).error(), "no such resource: lumatrope://Start");
  EXPECT_EQ(read(Json{{"uri", "lumatrope://start/"}}).error(), "no such resource: lumatrope://start/");
  EXPECT_EQ(read(Json{{"uri", "lumatrope://command/"}}).error(), "no such command resource: ");
  EXPECT_EQ(read(Json{{"uri", "lumatrope://command/lumatrope://command/anim.zz"}}).error(),
            "no such command resource: anim.zz");
}

TEST_F(AgentResources, FilesAreServedAsStoredAndEntriesPickedById) {
  const auto result = read(Json{{"uri", "lumatrope://errors"}});
  ASSERT_TRUE(result);
  EXPECT_EQ(compact_json_text(*result), R"({"contents":[{"uri":"lumatrope://errors","mimeType":"application/json",)"
                                        R"("text":"not json, served as stored"}]})");
  EXPECT_EQ(text_of("lumatrope://parameters"), "{\"rows\":[]}");
  EXPECT_EQ(text_of("lumatrope://workflow/a"), R"({"id":"a","n":1})");
  EXPECT_EQ(text_of("lumatrope://workflow/lumatrope://workflow/b"), R"({"id":"b"})");
  EXPECT_EQ(text_of("lumatrope://workflow/7"), "ERROR no such workflow resource: 7");
  EXPECT_EQ(text_of("lumatrope://objects/text"), R"({"carries":["font"]})");
  EXPECT_EQ(text_of("lumatrope://objects/star"), "ERROR no such object kind resource: star");
  Json catalogue = parse_json(text_of("lumatrope://catalog")).value();
  const Json registry = command_registry_schema_text();
  ASSERT_EQ(catalogue["commands"].size(), registry["commands"].size());
  for (std::size_t k = 0; k < registry["commands"].size(); ++k) {
    EXPECT_EQ(catalogue["commands"][k], registry["commands"][k]["id"]);
  }
  catalogue.erase("commands");
  EXPECT_EQ(compact_json_text(catalogue),
            R"({"complete":true,"workflows":["a","a","b"],"objectKinds":["text","null"],)"
            R"("templates":{"command":"lumatrope://command/{id}","workflow":"lumatrope://workflow/{id}",)"
            R"("objectKind":"lumatrope://objects/{kind}"}})");
  if (!registry["commands"].empty()) {
    const Json& first = registry["commands"][0];
    const std::string id = first["id"];
    EXPECT_EQ(text_of("lumatrope://command/" + id), compact_json_text(first));
    EXPECT_EQ(read(Json{{"uri", "lumatrope://command/lumatrope://command/" + id}}).value()["contents"][0]["uri"],
              "lumatrope://command/lumatrope://command/" + id);
  }
  const std::string missing = text_of("lumatrope://index");
  EXPECT_TRUE(missing.starts_with("ERROR " + (root_ / "schema/agent/index.json").string() + ": ")) << missing;
}

TEST_F(AgentResources, BrokenAgentFilesFailTheirEntriesButNotTheirOwnRead) {
  write_text(root_ / "schema/agent/workflows.json", "{broken");
  write_text(root_ / "schema/agent/objects.json", R"({"kinds":["text"]})");
  EXPECT_EQ(text_of("lumatrope://workflows"), "{broken");
  EXPECT_TRUE(text_of("lumatrope://workflow/a").starts_with("ERROR schema/agent/workflows.json is not valid JSON: "));
  EXPECT_TRUE(text_of("lumatrope://catalog").starts_with("ERROR schema/agent/workflows.json is not valid JSON: "));
  write_text(root_ / "schema/agent/workflows.json", R"({"workflows":{}})");
  EXPECT_EQ(text_of("lumatrope://objects/text"), "ERROR no such object kind resource: text");
  auto catalogue = parse_json(text_of("lumatrope://catalog")).value();
  EXPECT_EQ(compact_json_text(catalogue["workflows"]), "[]");
  EXPECT_EQ(compact_json_text(catalogue["objectKinds"]), "[]");
}

TEST_F(AgentResources, BuiltDocumentsHoldTheirFixedMembers) {
  const Json registry = parse_json(text_of("lumatrope://commands")).value();
  EXPECT_EQ(compact_json_text(member_names(registry)), R"(["_","count","apiVersion","howToCall","needs","commands"])");
  EXPECT_EQ(registry["count"], registry["commands"].size());
  EXPECT_EQ(registry["howToCall"].get<std::string>().size(), 272u);
  EXPECT_EQ(compact_json_text(member_names(registry["needs"])),
            R"(["_","selection","path","points","text","keyframe","stagger","project","resolve"])");

  const Json capabilities = parse_json(text_of("lumatrope://capabilities")).value();
  EXPECT_EQ(compact_json_text(member_names(capabilities)),
            R"(["build","platform","channel","tools","commandCount","batch","export","capabilityScope","resources"])");
  EXPECT_EQ(capabilities["tools"].size(), 10u);
  EXPECT_EQ(compact_json_text(capabilities["export"]["acceptedSettings"]["gifScale"]), "[100,50,25]");
  EXPECT_EQ(capabilities["batch"]["authoringOperations"][0]["id"], "authoring.place_bounds");
  EXPECT_EQ(text_of("lumatrope://capabilities"), text_of("lumatrope://capabilities"));

  const Json& resources = capabilities["resources"];
  EXPECT_EQ(compact_json_text(member_names(resources)), R"(["invalid","packagedRoot","missing","ready"])");
  EXPECT_EQ(compact_json_text(resources["invalid"]), "[]");

  // Our root is searched first, so its broken registry is the one judged; a broken font is not looked into.
  write_text(root_ / "schema/registry.json", "not json");
  write_text(root_ / "assets/fonts/Inter-Regular.ttf", "not a font");
  const Json broken = installed_resource_status();
  EXPECT_EQ(compact_json_text(broken["invalid"]), R"(["schema/registry.json"])");
  EXPECT_EQ(broken["ready"], false);
  EXPECT_EQ(compact_json_text(parse_json(text_of("lumatrope://capabilities")).value()["resources"]),
            compact_json_text(broken));

  const Json guide = parse_json(text_of("lumatrope://start")).value();
  EXPECT_EQ(compact_json_text(member_names(guide)),
            R"(["version","connection","instructions","capabilities","flow","units","help"])");
  EXPECT_EQ(compact_json_text(guide["connection"]["sessionNeeded"]), R"({"--mcp --connect":true,"--mcp":false})");
  EXPECT_EQ(guide["flow"].size(), 6u);
  EXPECT_EQ(guide["help"]["library"]["workflow"], "lumatrope://workflow/use-the-library");
  EXPECT_EQ(guide["help"]["workflow"], "lumatrope://workflow/{id}");
}

}  // namespace
}  // namespace lt::app
