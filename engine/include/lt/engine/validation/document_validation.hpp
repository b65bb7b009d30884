#pragma once
// Lists everything in a project document (or one scene) that reading, drawing or editing would
// stumble over. Never changes the document and never fails: each malformed part becomes an
// entry and the walk goes on. Group nesting deeper than 32 is reported, not followed.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::engine {

struct ValidationEntry {
  std::string path;
  std::string message;
  friend bool operator==(const ValidationEntry&, const ValidationEntry&) = default;
};

struct ValidationReport {
  std::vector<ValidationEntry> problems;
  std::vector<ValidationEntry> notes;
  std::uint64_t clips = 0;
  std::uint64_t tracks = 0;
  std::uint64_t depth = 0;
};

// Clip ids met so far in one scene, with the path where each was first seen.
using SeenClipIds = std::unordered_map<std::string, std::string>;

[[nodiscard]] ValidationReport validate_document(const Json& document);
[[nodiscard]] ValidationReport validate_scene(const Json& scene);
void validate_tracks(const Json& tracks, const std::string& path, std::uint64_t depth, double ppf, SeenClipIds& seen,
                     ValidationReport& report);
[[nodiscard]] std::string validation_summary(const ValidationReport& report);

}  // namespace lt::engine
