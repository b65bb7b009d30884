#include "lt/app/ui_app/report_rows.hpp"

#include <fmt/format.h>
#include <unicode/unistr.h>

#include "lt/app/host/text_rules.hpp"
#include "lt/platform/file_io.hpp"
#include "lt/units/design/number_values.hpp"

namespace lt::app {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSampleSlideLink = "https://lumatrope.app";
constexpr int kAudioNameAttempts = 9999;

bool exists_here(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error)) && !error;
}

std::string text_or(const fs::path& part, std::string_view fallback) {
  const std::string text = part.string();
  return text.empty() || !platform::is_valid_utf8(text) ? std::string(fallback) : text;
}

}  // namespace

void preflight_row(Json& rows, std::string_view key, const Json& value, std::string_view status,
                   const std::optional<std::string>& note) {
  std::string_view kept = "unsupported";
  if (status.starts_with("exact")) {
    kept = "exact";
  } else if (status.starts_with("approximate")) {
    kept = "approximate";
  }
  Json row = Json::object();
  row["key"] = std::string(key);
  row["status"] = std::string(kept);
  if (!value.is_null()) row["value"] = value;
  if (note) row["note"] = *note;
  if (status != "exact" && status != "approximate" && status != "unsupported") row["detail"] = std::string(status);
  rows.push_back(std::move(row));
}

void preflight_effect_row(Json& rows, std::string key, std::string_view status, std::string_view note) {
  Json row = Json::object();
  row["key"] = std::move(key);
  row["status"] = std::string(status);
  row["note"] = std::string(note);
  rows.push_back(std::move(row));
}

void add_keyed_value(std::vector<KeyedValueGroup>& groups, double frame, const std::optional<std::string>& label,
                     std::string_view name, double number) {
  const Json rounded = units::round_to_decimals(number, 6);
  for (KeyedValueGroup& group : groups) {
    if (group.frame == frame && group.label == label) {
      group.values[std::string(name)] = rounded;
      return;
    }
  }
  KeyedValueGroup group{label, frame, Json::object()};
  group.values[std::string(name)] = rounded;
  groups.push_back(std::move(group));
}

Result<fs::path> free_audio_output_path(AudioCollision mode, const fs::path& wanted) {
  if (!exists_here(wanted)) return wanted;
  if (mode == AudioCollision::refuse) return failure("audio output already exists: " + wanted.string());
  if (mode == AudioCollision::overwrite) return wanted;
  const std::string stem = text_or(wanted.stem(), "audio");
  std::string extension = text_or(wanted.extension(), ".wav").substr(1);
  if (extension.empty()) extension = "wav";
  for (int i = 2; i <= kAudioNameAttempts; ++i) {
    fs::path candidate = wanted;
    candidate.replace_filename(fmt::format("{}_{}.{}", stem, i, extension));
    if (!exists_here(candidate)) return candidate;
  }
  return failure("could not reserve an audio output name");
}

LauncherSlide launcher_sample_slide(std::string kind, std::string title, std::string body, std::string link_label,
                                    std::uint32_t ordinal) {
  return {std::move(kind), std::move(title), std::move(body), std::move(link_label), std::string(kSampleSlideLink),
          ordinal};
}

std::string capitalise_first(std::string_view text) {
  if (text.empty()) return {};
  std::size_t end = 0;
  (void)next_code_point(text, end);
  std::string first;
  icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(end)))
      .toUpper()
      .toUTF8String(first);
  return first + std::string(text.substr(end));
}

}  // namespace lt::app
