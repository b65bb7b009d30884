#pragma once
// Checks that a generated text reads as Lua (the form Fusion's setting files take) with `luac -p`.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace lt::fusion::testing {

inline bool luac_present() { return std::system("command -v luac >/dev/null 2>&1") == 0; }

// Wraps the text as `return <text>` and runs luac -p on it; skips (with a message) when luac is absent.
inline void expect_lua_chunk(const std::string& text) {
  if (!luac_present()) {
    GTEST_SKIP() << "luac is not installed (Debian lua5.4); the Lua syntax check is skipped";
  }
  const auto path = std::filesystem::temp_directory_path() /
                    ("lt_fusion_chunk_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                     std::to_string(reinterpret_cast<uintptr_t>(&text)) + ".lua");
  {
    std::ofstream out(path, std::ios::binary);
    out << "return " << text;
  }
  const std::string command = "luac -p -- '" + path.string() + "' 2>&1";
  std::string messages;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) messages += buffer;
    const int status = pclose(pipe);
    EXPECT_EQ(status, 0) << messages;
  } else {
    ADD_FAILURE() << "luac could not be started";
  }
  std::filesystem::remove(path);
}

// A golden Fusion text from tests/fixtures; LT_UPDATE_GOLDEN=1 in the environment rewrites it from `actual`.
inline std::string read_golden(const std::string& name, const std::string* actual = nullptr) {
  const std::filesystem::path path = std::filesystem::path(LT_FIXTURES) / name;
  if (actual != nullptr && std::getenv("LT_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary) << *actual;
  }
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace lt::fusion::testing
