#pragma once
// Which build is running: the constants fixed when the program is built and the texts derived from them
// (window title, version badge, the information text, the version record of --version-json).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lt/units/json.hpp"

namespace lt::app {

struct BuildConstants {
  std::string_view product;
  std::string_view version;  // may carry a pre-release part after "-"
  std::string_view stage;
  uint64_t revision;
  std::string_view commit;  // 40 lower-case hexadecimal digits
  std::string_view os;
  std::string_view architecture;
  bool source_dirty;
  bool optimized;
  bool verification;
};

// This build's constants. The commit and the dirty flag are read from git at build time; a source that
// is not a git checkout gives 40 zeros and clean.
[[nodiscard]] const BuildConstants& build_constants();

// "0.3.0-dev.12" shows as "0.3.0.12"; other versions as they are.
[[nodiscard]] std::string display_version_of(std::string_view version);
// The version up to its first "-".
[[nodiscard]] std::string release_base_of(std::string_view version);
// The rest of LUMATROPE_CHANNEL after "review:" (which may be empty); none otherwise.
[[nodiscard]] std::optional<std::string> review_tag_of(std::optional<std::string_view> channel);

[[nodiscard]] Json app_version_info_of(const BuildConstants& build);
[[nodiscard]] std::string build_info_text_of(const BuildConstants& build);
[[nodiscard]] std::string window_title_text_of(const BuildConstants& build, const std::optional<std::string>& review);
[[nodiscard]] std::string version_badge_text_of(const BuildConstants& build, const std::optional<std::string>& review);

// The same for this build and the process environment.
[[nodiscard]] Json app_version_info();
[[nodiscard]] std::string display_version();
[[nodiscard]] std::string build_info_text();
[[nodiscard]] std::string window_title_text();
[[nodiscard]] std::string version_badge_text();

}  // namespace lt::app
