#pragma once
// Small helpers shared by the stored-form tests.
#include <fstream>
#include <sstream>
#include <string>

#include "lt/units/json.hpp"
#include "lt/units/stored/stored_context.hpp"

namespace lt::units::test {

inline Json json(std::string_view text) { return parse_json(text).value(); }
inline std::string text(const Json& value) { return compact_json_text(value); }
inline std::string text(const std::optional<Json>& value) { return value ? compact_json_text(*value) : std::string("none"); }

inline StoredValueContext frame(double width = 1920, double height = 1080, double ppf = 1, bool exact = true) {
  StoredValueContext c;
  c.width = width;
  c.height = height;
  c.ppf = ppf;
  c.exact = exact;
  return c;
}

inline std::string fixture_path(const std::string& name) { return std::string(LT_FIXTURES) + "/stored/" + name; }

inline std::string read_fixture(const std::string& name) {
  std::ifstream in(fixture_path(name), std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

}  // namespace lt::units::test
