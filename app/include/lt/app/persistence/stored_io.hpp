#pragma once
// Project and scene files on disk. A save never leaves a damaged file behind and never puts in place a
// file that would not open again as the project in memory: the stored form is written to a temporary file
// beside the target (".<name>.lumatrope-saving-<pid>"), flushed, read back, opened again and compared with
// the document before it is renamed over the target. Replacing a file of the older form keeps its bytes
// once in "<name>.v1.bak". Every failure is one user-facing sentence and leaves the target untouched.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "lt/app/fonts/installed_font_catalogue.hpp"
#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app {

// Saves the editing document in the stored form, safely.
[[nodiscard]] Result<void> write_scene_file_safely(const std::filesystem::path& target, const Json& document);

// The kelve payloads of every composition of the document (of its one scene when it has no
// timelines), pretty, each followed by a line feed: what a save compares before replacing an older
// file. Relative media paths resolve against `project_folder`.
[[nodiscard]] Result<std::string> compile_payload_text(const Json& document, FontCatalogue& fonts,
                                                       const std::filesystem::path& project_folder);

// The editing document of a file's text, read with the stored form's depth headroom: "not JSON: ..." or
// the stored format's refusal on failure.
[[nodiscard]] Result<Json> read_scene_text(std::string_view text);

// Converts a file to the stored form (stored_wanted) or to the older editing form, written pretty. The
// output goes through the same temporary file, read-back and comparison as a save (without the backup),
// so a failure never damages an existing output, also when it is the input itself, and no output is put
// in place that would not open again as the document read.
[[nodiscard]] Result<void> convert_scene_file(const std::filesystem::path& input, const std::filesystem::path& output,
                                              bool stored_wanted);

// True when a file being replaced is of the older form: bytes that are not UTF-8, not one JSON value, or a
// value without a stored format. No bytes (no previous file) give false.
[[nodiscard]] bool previous_file_is_v1(const std::optional<std::string>& bytes);

// "<file name>.v1.bak" beside the target.
[[nodiscard]] std::filesystem::path v1_backup_path(const std::filesystem::path& target);
// ".<file name>.lumatrope-saving-<pid>" beside the target (a long file name shortened to fit the name limit).
[[nodiscard]] std::filesystem::path saving_temp_path(const std::filesystem::path& target);

}  // namespace lt::app
