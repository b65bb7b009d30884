#include "lt/app/persistence/autosave.hpp"

#include <gtest/gtest.h>

#include "host/support/test_support.hpp"

namespace fs = std::filesystem;
using namespace lt::app;
using lt::Json;
using lt::app::testing::read_text;
using lt::app::testing::scratch_folder;
using lt::app::testing::write_text;
using Kind = AutosaveOutcome::Kind;

namespace {

Json small_project(std::string_view name) {
  return *lt::parse_json(std::string(R"({"name": ")") + std::string(name) +
                         R"(", "sceneFps": 30, "ppf": 1, "tracks": [{"id": "t", "clips": []}], "audioTracks": []})");
}

struct Writer {
  AutosaveState state = new_autosave_state();
  fs::path folder;
  SteadyTime now = std::chrono::steady_clock::now();
  std::optional<fs::path> project_path;

  AutosaveOutcome step(const Json* document, bool unsaved, std::string_view name, std::int64_t position = 1,
                       bool busy = false) {
    AutosaveRequest request;
    request.document = document;
    request.unsaved = unsaved;
    request.busy = busy;
    request.project_name = name;
    request.project_path = &project_path;
    request.history_position = position;
    return write_autosave_snapshot(state, folder, now, request);
  }
};

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void set_age(const fs::path& file, std::int64_t seconds, WallTime now) {
  const auto when = now - std::chrono::seconds(seconds);
  fs::last_write_time(file,
                      std::chrono::file_clock::from_sys(std::chrono::time_point_cast<std::chrono::seconds>(when)));
}

}  // namespace

TEST(AutosaveNames, SafeNamesAndSessionIds) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Promo/cut: *final* [v2]", "Promocut final v2"},
      {"  !!! ", "Untitled"},
      {"   ", "Untitled"},
      {"Ünïcode-ναί 12", "Ünïcode-ναί 12"},
  };
  for (const auto& [name, safe] : cases) EXPECT_EQ(safe_project_name(name), safe) << name;

  const WallTime at = WallTime(std::chrono::milliseconds(0x1'0000'00ab));
  EXPECT_EQ(make_session_id(0x4d2, at), "4d2ab");
  for (std::string_view good : {"4d2ab", "0"}) EXPECT_TRUE(is_session_id(good)) << good;
  for (std::string_view bad : {"", "4D2", "../x", "a-b", "12345678901234567"}) EXPECT_FALSE(is_session_id(bad)) << bad;
  EXPECT_EQ(session_from_file_name("autosave-Promo-4d2ab.kelverproj"), "4d2ab");
  EXPECT_EQ(session_from_file_name("autosave.kelverproj"), "");
}

TEST(AutosaveWriter, WritesSkipsUnchangedAndClearsAfterSave) {
  Writer w;
  w.folder = scratch_folder("autosave-write") / "recovered";
  const Json project = small_project("Promo");
  const AutosaveOutcome first = w.step(&project, true, "Promo/1");
  ASSERT_EQ(first.kind, Kind::Written) << first.error;
  const std::string base = "autosave-Promo1-" + w.state.session_id;
  EXPECT_EQ(first.path, w.folder / (base + ".kelverproj"));
  auto info = lt::parse_json(read_text(w.folder / (base + ".json")));
  ASSERT_TRUE(info);
  EXPECT_EQ(lt::compact_json_text(lt::member_names(*info)), R"(["original_path","saved_unix","name","session"])");
  EXPECT_EQ((*info)["name"], "Promo/1");
  EXPECT_TRUE(session_is_live(w.folder, w.state.session_id));

  // Inside the interval nothing is looked at; after it an unchanged document is not written again.
  EXPECT_EQ(w.step(&project, true, "Promo/1", 2).kind, Kind::Skipped);
  EXPECT_EQ(w.state.next_due, w.now + kAutosaveInterval);
  w.now += kAutosaveInterval;
  fs::remove(first.path);
  EXPECT_EQ(w.step(&project, true, "Promo/1", 2).kind, Kind::Skipped);
  EXPECT_FALSE(fs::exists(first.path));
  EXPECT_EQ(w.state.checked_position, 2);

  // Busy with an unchanged position asks for no wake-up; with a new position, 10 s later.
  EXPECT_EQ(w.step(&project, true, "Promo/1", 2, true).kind, Kind::Skipped);
  EXPECT_FALSE(w.state.next_due);
  EXPECT_EQ(w.step(&project, true, "Promo/1", 3, true).kind, Kind::Skipped);
  EXPECT_EQ(w.state.next_due, w.now + kAutosaveBusyRetry);

  // A renamed project replaces the earlier files of the session.
  w.now += kAutosaveInterval;
  const Json renamed = small_project("Other");
  ASSERT_EQ(w.step(&renamed, true, "Other", 4).kind, Kind::Written);
  EXPECT_EQ(names_in(w.folder), (std::vector<std::string>{"autosave-" + w.state.session_id + ".lock",
                                                          "autosave-Other-" + w.state.session_id + ".json",
                                                          "autosave-Other-" + w.state.session_id + ".kelverproj"}));

  // Saved: the session's files and lock go, then there is nothing to clear.
  EXPECT_EQ(w.step(&renamed, false, "Other", 4).kind, Kind::Cleared);
  EXPECT_TRUE(names_in(w.folder).empty());
  EXPECT_EQ(w.step(&renamed, false, "Other", 4).kind, Kind::Skipped);
}

TEST(AutosaveWriter, AFailedWriteSaysWhyAndTriesAgainLater) {
  Writer w;
  const fs::path root = scratch_folder("autosave-fail");
  w.folder = root / "recovered";
  write_text(w.folder, "a file where the folder should be");
  const Json project = small_project("P");
  const AutosaveOutcome outcome = w.step(&project, true, "P");
  ASSERT_EQ(outcome.kind, Kind::Failed);
  EXPECT_TRUE(outcome.error.starts_with("autosave: ")) << outcome.error;
  EXPECT_FALSE(w.state.checked_position);
  EXPECT_EQ(w.state.next_due, w.now + kAutosaveInterval);
}

TEST(AutosaveRecovery, ListsLeftBehindSessionsNewestFirst) {
  const fs::path folder = scratch_folder("autosave-list");
  const Json project = small_project("P");
  Writer dead;
  dead.folder = folder;
  ASSERT_EQ(dead.step(&project, true, "Dead").kind, Kind::Written);
  release_session_lock(dead.state, folder);  // the process ended without closing
  ASSERT_EQ(dead.step(&project, false, "Dead").kind, Kind::Cleared);
  Writer gone;
  gone.folder = folder;
  gone.state.session_id = "abc";
  ASSERT_EQ(gone.step(&project, true, "Gone").kind, Kind::Written);
  release_session_lock(gone.state, folder);
  Writer alive;
  alive.folder = folder;
  alive.state.session_id = "def";
  ASSERT_EQ(alive.step(&project, true, "Alive").kind, Kind::Written);

  // A snapshot without info, whose stored session would name a path, is still listed by its file.
  write_text(folder / "autosave-Bare-123.kelverproj", lt::compact_json_text(project));
  write_text(folder / "autosave-Odd-777.kelverproj", lt::compact_json_text(project));
  write_text(folder / "autosave-Odd-777.json", R"({"saved_unix": 2.0, "name": "Odd", "session": "../def"})");
  const WallTime now = std::chrono::system_clock::now();
  set_age(folder / "autosave-Bare-123.kelverproj", 3600, now);
  set_age(folder / "autosave-Odd-777.kelverproj", 7200, now);

  const auto listed = list_autosave_snapshots(folder, "own");
  std::vector<std::string> files;
  for (const RecoverableSnapshot& s : listed) files.push_back(s.path.filename().string());
  EXPECT_EQ(files, (std::vector<std::string>{"autosave-Gone-abc.kelverproj", "autosave-Bare-123.kelverproj",
                                             "autosave-Odd-777.kelverproj"}));
  EXPECT_EQ(listed[1].name, "Untitled");
  EXPECT_EQ(listed[1].session_id, "123");
  EXPECT_EQ(listed[2].session_id, "../def");
  EXPECT_EQ(lt::compact_json_text(snapshot_to_json(listed[0]))
                .find(R"({"file":"autosave-Gone-abc.kelverproj","name":"Gone","original_path":null,"saved_unix":)"),
            0u);
  EXPECT_TRUE(list_autosave_snapshots(folder, "abc").size() == 2);  // the caller's own session is left out

  set_aside_snapshot(listed[0].path);
  EXPECT_TRUE(fs::exists(folder / "discarded-autosave-Gone-abc.kelverproj"));
  EXPECT_TRUE(fs::exists(folder / "discarded-autosave-Gone-abc.json"));
  EXPECT_EQ(list_autosave_snapshots(folder, "own").size(), 2u);
  EXPECT_TRUE(list_autosave_snapshots(folder / "missing", "own").empty());
}

TEST(AutosaveRecovery, PruningKeepsSnapshotsAndYoungOrLiveFiles) {
  const fs::path folder = scratch_folder("autosave-prune");
  const WallTime now = std::chrono::system_clock::now();
  const std::pair<std::string, std::int64_t> files[] = {
      {"discarded-old.kelverproj", 30 * 86'400 + 5},
      {"discarded-thirty.kelverproj", 30 * 86'400 - 5},
      {"autosave-aaa.lock", 86'400 + 5},
      {"autosave-bbb.lock", 86'400 - 5},
      {"autosave-X-aaa.kelverproj", 90 * 86'400},
      {"autosave-..-x.lock", 2 * 86'400},
  };
  for (const auto& [name, age] : files) {
    write_text(folder / name, "");
    set_age(folder / name, age, now);
  }
  Writer live;
  live.folder = folder;
  live.state.session_id = "ccc";
  const Json project = small_project("P");
  ASSERT_EQ(live.step(&project, true, "L").kind, Kind::Written);
  set_age(folder / "autosave-ccc.lock", 3 * 86'400, now);

  EXPECT_EQ(prune_recovered_folder(folder, now), 2u);
  EXPECT_FALSE(fs::exists(folder / "discarded-old.kelverproj"));
  EXPECT_FALSE(fs::exists(folder / "autosave-aaa.lock"));
  for (std::string_view kept : {"discarded-thirty.kelverproj", "autosave-bbb.lock", "autosave-X-aaa.kelverproj",
                                "autosave-ccc.lock", "autosave-..-x.lock"}) {
    EXPECT_TRUE(fs::exists(folder / kept)) << kept;
  }
  EXPECT_EQ(prune_recovered_folder(folder / "missing", now), 0u);
}

TEST(AutosaveRecovery, ReadingASnapshot) {
  const fs::path folder = scratch_folder("autosave-read");
  write_text(folder / "autosave-a-1.kelverproj", "{oops");
  auto bad = read_snapshot_document(folder / "autosave-a-1.kelverproj");
  ASSERT_FALSE(bad);
  EXPECT_TRUE(bad.error().starts_with("not JSON: ")) << bad.error();
  auto missing = read_snapshot_document(folder / "none.kelverproj");
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().starts_with((folder / "none.kelverproj").string() + ": ")) << missing.error();
}
