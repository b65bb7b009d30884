// Every mode that reads a file, given files no mode should take: numbers beyond a double, devices and
// pipes. Each is a refusal with its sentence, never an escaped exception (exit 101) or an endless read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "host/support/test_support.hpp"

namespace fs = std::filesystem;
using lt::app::testing::run_in_process;
using lt::app::testing::scratch_folder;
using lt::app::testing::write_text;

namespace {

constexpr const char* kScene =
    R"({"tracks":[{"id":"t","clips":[{"id":"c","objectType":"shape","left":0,"duration":3}]}]})";

// Each mode with one of its file arguments taken by the bad file (`@`); the other files are fine.
struct ModeCase {
  std::vector<std::string> args;
  bool reports_the_reader = true;  // the rules mode's table files fall back to empty tables
};

std::vector<ModeCase> file_reading_modes(const fs::path& folder) {
  const std::string scene = (folder / "scene.json").string();
  const std::string ops = (folder / "ops.json").string();
  const std::string empty = (folder / "empty.json").string();
  const std::string out = (folder / "out.json").string();
  write_text(scene, kScene);
  write_text(ops, R"([{"op":"ungroup","clip":"c"}])");
  write_text(empty, "{}");
  return {
      {{"--doc", "@"}},
      {{"--edit", "@", ops}},
      {{"--edit", scene, "@"}},
      {{"--history", "@"}},
      {{"--migrate-ids", "@"}},
      {{"--to-v2", "@", out}},
      {{"--to-v1", "@", out}},
      {{"--rules", "@", empty, empty}},
      {{"--rules", empty, "@", empty}, false},
      {{"--rules", empty, empty, "@"}, false},
      {{"--registry", "text", "@"}},
      {{"--fixture-check", "@"}},
  };
}

std::vector<std::string> with_file(std::vector<std::string> args, const std::string& path) {
  for (auto& arg : args) {
    if (arg == "@") arg = path;
  }
  return args;
}

std::string joined(const std::vector<std::string>& args) {
  std::string text;
  for (const auto& arg : args) text += arg + " ";
  return text;
}

TEST(ModeBadInput, NumbersBeyondADoubleAreRefusedByEveryReader) {
  const fs::path folder = scratch_folder("bad-numbers");
  const std::string texts[] = {
      "1e999",
      "[-1e400]",
      R"({"tracks":[{"id":"t","clips":[{"id":"c","left":0,"duration":1e999}]}]})",
      R"([{"op":"move","clip":"c","left":-1e400}])",
  };
  for (const ModeCase& mode : file_reading_modes(folder)) {
    for (const std::string& text : texts) {
      write_text(folder / "bad.json", text);
      const auto args = with_file(mode.args, (folder / "bad.json").string());
      const auto run = run_in_process(args);
      EXPECT_NE(run.code, 101) << joined(args) << text << "\n" << run.err;
      if (!mode.reports_the_reader) continue;
      EXPECT_TRUE(run.code == 1 || run.code == 2) << joined(args) << text;
      EXPECT_NE((run.out + run.err).find("number overflow"), std::string::npos) << joined(args) << text << "\n"
                                                                                << run.out << run.err;
    }
  }
}

TEST(ModeBadInput, DevicesAndPipesAreRefusedNamingTheFile) {
  const fs::path folder = scratch_folder("bad-files");
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  for (const std::string& path : {std::string("/dev/zero"), (folder / "pipe").string()}) {
    for (const ModeCase& mode : file_reading_modes(folder)) {
      const auto args = with_file(mode.args, path);
      const auto run = run_in_process(args);
      EXPECT_EQ(run.code, 2) << joined(args);
      EXPECT_NE(run.err.find(path + " is not a regular file"), std::string::npos) << joined(args) << run.err;
      EXPECT_EQ(run.out, "") << joined(args);
    }
  }
}

}  // namespace
