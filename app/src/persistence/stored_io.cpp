#include "lt/app/persistence/stored_io.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "lt/platform/file_io.hpp"
#include "lt/platform/process_query.hpp"
#include "lt/platform/system_error.hpp"
#include "lt/platform/unique_fd.hpp"
#include "lt/units/stored/stored_document.hpp"

namespace lt::app {
namespace fs = std::filesystem;

namespace {

std::string file_name_text(const fs::path& target) { return target.filename().string(); }

// Creates (or truncates) the temporary file, writes the text, flushes and closes it.
Result<void> write_temporary(const fs::path& temp, std::string_view text) {
  const int raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (raw < 0) return failure(platform::system_error_text(errno));
  platform::UniqueFd fd(raw);
  auto written = platform::write_all(fd.get(), text);
  if (!written) return written;
  if (::fsync(fd.get()) != 0) return failure(platform::system_error_text(errno));
  if (::close(fd.release()) != 0) return failure(platform::system_error_text(errno));
  return {};
}

// Keeps the old bytes once; an existing backup is never replaced. The bytes are written and flushed under a
// temporary name and only then linked into place, so a backup that exists is always complete: a crash
// part-way leaves only the temporary file, never a partial backup that later saves would take as kept.
Result<void> keep_backup(const fs::path& target, const std::string& previous) {
  const fs::path backup = v1_backup_path(target);
  std::error_code error;
  if (fs::exists(fs::symlink_status(backup, error))) return {};
  const fs::path temp = platform::folder_of(target) / ("." + file_name_text(target) + ".v1.bak.lumatrope-saving-" +
                                                       std::to_string(platform::current_process_id()));
  const auto refuse = [&](const std::string& why) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return failure("could not keep the original as " + backup.string() + ": " + why + "; the old file was kept");
  };
  if (auto written = write_temporary(temp, previous); !written) return refuse(written.error());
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
  return platform::folder_of(target) /
         ("." + file_name_text(target) + ".lumatrope-saving-" + std::to_string(platform::current_process_id()));
}

Result<Json> read_scene_text(std::string_view text) {
  auto value = parse_json(text);
  if (!value) return failure("not JSON: " + value.error());
  return units::open_document_value(std::move(*value));
}

bool previous_file_is_v1(const std::optional<std::string>& bytes) {
  if (!bytes) return false;
  if (!platform::is_valid_utf8(*bytes)) return true;
  auto value = parse_json(*bytes);
  if (!value) return true;
  return units::stored_format_of(*value) == units::StoredFormatKind::EditingForm;
}

Result<void> write_scene_file_safely(const fs::path& target, const Json& document) {
  const std::string text = pretty_json_text(units::store_document(document), 2);
  const fs::path temp = saving_temp_path(target);
  const auto discard = [&](std::string sentence) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return failure(std::move(sentence));
  };

  if (auto written = write_temporary(temp, text); !written) return discard(written.error());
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

  auto previous = platform::read_file_bytes(target);
  const std::optional<std::string> previous_bytes =
      previous ? std::optional<std::string>(std::move(*previous)) : std::nullopt;
  if (previous_file_is_v1(previous_bytes)) {
    // The compile payload comparison joins here once the kelve compiler is part of the program.
    if (auto kept = keep_backup(target, *previous_bytes); !kept) return discard(kept.error());
  }

  if (::rename(temp.c_str(), target.c_str()) != 0) return discard(platform::system_error_text(errno));
  (void)platform::sync_folder(platform::folder_of(target));
  return {};
}

Result<void> convert_scene_file(const fs::path& input, const fs::path& output, bool stored_wanted) {
  auto text = platform::read_utf8_file(input);
  if (!text) return failure(input.string() + ": " + text.error());
  auto document = read_scene_text(*text);
  if (!document) return failure(document.error());
  const Json converted = stored_wanted ? units::store_document(*document) : std::move(*document);
  auto written = platform::replace_file_contents(output, pretty_json_text(converted, 2));
  if (!written) return failure(output.string() + ": " + written.error());
  return {};
}

}  // namespace lt::app
