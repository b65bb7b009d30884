#include "lt/app/export/job_records.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "lt/platform/file_io.hpp"
#include "lt/platform/system_error.hpp"
#include "lt/platform/unique_fd.hpp"

namespace lt::app {

Json export_job_status_json(std::string_view state, std::uint64_t done, std::uint64_t total, std::string_view file,
                            const std::filesystem::path& source, const std::optional<std::string>& error) {
  const bool terminal = state == "complete" || state == "failed" || state == "stopped";
  const bool recoverable = state == "failed" || state == "stopped";
  Json out = Json::object();
  out["version"] = 2;
  out["state"] = std::string(state);
  out["phase"] = std::string(state);
  out["terminal"] = terminal;
  out["recoverable"] = recoverable;
  out["done"] = done;
  out["total"] = total;
  out["file"] = std::string(file);
  out["source"] = source.string();
  out["error"] = error ? Json(*error) : Json(nullptr);
  return out;
}

std::filesystem::path record_temp_sibling(const std::filesystem::path& path) {
  return path.parent_path() / (path.filename().string() + ".tmp");
}

Result<void> write_json_record(const std::filesystem::path& path, const Json& value) {
  std::string text;
  try {
    text = pretty_json_text(value, 2);
  } catch (const std::exception& error) {
    return failure(error.what());
  }
  const std::filesystem::path temp = record_temp_sibling(path);
  {
    platform::UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (!fd.valid()) return failure(temp.string() + ": " + platform::system_error_text(errno));
    if (auto written = platform::write_all(fd.get(), text); !written) return failure(temp.string() + ": " + written.error());
    if (::fsync(fd.get()) != 0) return failure(temp.string() + ": " + platform::system_error_text(errno));
  }
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    return failure(path.string() + ": " + platform::system_error_text(errno));
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) return failure(path.string() + ": " + platform::system_error_text(errno));
  (void)platform::sync_folder(platform::folder_of(path));
  return {};
}

Result<Json> read_json_record(const std::filesystem::path& path) {
  std::string last_error;
  for (const auto& candidate : {path, record_temp_sibling(path)}) {
    auto text = platform::read_utf8_file(candidate);
    if (!text) {
      const std::string shown = candidate.string();
      last_error = text.error().rfind(shown, 0) == 0 ? text.error() : shown + ": " + text.error();
      continue;
    }
    auto parsed = parse_json(*text);
    if (parsed) return std::move(*parsed);
    last_error = candidate.string() + ": " + parsed.error();
  }
  return failure(last_error);
}

void sanitize_name_chars(std::string_view text, std::string& out) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      const bool keep = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-';
      out.push_back(keep ? static_cast<char>(b) : '_');
      ++i;
      continue;
    }
    // One underscore per scalar: skip the continuation bytes of a multi-byte sequence.
    out.push_back('_');
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
}

JobSidecars job_sidecar_paths(std::string_view name, const std::filesystem::path& folder) {
  std::string job;
  sanitize_name_chars(name, job);
  return {folder / ("." + job + ".lumatrope-export.json"), folder / ("." + job + ".lumatrope-export-source.json")};
}

std::uint64_t record_count(const Json& record, std::string_view member) {
  const Json* value = record.is_object() ? find_member(record, member) : nullptr;
  if (value == nullptr || !value->is_number_integer()) return 0;
  if (value->is_number_unsigned()) return value->get<std::uint64_t>();
  const auto s = value->get<std::int64_t>();
  return s < 0 ? 0 : static_cast<std::uint64_t>(s);
}

std::optional<std::string> record_text(const Json& record, std::string_view member) {
  const Json* value = record.is_object() ? find_member(record, member) : nullptr;
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

}  // namespace lt::app
