// The job sidecars: names, the status record's form, and the write and read protocol with its
// temporary sibling.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "lt/app/export/export_jobs.hpp"
#include "lt/app/export/job_records.hpp"

namespace lt::app {
namespace {

namespace fs = std::filesystem;

TEST(ExportJobRecords, NamesAreSanitizedOneUnderscorePerCharacter) {
  const std::pair<const char*, const char*> cases[] = {
      {"Shot 1.final", "Shot_1_final"}, {"caf\u00e9-2", "caf_-2"}, {"\U0001F3AC", "_"}, {"a/b\\c", "a_b_c"}};
  for (const auto& [name, expected] : cases) {
    std::string out;
    sanitize_name_chars(name, out);
    EXPECT_EQ(out, expected) << name;
  }
  const JobSidecars paths = job_sidecar_paths("My Shot", "/tmp/x");
  EXPECT_EQ(paths.status, fs::path("/tmp/x/.My_Shot.lumatrope-export.json"));
  EXPECT_EQ(paths.source, fs::path("/tmp/x/.My_Shot.lumatrope-export-source.json"));
}

TEST(ExportJobRecords, StatusRecordsDeriveTerminalAndRecoverable) {
  const std::tuple<const char*, bool, bool> states[] = {
      {"queued", false, false}, {"running", false, false}, {"complete", true, false}, {"failed", true, true},
      {"stopped", true, true}};
  for (const auto& [state, terminal, recoverable] : states) {
    const Json record = export_job_status_json(state, 3, 9, "f.png", "/s.json", std::nullopt);
    EXPECT_EQ(record["terminal"], terminal) << state;
    EXPECT_EQ(record["recoverable"], recoverable) << state;
    EXPECT_EQ(record["phase"], state);
  }
  const Json failed = export_job_status_json("failed", 1, 2, "", "/s.json", std::string("boom"));
  std::vector<std::string> keys;
  for (const auto& [key, value] : failed.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"version", "state", "phase", "terminal", "recoverable", "done", "total",
                                            "file", "source", "error"}));
  EXPECT_EQ(record_count(Json{{"done", -4}}, "done"), 0u);
  EXPECT_EQ(record_count(Json{{"done", 2.5}}, "done"), 0u);
  EXPECT_EQ(record_count(Json{{"done", "7"}}, "done"), 0u);
  EXPECT_EQ(record_count(Json{{"done", 18446744073709551615ull}}, "done"), 18446744073709551615ull);
}

class RecordFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("export_records_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(RecordFiles, WritesReplaceAndReadsFallBackToTheSibling) {
  const fs::path record = folder_ / ".a.lumatrope-export.json";
  ASSERT_TRUE(write_json_record(record, Json{{"n", 1}}));
  ASSERT_TRUE(write_json_record(record, Json{{"n", 2}, {"list", {1}}}));
  EXPECT_FALSE(fs::exists(record_temp_sibling(record)));
  std::ifstream in(record);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "{\n  \"n\": 2,\n  \"list\": [\n    1\n  ]\n}");
  EXPECT_EQ(record_temp_sibling(record).filename(), ".a.lumatrope-export.json.tmp");

  // Between a writer's delete and its rename only the sibling is there; a corrupt target reads the same.
  fs::rename(record, record_temp_sibling(record));
  EXPECT_EQ((*read_json_record(record))["n"], 2);
  { std::ofstream(record) << "{half"; }
  EXPECT_EQ((*read_json_record(record))["n"], 2);
  fs::remove(record);
  fs::remove(record_temp_sibling(record));
  auto missing = read_json_record(record);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().rfind(record_temp_sibling(record).string() + ": ", 0), 0u) << missing.error();
}

TEST_F(RecordFiles, OnlyRealJobRecordsWithTheirSourceAreAccepted) {
  const JobSidecars job = job_sidecar_paths("J", folder_);
  ASSERT_TRUE(write_json_record(job.status, Json::object()));
  EXPECT_EQ(checked_job_path(job.status, {}).error(), job.status.string() + " has no export source beside it");
  ASSERT_TRUE(write_json_record(job.source, Json::object()));
  EXPECT_TRUE(checked_job_path(job.status, {}));

  const fs::path other = folder_ / "notes.json";
  { std::ofstream(other) << "{}"; }
  EXPECT_EQ(checked_job_path(other, {}).error(), other.string() + " is not an export job record");
  const fs::path link = folder_ / ".L.lumatrope-export.json";
  fs::create_symlink(job.status, link);
  { std::ofstream(folder_ / ".L.lumatrope-export-source.json") << "{}"; }
  EXPECT_EQ(checked_job_path(link, {}).error(), link.string() + " is not an export job record");

  const fs::path elsewhere = fs::temp_directory_path() / ("export_elsewhere_" + std::to_string(::getpid()));
  fs::create_directories(elsewhere);
  const std::vector<fs::path> allowed{elsewhere};
  EXPECT_EQ(checked_job_path(job.status, allowed).error(), job.status.string() + " is outside the allowed folders");
  const std::vector<fs::path> ours{folder_};
  EXPECT_TRUE(checked_job_path(job.status, ours));
  fs::remove_all(elsewhere);
}

TEST(ExportJobRecords, AResumedJobKeepsItsRecordedOutputName) {
  ExportSettings sequence;
  sequence.format = ExportFormat::sequence;
  keep_recorded_output_name(sequence, std::string("/out/Shot_3/Shot_3_00040.png"));
  EXPECT_EQ(sequence.name, "Shot_3");
  EXPECT_EQ(sequence.collision, CollisionMode::replace);
  ExportSettings video;
  video.format = ExportFormat::video;
  video.name = "Shot";
  keep_recorded_output_name(video, std::string("/out/Shot_2.mp4"));
  EXPECT_EQ(video.name, "Shot_2");
  keep_recorded_output_name(video, std::nullopt);
  EXPECT_EQ(video.name, "Shot_2");
}

}  // namespace
}  // namespace lt::app
