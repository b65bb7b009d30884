#pragma once
// The two sidecars of an export job in its output folder: the immutable source (document, settings,
// context) and the live status record. Both are pretty JSON written through a ".json.tmp" sibling
// (write, flush, delete the old file, rename) and read from the file or, failing that, its sibling, so
// a reader between the delete and the rename still finds the whole record. No locks between processes:
// the last writer wins.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app {

// state: "queued", "running", "complete", "failed" or "stopped".
[[nodiscard]] Json export_job_status_json(std::string_view state, std::uint64_t done, std::uint64_t total,
                                          std::string_view file, const std::filesystem::path& source,
                                          const std::optional<std::string>& error);
[[nodiscard]] Result<void> write_json_record(const std::filesystem::path& path, const Json& value);
[[nodiscard]] Result<Json> read_json_record(const std::filesystem::path& path);
// The same file name followed by ".tmp".
[[nodiscard]] std::filesystem::path record_temp_sibling(const std::filesystem::path& path);
// Every scalar that is not a-z, A-Z, 0-9 or "-" becomes one "_".
void sanitize_name_chars(std::string_view text, std::string& out);

struct JobSidecars {
  std::filesystem::path status;
  std::filesystem::path source;
};
[[nodiscard]] JobSidecars job_sidecar_paths(std::string_view name, const std::filesystem::path& folder);

// A record's done or total: a non-negative whole number that fits 64 bits, else 0.
[[nodiscard]] std::uint64_t record_count(const Json& record, std::string_view member);
// A record's text member, or none when it is missing or not text.
[[nodiscard]] std::optional<std::string> record_text(const Json& record, std::string_view member);

}  // namespace lt::app
