// How the modes hand their reports to standard output: item by item, and a report that cannot be
// written is a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <streambuf>

#include "host/support/test_support.hpp"
#include "lt/app/host.hpp"

namespace fs = std::filesystem;
using lt::app::testing::scratch_folder;
using lt::app::testing::write_text;

namespace {

// Counts what is written and the largest piece handed over at once; refuses everything when `broken`.
class MeasuringBuffer : public std::streambuf {
 public:
  explicit MeasuringBuffer(bool broken = false) : broken_(broken) {}
  size_t total = 0;
  size_t largest = 0;

 protected:
  std::streamsize xsputn(const char*, std::streamsize count) override {
    if (broken_) return 0;
    total += static_cast<size_t>(count);
    largest = std::max(largest, static_cast<size_t>(count));
    return count;
  }
  int_type overflow(int_type c) override {
    if (broken_) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) xsputn(nullptr, 1);
    return traits_type::not_eof(c);
  }

 private:
  bool broken_;
};

struct MeasuredRun {
  int code = 0;
  std::string err;
};

MeasuredRun run_into(MeasuringBuffer& buffer, const std::vector<std::string>& args) {
  std::ostream out(&buffer);
  std::ostringstream err;
  std::istringstream in;
  const int code = lt::app::run_host(args, out, err, in);
  return {code, err.str()};
}

TEST(ModeOutput, DocReportIsWrittenFrameByFrame) {
  const fs::path folder = scratch_folder("stream-doc");
  // A small scene that runs long: three clips over 20,000 frames.
  write_text(folder / "s.json", R"({"tracks":[{"id":"t","clips":[
    {"id":"a","objectType":"shape","left":0,"duration":20000},
    {"id":"b","objectType":"shape","left":0,"duration":20000},
    {"id":"c","objectType":"text","left":5,"duration":19995}]}]})");
  MeasuringBuffer buffer;
  const auto run = run_into(buffer, {"--doc", (folder / "s.json").string()});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_GT(buffer.total, 200000u);
  EXPECT_LT(buffer.largest, 4096u);
}

TEST(ModeOutput, HistoryIsWrittenStepByStep) {
  const fs::path folder = scratch_folder("stream-history");
  std::string document = "[0";
  for (int k = 1; k < 5000; ++k) document += "," + std::to_string(k);
  document += "]";
  std::string steps = "[[\"push\"," + document + "]";
  for (int k = 0; k < 40; ++k) steps += R"(,["undo"],["redo"])";
  write_text(folder / "steps.json", steps + "]");
  MeasuringBuffer buffer;
  const auto run = run_into(buffer, {"--history", (folder / "steps.json").string()});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_GT(buffer.total, 40 * document.size());
  EXPECT_LT(buffer.largest, document.size() + 200);
}

TEST(ModeOutput, AReportThatCannotBeWrittenIsAFailure) {
  const fs::path folder = scratch_folder("broken-out");
  write_text(folder / "s.json", R"({"tracks":[]})");
  write_text(folder / "steps.json", R"([["push",{"a":1}]])");
  write_text(folder / "ops.json", "[]");
  write_text(folder / "asks.json", R"([{"rule":"ease","t":0.5}])");
  write_text(folder / "empty.json", "{}");
  const std::string scene = (folder / "s.json").string();
  const std::string registry = std::string(LT_SOURCE_ROOT) + "/app/tests/modes/fixtures/registry_small.json";
  struct Case {
    std::vector<std::string> args;
    int code;
  };
  const Case cases[] = {
      {{"--version-json"}, 2},
      {{"--schema"}, 2},
      {{"--doc-schema"}, 2},
      {{"--doc", scene}, 2},
      {{"--edit", scene, (folder / "ops.json").string()}, 2},
      {{"--history", (folder / "steps.json").string()}, 2},
      {{"--rules", (folder / "asks.json").string(), (folder / "empty.json").string(), (folder / "empty.json").string()},
       2},
      {{"--migrate-ids", scene, "--out", (folder / "migrated.json").string()}, 2},
      {{"--registry", "text", registry}, 2},
      {{"--to-v2", scene, (folder / "v2.json").string()}, 2},
      // A refusal that could not be shown keeps its own code.
      {{"--doc", (folder / "empty.json").string()}, 1},
  };
  lt::app::testing::ScopedEnv env;
  env.set("LUMATROPE_RESOURCE_ROOT", LT_SOURCE_ROOT);
  for (const auto& c : cases) {
    MeasuringBuffer broken(true);
    const auto run = run_into(broken, c.args);
    EXPECT_EQ(run.code, c.code) << c.args[0];
    EXPECT_TRUE(run.err.ends_with("could not write the report to standard output\n")) << c.args[0] << ": " << run.err;
  }
  // The migrated file is written only after its report reached the reader.
  EXPECT_FALSE(fs::exists(folder / "migrated.json"));
}

TEST(ModeOutput, TheProgramFailsWhenStandardOutputIsFull) {
  const fs::path folder = scratch_folder("dev-full");
  write_text(folder / "s.json", R"({"tracks":[]})");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--version-json"}, std::vector<std::string>{"--doc", (folder / "s.json").string()}}) {
    std::vector<std::string> argv{"/bin/sh", "-c", "exec \"$0\" \"$@\" >/dev/full",
                                  lt::app::testing::host_program().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    auto run = lt::platform::run_process_capturing(argv, "");
    ASSERT_TRUE(run) << run.error();
    EXPECT_EQ(run->exit_code, 2) << args[0];
    EXPECT_EQ(run->error, "could not write the report to standard output\n") << args[0];
  }
}

}  // namespace
