#pragma once
// Checks that expression texts parse as JavaScript with `node --check`, each wrapped in a
// function the way After Effects evaluates an expression body.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lt::ae::test {

inline bool node_available() { return std::system("node --version >/dev/null 2>&1") == 0; }

// Empty when every expression parses; otherwise node's complaint.
inline std::string js_syntax_errors(const std::vector<std::string>& expressions) {
  char path[] = "/tmp/lt-ae-expr-XXXXXX.js";
  const int fd = mkstemps(path, 3);
  if (fd < 0) return "could not make a temporary file";
  close(fd);
  {
    std::ofstream out(path, std::ios::binary);
    for (const auto& e : expressions) {
      out << "(function (value, thisLayer, thisComp, thisProperty, text, time, textIndex) {\n" << e << "\n});\n";
    }
  }
  const std::string log = std::string(path) + ".log";
  const int status = std::system(("node --check " + std::string(path) + " >" + log + " 2>&1").c_str());
  std::ifstream in(log);
  std::string complaint((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  std::filesystem::remove(log);
  return status == 0 ? std::string() : complaint;
}

}  // namespace lt::ae::test
