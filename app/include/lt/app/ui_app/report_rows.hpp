#pragma once
// Pieces of command replies and reports: kelve preflight rows, keyed numbers grouped by frame, a free
// audio output name, the start screen's sample slides and capitalised labels.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app {

// Appends {key, status, value?, note?, detail?}; the status is "exact", "approximate" or "unsupported"
// as the word begins, and `detail` keeps a word that was none of the three exactly.
void preflight_row(Json& rows, std::string_view key, const Json& value, std::string_view status,
                   const std::optional<std::string>& note);
void preflight_effect_row(Json& rows, std::string key, std::string_view status, std::string_view note);

struct KeyedValueGroup {
  std::optional<std::string> label;
  double frame = 0;
  Json values = Json::object();  // name -> number
};
// Adds the number (six decimals) to the group of that frame and label, or to a new group.
void add_keyed_value(std::vector<KeyedValueGroup>& groups, double frame, const std::optional<std::string>& label,
                     std::string_view name, double number);

enum class AudioCollision : std::uint8_t { keep_both = 0, refuse = 1, overwrite = 2 };
[[nodiscard]] Result<std::filesystem::path> free_audio_output_path(AudioCollision mode,
                                                                   const std::filesystem::path& wanted);

struct LauncherSlide {
  std::string kind;
  std::string title;
  std::string body;
  std::string link_label;
  std::string link;
  std::uint32_t ordinal = 0;
};
[[nodiscard]] LauncherSlide launcher_sample_slide(std::string kind, std::string title, std::string body,
                                                  std::string link_label, std::uint32_t ordinal);

// The first character in its upper-case form (which may be longer); the rest unchanged.
[[nodiscard]] std::string capitalise_first(std::string_view text);

}  // namespace lt::app
