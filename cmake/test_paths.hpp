#pragma once
// Where a test finds the checkout and its library's fixtures: from the environment ctest gives every
// test (LUMATROPE_RESOURCE_ROOT), not from the compile command, so that test objects compiled in two
// checkouts are the same bytes and the compiler cache serves both.
#include <cstdlib>
#include <string>

namespace lt::test_paths {
// Read once, before main: tests that unset the variable still see where the checkout is.
inline const std::string& source_root() {
  static const std::string root = [] {
    const char* value = std::getenv("LUMATROPE_RESOURCE_ROOT");
    return value != nullptr ? std::string(value) : std::string(".");
  }();
  return root;
}
inline const bool source_root_read_before_main = !source_root().empty();
}  // namespace lt::test_paths

#define LT_SOURCE_ROOT (::lt::test_paths::source_root())
#define LT_FIXTURES (::lt::test_paths::source_root() + "/" LT_FIXTURES_RELATIVE)
