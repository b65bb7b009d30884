#pragma once
// What an export produces: the 28 keys the Export panel, export.set and recorded jobs set through one
// checked routine, so every caller gets the same checks and refusal sentences. UI thread only; a worker
// builds its own copy from the recorded form.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app {

enum class ExportFormat : std::uint8_t { still = 0, sequence = 1, gif = 2, video = 3, audio = 4 };
enum class ExportRange : std::uint8_t { comp = 0, in_out = 1, playhead = 2 };
enum class CollisionMode : std::uint8_t { numbered = 0, ask = 1, replace = 2 };

struct ExportSettings {
  ExportFormat format = ExportFormat::sequence;
  ExportRange range = ExportRange::comp;
  std::string stillType = "png";
  std::string sequenceType = "png";
  bool alpha = true;
  std::uint8_t jpegQuality = 90;
  std::uint64_t digits = 5;
  std::int64_t startAt = 0;
  std::uint32_t gifFps = 15;
  std::uint32_t gifScale = 50;
  bool gifLoop = true;
  std::string videoCodec = "h264";
  std::string container = "mp4";
  std::uint8_t quality = 72;  // 0 to 100
  bool videoAlpha = false;
  bool sound = true;
  std::string soundCodec = "aac";
  std::uint32_t soundRate = 48000;
  std::string audioCodec = "wav";
  std::uint32_t audioRate = 48000;
  bool stereo = true;
  std::string depth = "24";
  std::uint32_t mp3Bitrate = 192;
  std::uint32_t scale = 100;
  std::uint32_t supersampling = 0;  // 0: the automatic tiers
  std::string dir;
  std::string name;
  CollisionMode collision = CollisionMode::ask;

  friend bool operator==(const ExportSettings&, const ExportSettings&) = default;
};

[[nodiscard]] ExportSettings default_export_settings();

// One key with one JSON value; a refusal leaves the settings as they were.
[[nodiscard]] Result<void> apply_export_setting(ExportSettings& settings, std::string_view key, const Json& value);
// All members or none, `format` first; the applied keys in the order applied.
[[nodiscard]] Result<std::vector<std::string>> apply_export_settings(ExportSettings& settings, const Json& object);
[[nodiscard]] Json export_settings_to_json(const ExportSettings& settings);
[[nodiscard]] Result<ExportSettings> export_settings_from_recorded(const Json& recorded);
[[nodiscard]] std::optional<CollisionMode> parse_collision(std::string_view text);

[[nodiscard]] std::string_view export_format_word(ExportFormat format);
// png "png", jpeg "jpg", tiff "tif", exr "exr", dpx "dpx"; anything else "png".
[[nodiscard]] std::string_view image_extension(std::string_view image_type);
// The extension of the export's output files, without the dot.
[[nodiscard]] std::string export_file_extension(const ExportSettings& settings);

}  // namespace lt::app
