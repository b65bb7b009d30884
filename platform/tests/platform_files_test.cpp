#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "lt/platform/channel.hpp"
#include "lt/platform/file_io.hpp"
#include "lt/platform/file_lock.hpp"
#include "lt/platform/private_temp.hpp"
#include "lt/platform/process_query.hpp"
#include "lt/platform/process_spawn.hpp"

namespace fs = std::filesystem;
using namespace lt::platform;

namespace {

fs::path fresh_folder(const std::string& name) {
  fs::path folder = fs::temp_directory_path() / ("lt-platform-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

}  // namespace

TEST(FileIo, ReplaceWritesWholeFileAndLeavesNoTemporary) {
  const fs::path folder = fresh_folder("replace");
  const fs::path target = folder / "scene.json";
  ASSERT_TRUE(replace_file_contents(target, "first"));
  ASSERT_TRUE(replace_file_contents(target, "second, longer"));
  EXPECT_EQ(*read_file_bytes(target), "second, longer");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST(FileIo, FailedReplaceKeepsTarget) {
  const fs::path folder = fresh_folder("replace-fail");
  const fs::path target = folder / "missing-folder" / "x.json";
  auto result = replace_file_contents(target, "text");
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().find("No such file"), std::string::npos);
}

TEST(FileIo, ReadsRefuseMissingFilesFoldersAndBadUtf8) {
  const fs::path folder = fresh_folder("read");
  EXPECT_FALSE(read_file_bytes(folder / "none"));
  EXPECT_FALSE(read_file_bytes(folder));
  ASSERT_TRUE(replace_file_contents(folder / "bad", std::string("ok\xC3(", 4)));
  EXPECT_TRUE(read_file_bytes(folder / "bad"));
  EXPECT_FALSE(read_utf8_file(folder / "bad"));
}

TEST(FileIo, ReadsRefuseWhatIsNotABoundedRegularFile) {
  const fs::path folder = fresh_folder("read-bounds");
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  // Sparse: the size is there without the bytes.
  const fs::path huge = folder / "huge.json";
  {
    const int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kMaxReadFileBytes + 1)), 0);
    ::close(fd);
  }
  struct Case {
    fs::path path;
    std::string why;
  };
  const Case cases[] = {
      {"/dev/zero", "/dev/zero is not a regular file"},
      {folder / "pipe", (folder / "pipe").string() + " is not a regular file"},
      {huge, huge.string() + " is larger than 1 GiB"},
  };
  for (const auto& c : cases) {
    auto bytes = read_file_bytes(c.path);
    ASSERT_FALSE(bytes) << c.path;
    EXPECT_EQ(bytes.error(), c.why);
    EXPECT_EQ(read_utf8_file(c.path).error(), c.why);
  }
}

TEST(FileIo, ReplaceKeepsPermissionBitsAndNewFilesTakeTheMode) {
  const fs::path folder = fresh_folder("replace-mode");
  const auto mode_of = [](const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 07777u;
  };
  for (const unsigned mode : {0600u, 0640u, 0400u, 0755u}) {
    const fs::path target = folder / ("kept-" + std::to_string(mode));
    ASSERT_TRUE(replace_file_contents(target, "old"));
    ASSERT_EQ(::chmod(target.c_str(), mode), 0);
    ASSERT_TRUE(replace_file_contents(target, "new"));
    EXPECT_EQ(mode_of(target), mode) << std::oct << mode;
    EXPECT_EQ(*read_file_bytes(target), "new");
  }
  ASSERT_TRUE(replace_file_contents(folder / "fresh", "x", 0600));
  EXPECT_EQ(mode_of(folder / "fresh"), 0600u);
}

TEST(FileIo, TempNamesFitTheNameLimitForLongTargets) {
  const fs::path folder = fresh_folder("replace-long");
  // Names at the limit, in one-byte and in three-byte characters (a cut never splits a character).
  std::string wide;
  while (wide.size() + 3 <= kMaxFileNameBytes) wide += "\xE6\x97\xA5";
  for (const std::string& name : {std::string(kMaxFileNameBytes, 'n'), wide, std::string("short.json")}) {
    const fs::path target = folder / name;
    const fs::path temp = temp_path_beside(target, ".tmp-123456-7");
    EXPECT_LE(temp.filename().string().size(), kMaxFileNameBytes);
    EXPECT_TRUE(is_valid_utf8(temp.filename().string()));
    EXPECT_EQ(temp.parent_path(), folder);
    ASSERT_TRUE(replace_file_contents(target, "one")) << name.size();
    ASSERT_TRUE(replace_file_contents(target, "two")) << name.size();
    EXPECT_EQ(*read_file_bytes(target), "two");
  }
  EXPECT_EQ(temp_path_beside(folder / "short.json", ".t"), folder / ".short.json.t");
  // Two long names that start alike get different temp names.
  EXPECT_NE(temp_path_beside(folder / (std::string(250, 'n') + "-a"), ".t"),
            temp_path_beside(folder / (std::string(250, 'n') + "-b"), ".t"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
}

TEST(FileIo, Utf8Validation) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {{"plain", true},     {"caf\xC3\xA9", true},   {"\xF0\x9F\x98\x80", true},  {"\xC3", false},
                        {"\xC0\xAF", false}, {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false}, {"\xFF", false},
                        {"a\xE2\x82", false}};
  for (const auto& c : cases) EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << c.bytes;
}

TEST(FileIo, CreateNewRefusesExistingFile) {
  const fs::path folder = fresh_folder("create");
  EXPECT_EQ(*create_new_file(folder / "a", "one"), CreateNewOutcome::created);
  EXPECT_EQ(*create_new_file(folder / "a", "two"), CreateNewOutcome::already_exists);
  EXPECT_EQ(*read_file_bytes(folder / "a"), "one");
}

TEST(PrivateTemp, FolderIsPrivateAndFilesDoNotFollowLinks) {
  auto folder = private_temp_folder();
  ASSERT_TRUE(folder) << folder.error();
  struct stat info {};
  ASSERT_EQ(::lstat(folder->c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  const fs::path link = *folder / ("link-test-" + std::to_string(::getpid()));
  fs::remove(link);
  fs::create_symlink("/etc/hostname", link);
  EXPECT_FALSE(open_private_file(link, O_RDONLY));
  fs::remove(link);

  const fs::path file = *folder / ("file-test-" + std::to_string(::getpid()));
  auto fd = open_private_file(file, O_WRONLY | O_CREAT | O_TRUNC);
  ASSERT_TRUE(fd);
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  fs::remove(file);
}

TEST(FileLockTest, SecondLockIsRefusedUntilFirstIsDropped) {
  const fs::path path = fresh_folder("lock") / "editor.window-lock";
  auto first = try_lock_file(path);
  ASSERT_TRUE(first);
  ASSERT_TRUE(std::holds_alternative<FileLock>(*first));
  EXPECT_TRUE(write_lock_owner(std::get<FileLock>(*first), "1234"));
  auto second = try_lock_file(path);
  ASSERT_TRUE(second);
  EXPECT_TRUE(std::holds_alternative<LockHeldElsewhere>(*second));
  first->emplace<LockHeldElsewhere>();
  auto third = try_lock_file(path);
  ASSERT_TRUE(third);
  EXPECT_TRUE(std::holds_alternative<FileLock>(*third));
  EXPECT_EQ(*read_file_bytes(path), "1234");
}

TEST(ProcessSpawn, ArgumentsReachTheProgramUnchanged) {
  // A shell would expand these; an argument array passes them as they are.
  auto run = run_process_capturing({"printf", "%s|%s", "$(echo hi); rm -rf /", "a b*"}, "");
  ASSERT_TRUE(run) << run.error();
  EXPECT_EQ(run->exit_code, 0);
  EXPECT_EQ(run->output, "$(echo hi); rm -rf /|a b*");
}

TEST(ProcessSpawn, FeedsInputAndReportsExitCodeAndEnvironment) {
  SpawnOptions options;
  options.environment = {{"LT_SPAWN_PROBE", "set"}};
  auto run = run_process_capturing({"sh", "-c", "cat; echo \"$LT_SPAWN_PROBE\" >&2; exit 7"}, "piped in", options);
  ASSERT_TRUE(run) << run.error();
  EXPECT_EQ(run->exit_code, 7);
  EXPECT_EQ(run->output, "piped in");
  EXPECT_EQ(run->error, "set\n");
  EXPECT_FALSE(run_process_capturing({"/nonexistent/program"}, ""));
}

TEST(ProcessQuery, KnowsItself) {
  ASSERT_TRUE(current_executable_path());
  EXPECT_TRUE(process_is_alive(current_process_id()));
  EXPECT_FALSE(process_is_alive(-3));
  EXPECT_EQ(process_executable(current_process_id()), current_executable_path());
}

TEST(ChannelTest, DeliversInOrderAcrossThreadsAndEndsOnClose) {
  lt::Channel<int> channel;
  std::thread producer([&] {
    for (int i = 0; i < 100; ++i) channel.send(i);
    channel.close();
  });
  int expected = 0;
  while (auto value = channel.receive()) EXPECT_EQ(*value, expected++);
  producer.join();
  EXPECT_EQ(expected, 100);
  EXPECT_FALSE(channel.send(5));
  EXPECT_FALSE(channel.receive_for(std::chrono::milliseconds(1)));
}
