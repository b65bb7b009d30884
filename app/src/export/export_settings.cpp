#include "lt/app/export/export_settings.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>

#include <fmt/format.h>

#include "lt/units/text_helpers.hpp"

namespace lt::app {
namespace {

enum class KeyKind : std::uint8_t { enumeration, text_choice, number_choice, boolean, clamped, supersampling, folder, text };

struct KeySpec {
  std::string_view name;
  KeyKind kind;
  std::vector<std::string_view> words;  // enumeration and text choices, in refusal order
  std::vector<std::int64_t> numbers;    // number choices
  double low = 0, high = 0;             // clamped numbers
};

// The 28 keys in the order of the JSON form.
const std::vector<KeySpec>& key_table() {
  static const std::vector<KeySpec> table = {
      {"format", KeyKind::enumeration, {"still", "sequence", "gif", "video", "audio"}, {}},
      {"range", KeyKind::enumeration, {"comp", "in-out", "playhead"}, {}},
      {"stillType", KeyKind::text_choice, {"png", "jpeg", "tiff", "exr"}, {}},
      {"sequenceType", KeyKind::text_choice, {"png", "tiff", "exr", "dpx"}, {}},
      {"alpha", KeyKind::boolean, {}, {}},
      {"jpegQuality", KeyKind::clamped, {}, {}, 1, 100},
      {"digits", KeyKind::clamped, {}, {}, 1, 9},
      {"startAt", KeyKind::clamped, {}, {}, -9223372036854775808.0, 9223372036854775807.0},
      {"gifFps", KeyKind::number_choice, {}, {30, 15, 12, 10}},
      {"gifScale", KeyKind::number_choice, {}, {100, 50, 25}},
      {"gifLoop", KeyKind::boolean, {}, {}},
      {"videoCodec", KeyKind::text_choice, {"h264", "av1", "vp9", "ffv1"}, {}},
      {"container", KeyKind::text_choice, {"mp4", "webm", "mkv"}, {}},
      {"quality", KeyKind::clamped, {}, {}, 0, 100},
      {"videoAlpha", KeyKind::boolean, {}, {}},
      {"sound", KeyKind::boolean, {}, {}},
      {"soundCodec", KeyKind::text_choice, {"aac", "opus", "flac"}, {}},
      {"soundRate", KeyKind::number_choice, {}, {48000, 44100}},
      {"audioCodec", KeyKind::text_choice, {"wav", "mp3", "flac", "opus"}, {}},
      {"audioRate", KeyKind::number_choice, {}, {48000, 44100}},
      {"stereo", KeyKind::boolean, {}, {}},
      {"depth", KeyKind::text_choice, {"16", "24", "32f"}, {}},
      {"mp3Bitrate", KeyKind::number_choice, {}, {128, 192, 256, 320}},
      {"scale", KeyKind::number_choice, {}, {100, 50, 25}},
      {"supersampling", KeyKind::supersampling, {}, {}},
      {"dir", KeyKind::folder, {}, {}},
      {"name", KeyKind::text, {}, {}},
      {"collision", KeyKind::enumeration, {"numbered", "ask", "replace"}, {}},
  };
  return table;
}

std::string lowered_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool is_unicode_space(std::uint32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Decodes one UTF-8 scalar at `i` (the text is valid UTF-8: it came from JSON).
std::uint32_t scalar_at(std::string_view text, std::size_t i, std::size_t& length) {
  const auto b = static_cast<unsigned char>(text[i]);
  length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  length = std::min(length, text.size() - i);
  std::uint32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
  for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  return c;
}

std::string trimmed_unicode(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last) {
    std::size_t length = 1;
    if (!is_unicode_space(scalar_at(text, first, length))) break;
    first += length;
  }
  // Walk forward to find the end of the last non-space scalar.
  std::size_t end = first;
  for (std::size_t i = first; i < last;) {
    std::size_t length = 1;
    const std::uint32_t c = scalar_at(text, i, length);
    i += length;
    if (!is_unicode_space(c)) end = i;
  }
  return std::string(text.substr(first, end - first));
}

double rounded_half_away(double value) { return std::round(value); }

std::string joined_words(const std::vector<std::string_view>& words) {
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) out += (i == 0 ? "" : ", ") + std::string(words[i]);
  return out;
}

std::string joined_numbers(const std::vector<std::int64_t>& numbers) {
  std::string out;
  for (std::size_t i = 0; i < numbers.size(); ++i) out += (i == 0 ? "" : ", ") + std::to_string(numbers[i]);
  return out;
}

// The checked value as it is stored: text, boolean or integer.
Result<Json> checked_value(const KeySpec& spec, const Json& value) {
  const std::string key(spec.name);
  switch (spec.kind) {
    case KeyKind::enumeration: {
      if (spec.name == "collision") {
        if (!value.is_string()) return failure("collision takes text");
        const std::string text = value.get<std::string>();
        const auto mode = parse_collision(text);
        if (!mode) return failure("collision is one of numbered, ask, replace, not " + text);
        return Json(std::string(spec.words[static_cast<std::size_t>(*mode)]));
      }
      if (value.is_string()) {
        const std::string lowered = lowered_ascii(value.get<std::string>());
        for (std::string_view word : spec.words) {
          if (lowered == word) return Json(std::string(word));
        }
      }
      return failure(fmt::format("{} is one of {}, not {}", key, joined_words(spec.words), compact_json_text(value)));
    }
    case KeyKind::text_choice: {
      if (!value.is_string()) return failure(key + " takes text");
      std::string lowered = lowered_ascii(value.get<std::string>());
      if (lowered == "jpg") lowered = "jpeg";
      for (std::string_view word : spec.words) {
        if (lowered == word) return Json(lowered);
      }
      return failure(fmt::format("{} is one of {}, not {}", key, joined_words(spec.words), lowered));
    }
    case KeyKind::number_choice: {
      if (!value.is_number()) return failure(key + " takes a number");
      const double rounded = std::clamp(rounded_half_away(value.get<double>()), 0.0, 4294967295.0);
      const auto whole = static_cast<std::int64_t>(std::isnan(rounded) ? 0.0 : rounded);
      if (std::find(spec.numbers.begin(), spec.numbers.end(), whole) == spec.numbers.end()) {
        return failure(fmt::format("{} is one of {}, not {}", key, joined_numbers(spec.numbers), whole));
      }
      return Json(whole);
    }
    case KeyKind::boolean:
      if (!value.is_boolean()) return failure(key + " takes true or false");
      return value;
    case KeyKind::clamped: {
      if (!value.is_number()) return failure(key + " takes a number");
      if (value.is_number_integer()) {
        // Whole numbers keep every digit: a 64-bit start number must not pass through a double.
        if (value.is_number_unsigned()) {
          const auto u = value.get<std::uint64_t>();
          if (spec.name == "startAt") {
            return Json(u > 9223372036854775807ull ? std::numeric_limits<std::int64_t>::max()
                                                   : static_cast<std::int64_t>(u));
          }
          return Json(static_cast<std::int64_t>(std::clamp(static_cast<double>(u), spec.low, spec.high)));
        }
        const auto s = value.get<std::int64_t>();
        if (spec.name == "startAt") return Json(s);
        return Json(static_cast<std::int64_t>(std::clamp(static_cast<double>(s), spec.low, spec.high)));
      }
      double v = rounded_half_away(value.get<double>());
      if (std::isnan(v)) v = 0;
      if (spec.name == "startAt") {
        if (v >= 9223372036854775807.0) return Json(std::numeric_limits<std::int64_t>::max());
        if (v <= -9223372036854775808.0) return Json(std::numeric_limits<std::int64_t>::min());
        return Json(static_cast<std::int64_t>(v));
      }
      return Json(static_cast<std::int64_t>(std::clamp(v, spec.low, spec.high)));
    }
    case KeyKind::supersampling:
      if (value.is_number_integer() && !value.is_number_float()) {
        const bool in_range = value.is_number_unsigned() ? value.get<std::uint64_t>() <= 4
                                                         : value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= 4;
        if (in_range) return Json(value.get<std::int64_t>());
      }
      return failure("supersampling must be an integer from 0 (auto) to 4");
    case KeyKind::folder: {
      if (!value.is_string()) return failure("dir takes text");
      const std::string text = trimmed_unicode(value.get<std::string>());
      if (text.empty()) return Json(text);
      std::error_code error;
      if (!std::filesystem::is_directory(text, error)) return failure(text + " is not a folder");
      return Json(text);
    }
    case KeyKind::text:
      if (!value.is_string()) return failure(key + " takes text");
      return Json(trimmed_unicode(value.get<std::string>()));
  }
  return failure("export has no setting called " + key);
}

template <class E>
E enum_of(const KeySpec& spec, const std::string& word) {
  const auto at = std::find(spec.words.begin(), spec.words.end(), word);
  return static_cast<E>(at - spec.words.begin());
}

void store(ExportSettings& s, const KeySpec& spec, const Json& v) {
  const std::string_view k = spec.name;
  auto text = [&] { return v.get<std::string>(); };
  auto whole = [&] { return v.get<std::int64_t>(); };
  if (k == "format") {
    s.format = enum_of<ExportFormat>(spec, text());
    if (s.format == ExportFormat::still) {
      s.range = ExportRange::playhead;
    } else if (s.range == ExportRange::playhead) {
      s.range = ExportRange::comp;
    }
  } else if (k == "range") s.range = enum_of<ExportRange>(spec, text());
  else if (k == "stillType") s.stillType = text();
  else if (k == "sequenceType") s.sequenceType = text();
  else if (k == "alpha") s.alpha = v.get<bool>();
  else if (k == "jpegQuality") s.jpegQuality = static_cast<std::uint8_t>(whole());
  else if (k == "digits") s.digits = static_cast<std::uint64_t>(whole());
  else if (k == "startAt") s.startAt = whole();
  else if (k == "gifFps") s.gifFps = static_cast<std::uint32_t>(whole());
  else if (k == "gifScale") s.gifScale = static_cast<std::uint32_t>(whole());
  else if (k == "gifLoop") s.gifLoop = v.get<bool>();
  else if (k == "videoCodec") s.videoCodec = text();
  else if (k == "container") s.container = text();
  else if (k == "quality") s.quality = static_cast<std::uint8_t>(whole());
  else if (k == "videoAlpha") s.videoAlpha = v.get<bool>();
  else if (k == "sound") s.sound = v.get<bool>();
  else if (k == "soundCodec") s.soundCodec = text();
  else if (k == "soundRate") s.soundRate = static_cast<std::uint32_t>(whole());
  else if (k == "audioCodec") s.audioCodec = text();
  else if (k == "audioRate") s.audioRate = static_cast<std::uint32_t>(whole());
  else if (k == "stereo") s.stereo = v.get<bool>();
  else if (k == "depth") s.depth = text();
  else if (k == "mp3Bitrate") s.mp3Bitrate = static_cast<std::uint32_t>(whole());
  else if (k == "scale") s.scale = static_cast<std::uint32_t>(whole());
  else if (k == "supersampling") s.supersampling = static_cast<std::uint32_t>(whole());
  else if (k == "dir") s.dir = text();
  else if (k == "name") s.name = text();
  else if (k == "collision") s.collision = enum_of<CollisionMode>(spec, text());
}

}  // namespace

ExportSettings default_export_settings() { return ExportSettings{}; }

Result<void> apply_export_setting(ExportSettings& settings, std::string_view key, const Json& value) {
  const auto& table = key_table();
  const auto spec = std::find_if(table.begin(), table.end(), [&](const KeySpec& s) { return s.name == key; });
  if (spec == table.end()) return failure("export has no setting called " + std::string(key));
  auto checked = checked_value(*spec, value);
  if (!checked) return failure(checked.error());
  store(settings, *spec, *checked);
  return {};
}

Result<std::vector<std::string>> apply_export_settings(ExportSettings& settings, const Json& object) {
  ExportSettings copy = settings;
  std::vector<std::string> applied;
  if (!object.is_object()) return failure("export settings are not an object");
  std::vector<std::string> order;
  if (object.contains("format")) order.emplace_back("format");
  for (const auto& [key, value] : object.items()) {
    if (key != "format") order.push_back(key);
  }
  for (const std::string& key : order) {
    if (auto done = apply_export_setting(copy, key, object.at(key)); !done) return failure(done.error());
    applied.push_back(key);
  }
  settings = std::move(copy);
  return applied;
}

Json export_settings_to_json(const ExportSettings& s) {
  const auto& table = key_table();
  auto word = [&](std::size_t key, auto e) { return std::string(table[key].words[static_cast<std::size_t>(e)]); };
  Json out = Json::object();
  out["format"] = word(0, s.format);
  out["range"] = word(1, s.range);
  out["stillType"] = s.stillType;
  out["sequenceType"] = s.sequenceType;
  out["alpha"] = s.alpha;
  out["jpegQuality"] = s.jpegQuality;
  out["digits"] = s.digits;
  out["startAt"] = s.startAt;
  out["gifFps"] = s.gifFps;
  out["gifScale"] = s.gifScale;
  out["gifLoop"] = s.gifLoop;
  out["videoCodec"] = s.videoCodec;
  out["container"] = s.container;
  out["quality"] = s.quality;
  out["videoAlpha"] = s.videoAlpha;
  out["sound"] = s.sound;
  out["soundCodec"] = s.soundCodec;
  out["soundRate"] = s.soundRate;
  out["audioCodec"] = s.audioCodec;
  out["audioRate"] = s.audioRate;
  out["stereo"] = s.stereo;
  out["depth"] = s.depth;
  out["mp3Bitrate"] = s.mp3Bitrate;
  out["scale"] = s.scale;
  out["supersampling"] = s.supersampling;
  out["dir"] = s.dir;
  out["name"] = s.name;
  out["collision"] = word(27, s.collision);
  return out;
}

Result<ExportSettings> export_settings_from_recorded(const Json& recorded) {
  if (!recorded.is_object()) return failure("recorded export settings are not an object");
  ExportSettings settings = default_export_settings();
  if (auto applied = apply_export_settings(settings, recorded); !applied) return failure(applied.error());
  return settings;
}

std::optional<CollisionMode> parse_collision(std::string_view text) {
  const std::string lowered = lowered_ascii(text);
  if (lowered == "numbered" || lowered == "version" || lowered == "create numbered version") {
    return CollisionMode::numbered;
  }
  if (lowered == "ask" || lowered == "ask before replacing") return CollisionMode::ask;
  if (lowered == "replace" || lowered == "replace existing files") return CollisionMode::replace;
  return std::nullopt;
}

std::string_view export_format_word(ExportFormat format) {
  return key_table()[0].words[static_cast<std::size_t>(format)];
}

std::string_view image_extension(std::string_view image_type) {
  if (image_type == "jpeg") return "jpg";
  if (image_type == "tiff") return "tif";
  if (image_type == "exr") return "exr";
  if (image_type == "dpx") return "dpx";
  return "png";
}

std::string export_file_extension(const ExportSettings& settings) {
  switch (settings.format) {
    case ExportFormat::still:
      return std::string(image_extension(settings.stillType));
    case ExportFormat::sequence:
      return std::string(image_extension(settings.sequenceType));
    case ExportFormat::gif:
      return "gif";
    case ExportFormat::video:
      return settings.container;
    case ExportFormat::audio:
      return settings.audioCodec;
  }
  return "png";
}

}  // namespace lt::app
