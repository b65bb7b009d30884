// --edit, run in-process on small files.
#include <gtest/gtest.h>

#include "host/support/test_support.hpp"
#include "lt/units/json.hpp"

using lt::app::testing::run_in_process;
using lt::app::testing::scratch_folder;
using lt::app::testing::write_text;

namespace {

constexpr const char* kScene =
    R"({"ppf":1,"tracks":[{"id":"track_1","clips":[{"id":"clip_1","objectType":"shape","left":0,"duration":30}]},)"
    R"({"id":"track_2","clips":[]}]})";

// Each file keeps its own folder: a scratch folder starts empty every time it is asked for.
std::string file(const std::string& name, const std::string& text) {
  static int count = 0;
  const auto folder = scratch_folder("edit-script-" + std::to_string(++count));
  write_text(folder / name, text);
  return (folder / name).string();
}

TEST(EditScriptMode, RunsEachOpAndPrintsTheDocument) {
  const auto run = run_in_process({"--edit", file("scene.json", kScene),
                                   file("ops.json", R"([{"op":"move","clip":"nope","left":5},{"op":"Move"},{}])")});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, std::string("{\n  \"ok\": true,\n  \"results\": [") +
                         R"({"op":"move","changed":false,"why":"no such clip"},)"
                         R"({"op":"Move","changed":false,"why":"unknown op"},)"
                         R"({"op":"","changed":false,"why":"unknown op"}],)" + "\n  \"doc\": " + kScene + "\n}\n");

  const auto moved =
      run_in_process({"--edit", file("scene.json", kScene),
                      file("ops.json", R"([{"op":"move","clip":"clip_1","left":12,"track":"track_2"}])")});
  EXPECT_EQ(moved.code, 0);
  EXPECT_NE(moved.out.find(R"({"op":"move","changed":true,"why":""})"), std::string::npos) << moved.out;
}

TEST(EditScriptMode, Refusals) {
  const auto usage = run_in_process({"--edit", "only-one.json"});
  EXPECT_EQ(usage.code, 2);
  EXPECT_EQ(usage.err, "usage: lumatrope-host --edit <scene.json> <ops.json>\n");
  const auto not_list = run_in_process({"--edit", file("scene.json", kScene), file("ops.json", "{}")});
  EXPECT_EQ(not_list.code, 1);
  EXPECT_EQ(not_list.out, "{\"ok\":false,\"why\":\"ops is not a list\"}\n");
  const auto bad_json = run_in_process({"--edit", file("scene.json", kScene), file("ops.json", "[1,")});
  EXPECT_EQ(bad_json.code, 1);
  EXPECT_EQ(bad_json.out.rfind("{\"ok\":false,\"why\":\"not valid JSON", 0), 0u) << bad_json.out;
  const auto missing = run_in_process({"--edit", "/nonexistent/scene.json", file("ops.json", "[]")});
  EXPECT_EQ(missing.code, 2);
  EXPECT_EQ(missing.err.rfind("could not read /nonexistent/scene.json: ", 0), 0u) << missing.err;
}

}  // namespace
