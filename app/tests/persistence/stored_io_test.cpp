#include "lt/app/persistence/stored_io.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/support/test_support.hpp"

namespace fs = std::filesystem;
using namespace lt::app;
using lt::app::testing::read_text;
using lt::app::testing::run_in_process;
using lt::app::testing::scratch_folder;
using lt::app::testing::write_text;

namespace {

const std::string kScene = std::string(LT_SOURCE_ROOT) + "/app/tests/persistence/fixtures/scene.json";

lt::Json scene_document() { return *lt::parse_json(read_text(kScene)); }

size_t files_in(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

}  // namespace

TEST(StoredIo, SavingToANewPathWritesTheStoredFormOnly) {
  const fs::path folder = scratch_folder("save-new");
  const fs::path target = folder / "a.kelverproj";
  ASSERT_TRUE(write_scene_file_safely(target, scene_document()));
  auto saved = lt::parse_json(read_text(target));
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)["format"], "lumatrope/2");
  EXPECT_EQ(files_in(folder), 1u);
  auto reopened = read_scene_text(read_text(target));
  ASSERT_TRUE(reopened);
  EXPECT_EQ(lt::compact_json_text(*reopened), lt::compact_json_text(scene_document()));
}

TEST(StoredIo, FirstSaveOverAnOlderFileKeepsItsBytesOnce) {
  const fs::path folder = scratch_folder("save-old");
  const fs::path target = folder / "b.kelverproj";
  const std::string old_bytes = read_text(kScene);
  write_text(target, old_bytes);
  ASSERT_TRUE(write_scene_file_safely(target, scene_document()));
  EXPECT_EQ(read_text(v1_backup_path(target)), old_bytes);

  // The target is now of the stored form: later saves make no backup and leave the old one alone.
  write_text(v1_backup_path(target), "older backup");
  ASSERT_TRUE(write_scene_file_safely(target, scene_document()));
  EXPECT_EQ(read_text(v1_backup_path(target)), "older backup");

  // An older file whose backup already exists keeps that backup and is replaced.
  write_text(target, old_bytes);
  ASSERT_TRUE(write_scene_file_safely(target, scene_document()));
  EXPECT_EQ(read_text(v1_backup_path(target)), "older backup");
  EXPECT_EQ(files_in(folder), 2u);
}

TEST(StoredIo, FailuresLeaveTheTargetUntouched) {
  const fs::path folder = scratch_folder("save-fail");
  auto missing = write_scene_file_safely(folder / "no-folder" / "c.kelverproj", scene_document());
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("No such file or directory"), std::string::npos);

  // A folder standing at the target cannot be replaced; the temporary file goes away again.
  fs::create_directories(folder / "d.kelverproj" / "inside");
  EXPECT_FALSE(write_scene_file_safely(folder / "d.kelverproj", scene_document()));
  EXPECT_TRUE(fs::is_directory(folder / "d.kelverproj" / "inside"));
  EXPECT_EQ(files_in(folder), 1u);
}

TEST(StoredIo, SavesKeepPermissionBitsAndFitLongNames) {
  const fs::path folder = scratch_folder("save-mode");
  const fs::path target = folder / "private.kelverproj";
  ASSERT_TRUE(write_scene_file_safely(target, scene_document()));
  ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
  ASSERT_TRUE(write_scene_file_safely(target, scene_document()));
  EXPECT_EQ(lt::platform::permission_bits(target), 0600u);
  // An older private file's backup copy is as private as the file.
  const fs::path older = folder / "older.kelverproj";
  write_text(older, read_text(kScene));
  ASSERT_EQ(::chmod(older.c_str(), 0640), 0);
  ASSERT_TRUE(write_scene_file_safely(older, scene_document()));
  EXPECT_EQ(lt::platform::permission_bits(older), 0640u);
  EXPECT_EQ(lt::platform::permission_bits(v1_backup_path(older)), 0640u);

  // A name at the file-name limit still gets a temporary file beside it.
  const fs::path long_target = folder / (std::string(255 - 11, 'p') + ".kelverproj");
  EXPECT_LE(saving_temp_path(long_target).filename().string().size(), 255u);
  ASSERT_TRUE(write_scene_file_safely(long_target, scene_document()));
  EXPECT_EQ(files_in(folder), 4u);
}

TEST(StoredIo, OlderFormTestAndPaths) {
  EXPECT_FALSE(previous_file_is_v1(std::nullopt));
  EXPECT_TRUE(previous_file_is_v1(std::string("\xff\xfe")));
  EXPECT_TRUE(previous_file_is_v1(std::string("{")));
  EXPECT_TRUE(previous_file_is_v1(std::string(R"({"tracks":[]})")));
  EXPECT_FALSE(previous_file_is_v1(std::string(R"({"format":"lumatrope/2"})")));
  EXPECT_FALSE(previous_file_is_v1(std::string(R"({"format":"lumatrope/9"})")));
  EXPECT_EQ(v1_backup_path("x/y.kelverproj"), fs::path("x/y.kelverproj.v1.bak"));
  EXPECT_EQ(saving_temp_path("y.kelverproj"),
            fs::path(".") / (".y.kelverproj.lumatrope-saving-" + std::to_string(::getpid())));
  EXPECT_TRUE(read_scene_text("[1,").error().starts_with("not JSON: "));
  EXPECT_TRUE(read_scene_text(R"({"format":"lumatrope/9"})").error().starts_with("This file is lumatrope/9"));
}

TEST(StoredConversionMode, ConvertsBothWaysAndInPlace) {
  const fs::path folder = scratch_folder("convert");
  const std::string stored = (folder / "s.kelverproj").string();
  const std::string editing = (folder / "e.json").string();
  auto run = run_in_process({"--to-v2", kScene, stored});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "wrote " + stored + "\n");
  EXPECT_EQ((*lt::parse_json(read_text(stored)))["format"], "lumatrope/2");
  EXPECT_FALSE(read_text(stored).ends_with("\n"));

  run = run_in_process({"--to-v1", stored, editing});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(read_text(editing), lt::pretty_json_text(scene_document(), 2));

  // Same input and output: the file is replaced by its converted form.
  run = run_in_process({"--to-v2", editing, editing});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(read_text(editing), read_text(stored));
}

// Arrays nesting `levels` deep around a number.
lt::Json nested_arrays(int levels) {
  lt::Json value = 1;
  for (int level = 0; level < levels; ++level) value = lt::Json::array({std::move(value)});
  return value;
}

TEST(StoredConversionMode, WhatIsWrittenOpensAgain) {
  const fs::path folder = scratch_folder("convert-depth");
  // A scene at the nesting limit: its stored form nests two levels deeper and must still open.
  lt::Json deep = scene_document();
  deep["deep"] = nested_arrays(lt::kMaxJsonDepth - 1);
  write_text(folder / "deep.json", lt::pretty_json_text(deep, 2));
  const std::string stored = (folder / "deep.kelverproj").string();
  const std::string back = (folder / "back.json").string();
  auto run = run_in_process({"--to-v2", (folder / "deep.json").string(), stored});
  ASSERT_EQ(run.code, 0) << run.err;
  run = run_in_process({"--to-v1", stored, back});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(read_text(back), lt::pretty_json_text(deep, 2));
  auto reopened = read_scene_text(read_text(stored));
  ASSERT_TRUE(reopened) << reopened.error();
  EXPECT_EQ(lt::compact_json_text(*reopened), lt::compact_json_text(deep));

  // Outputs that would not open again as the document read are refused before anything is replaced,
  // and no "wrote" is printed.
  lt::Json deeper = scene_document();
  deeper["deep"] = nested_arrays(lt::kMaxJsonDepth);
  struct Case {
    const char* mode;
    std::string input;
    const char* why;
  };
  const Case cases[] = {
      // An editing document past the limit could only be stored deeper still.
      {"--to-v2", lt::pretty_json_text(deeper, 2), "JSON nests deeper than 64 levels"},
      // A held document that names a stored format of its own would open as something else.
      {"--to-v1", R"({"format":"lumatrope/2","x-legacy":{"document":{"format":"lumatrope/2","bins":[1]}}})",
       "does not read back as the project in memory"},
  };
  for (const auto& c : cases) {
    write_text(folder / "in.json", c.input);
    write_text(folder / "out.json", "keep me");
    run = run_in_process({c.mode, (folder / "in.json").string(), (folder / "out.json").string()});
    EXPECT_EQ(run.code, 2) << c.mode;
    EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(read_text(folder / "out.json"), "keep me");
  }
  EXPECT_EQ(files_in(folder), 5u);

  // A document edited past the limit in memory is refused by the save, not written.
  write_text(folder / "target.kelverproj", "keep me");
  EXPECT_FALSE(write_scene_file_safely(folder / "target.kelverproj", deeper));
  EXPECT_EQ(read_text(folder / "target.kelverproj"), "keep me");
}

TEST(StoredConversionMode, Refusals) {
  const fs::path folder = scratch_folder("convert-bad");
  auto usage = run_in_process({"--to-v2", kScene});
  EXPECT_EQ(usage.code, 2);
  EXPECT_EQ(usage.err, "usage: --to-v2 <in> <out>\n");

  write_text(folder / "bad.json", "{nope");
  write_text(folder / "out.json", "keep me");
  auto bad = run_in_process({"--to-v2", (folder / "bad.json").string(), (folder / "out.json").string()});
  EXPECT_EQ(bad.code, 2);
  EXPECT_TRUE(bad.err.starts_with("not JSON: ")) << bad.err;
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(read_text(folder / "out.json"), "keep me");

  auto unreadable = run_in_process({"--to-v1", (folder / "none.json").string(), (folder / "out.json").string()});
  EXPECT_EQ(unreadable.code, 2);
  EXPECT_TRUE(unreadable.err.starts_with((folder / "none.json").string() + ": "));

  auto unwritable = run_in_process({"--to-v1", kScene, (folder / "no" / "out.json").string()});
  EXPECT_EQ(unwritable.code, 2);
  EXPECT_TRUE(unwritable.err.starts_with((folder / "no" / "out.json").string() + ": "));
}
