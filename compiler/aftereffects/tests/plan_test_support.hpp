#pragma once
// Small helpers shared by the plan compiler's tests.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "lt/units/json.hpp"

namespace lt::ae::test {

inline Json json(std::string_view text) {
  auto parsed = parse_json(text);
  EXPECT_TRUE(parsed.has_value()) << (parsed ? "" : parsed.error());
  return parsed ? *parsed : Json();
}

inline std::string fixture_path(const std::string& name) { return std::string(LT_FIXTURES) + "/" + name; }

inline std::string read_fixture(const std::string& name) {
  std::ifstream in(fixture_path(name), std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

inline double num(const Json& v) { return v.get<double>(); }

}  // namespace lt::ae::test
