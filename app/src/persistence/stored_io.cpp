#include "lt/app/persistence/stored_io.hpp"

#include <unistd.h>

#include <cerrno>

#include "lt/platform/file_io.hpp"
#include "lt/platform/process_query.hpp"
#include "lt/platform/system_error.hpp"
#include "lt/units/stored/stored_document.hpp"

namespace lt::app {
namespace fs = std::filesystem;

namespace {

std::string file_name_text(const fs::path& target) { return target.filename().string(); }

// Keeps the old bytes once; an existing backup is never replaced. The bytes are written and flushed under a
// temporary name and only then linked into place, so a backup that exists is always complete: a crash
// part-way leaves only the temporary file, never a partial backup that later saves would take as kept.
Result<void> keep_backup(const fs::path& target, const std::string& previous) {
  const fs::path backup = v1_backup_path(target);
  std::error_code error;
  if (fs::exists(fs::symlink_status(backup, error))) return {};
  // The copy of a private file stays private (the temp takes the target's permission bits).
  const fs::path temp =
      platform::temp_path_beside(backup, ".lumatrope-saving-" + std::to_string(platform::current_process_id()));
  const auto refuse = [&](const std::string& why) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return failure("could not keep the original as " + backup.string() + ": " + why + "; the old file was kept");
  };
  std::error_code stale;
  fs::remove(temp, stale);
  if (auto written = platform::write_temp_file(temp, target, previous); !written) return refuse(written.error());
  if (::link(temp.c_str(), backup.c_str()) != 0 && errno != EEXIST) return refuse(platform::system_error_text(errno));
  std::error_code ignored;
  fs::remove(temp, ignored);
  (void)platform::sync_folder(platform::folder_of(target));
  return {};
}

}  // namespace

fs::path v1_backup_path(const fs::path& target) {
  return platform::folder_of(target) / (file_name_text(target) + ".v1.bak");
}

fs::path saving_temp_path(const fs::path& target) {
  return platform::temp_path_beside(target, ".lumatrope-saving-" + std::to_string(platform::current_process_id()));
}

Result<Json> read_scene_text(std::string_view text) {
  auto value = parse_json(text, units::kMaxStoredJsonDepth);
  if (!value) return failure("not JSON: " + value.error());
  return units::open_document_value(std::move(*value));
}

bool previous_file_is_v1(const std::optional<std::string>& bytes) {
  if (!bytes) return false;
  if (!platform::is_valid_utf8(*bytes)) return true;
  auto value = parse_json(*bytes, units::kMaxStoredJsonDepth);
  if (!value) return true;
  return units::stored_format_of(*value) == units::StoredFormatKind::EditingForm;
}

namespace {

// Puts `text` in place of `target` only once it has been written beside it, flushed, read back and opened
// again as `document`. A save of the stored form keeps the bytes of an older-form file it replaces.
Result<void> replace_with_checked_text(const fs::path& target, const std::string& text, const Json& document,
                                       bool keep_v1_backup) {
  const fs::path temp = saving_temp_path(target);
  const auto discard = [&](std::string sentence) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return failure(std::move(sentence));
  };

  // A temp left by an earlier process that had our id is stale.
  std::error_code ignored;
  fs::remove(temp, ignored);
  if (auto written = platform::write_temp_file(temp, target, text); !written) return discard(written.error());
  auto read_back = platform::read_utf8_file(temp);
  if (!read_back) return discard("read-back failed: " + read_back.error());
  auto reopened = read_scene_text(*read_back);
  if (!reopened) {
    return discard("the file just written does not read back (" + reopened.error() + "); the old file was kept");
  }
  if (compact_json_text(*reopened) != compact_json_text(document)) {
    return discard(
        "the file just written does not read back as the project in memory; the old file was kept and nothing was "
        "replaced");
  }

  if (keep_v1_backup) {
    auto previous = platform::read_file_bytes(target);
    const std::optional<std::string> previous_bytes =
        previous ? std::optional<std::string>(std::move(*previous)) : std::nullopt;
    if (previous_file_is_v1(previous_bytes)) {
      // Replacing an older file must not change what a send of the project builds.
      FontCatalogue fonts;
      const fs::path folder = fs::absolute(platform::folder_of(target));
      auto in_memory = compile_payload_text(document, fonts, folder);
      if (!in_memory) return discard("payload check: " + in_memory.error());
      auto written = compile_payload_text(*reopened, fonts, folder);
      if (!written) return discard("payload check: " + written.error());
      if (*in_memory != *written) {
        return discard(
            "the compile payload of the file just written differs from the project in memory; the old file was kept");
      }
      if (auto kept = keep_backup(target, *previous_bytes); !kept) return discard(kept.error());
    }
  }

  if (::rename(temp.c_str(), target.c_str()) != 0) return discard(platform::system_error_text(errno));
  (void)platform::sync_folder(platform::folder_of(target));
  return {};
}

}  // namespace

Result<void> write_scene_file_safely(const fs::path& target, const Json& document) {
  return replace_with_checked_text(target, pretty_json_text(units::store_document(document), 2), document, true);
}

Result<void> convert_scene_file(const fs::path& input, const fs::path& output, bool stored_wanted) {
  auto text = platform::read_utf8_file(input);
  if (!text) return failure(input.string() + ": " + text.error());
  auto document = read_scene_text(*text);
  if (!document) return failure(document.error());
  const std::string converted = pretty_json_text(stored_wanted ? units::store_document(*document) : *document, 2);
  auto written = replace_with_checked_text(output, converted, *document, false);
  if (!written) return failure(output.string() + ": " + written.error());
  return {};
}

}  // namespace lt::app
