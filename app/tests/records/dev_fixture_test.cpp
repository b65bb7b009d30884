// The development fixture file: its records in both forms, its refusals, and the mode that checks it.
#include "lt/app/records/dev_fixture.hpp"

#include <gtest/gtest.h>

#include "host/support/test_support.hpp"

namespace lt::app::records {
namespace {

constexpr std::string_view kFixture = R"({"n": 2, "clipIds": ["a", "b"], "table": [0, 0.5], "curves": [], "keys": [1],
  "owners": [{"clipIndex": 1, "key": "transform.x", "arity": 1}, [0, "opacity", 1]], "framesCount": 1,
  "frames": [{"frame": 12, "draw": [{"clipIndex": 0, "parentIndex": null, "local": 0}, {"clipIndex": 1, "local": 1}],
              "values": [{"local": [3, 4.5], "v": 2}, null], "note": "not read"}], "comment": {"any": "thing"}})";

TEST(DevFixture, ReadsBothFormsAndNullValues) {
  auto fixture = read_fixture(Json::parse(kFixture));
  ASSERT_TRUE(fixture) << fixture.error();
  EXPECT_EQ(fixture->clipIds, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(fixture->owners[1], (Owner{0, "opacity", 1}));
  const FrameOracle& frame = fixture->frames[0];
  EXPECT_EQ(frame.frame, 12.0);
  EXPECT_EQ(frame.draw[1], (DrawItem{1, std::nullopt, 1}));
  ASSERT_TRUE(frame.values[0]);
  EXPECT_EQ(frame.values[0]->local, (std::vector<double>{3, 4.5}));
  EXPECT_FALSE(frame.values[1]);
  EXPECT_FALSE(fixture_inconsistency(*fixture));

  const std::pair<std::string_view, std::string_view> refusals[] = {
      {R"({"n": 1})", "missing field `clipIds`"},
      {R"([1, ["a"], [], [], [], [], 0])", "invalid length 7, expected struct Fixture with 8 elements"},
      {R"({"n": -1})", "invalid value: integer `-1`, expected usize"},
      {R"({"owners": [[0, "x"]]})", "invalid length 2, expected struct Owner with 3 elements"},
      {R"({"frames": [{"frame": 0, "draw": [], "values": [7]}]})", "invalid type: integer `7`, expected struct ValueAt"},
      {R"({"frames": [{"frame": "0"}]})", "invalid type: string \"0\", expected f64"},
  };
  for (const auto& [text, message] : refusals) {
    auto refused = read_fixture(Json::parse(text));
    ASSERT_FALSE(refused) << text;
    EXPECT_EQ(refused.error(), message);
  }
}

TEST(DevFixture, CountsThatDisagreeAreNamed) {
  Fixture fixture = *read_fixture(Json::parse(kFixture));
  fixture.n = 3;
  EXPECT_EQ(fixture_inconsistency(fixture), "the fixture names 2 clip ids for n = 3");
  fixture = *read_fixture(Json::parse(kFixture));
  fixture.frames[0].draw[0].parentIndex = 2;
  EXPECT_EQ(fixture_inconsistency(fixture), "the draw list of frame 12 names a clip past the 2 clips");
  fixture = *read_fixture(Json::parse(kFixture));
  fixture.framesCount = 0;
  EXPECT_EQ(fixture_inconsistency(fixture), "the fixture holds 1 frames for framesCount = 0");
}

TEST(DevFixture, TheCheckModeReportsCountsOrTheRefusal) {
  const auto folder = testing::scratch_folder("fixture-check");
  testing::write_text(folder / "case.json", std::string(kFixture));
  const auto run = testing::run_in_process({"--fixture-check", (folder / "case.json").string()});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "{\"ok\":true,\"clips\":2,\"owners\":2,\"frames\":1,\"draws\":2}\n");
  testing::write_text(folder / "short.json", R"({"n": 1})");
  const auto refused = testing::run_in_process({"--fixture-check", (folder / "short.json").string()});
  EXPECT_EQ(refused.code, 1);
  EXPECT_EQ(refused.out, "{\"ok\":false,\"why\":\"missing field `clipIds`\"}\n");
}

}  // namespace
}  // namespace lt::app::records
