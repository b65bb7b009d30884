#pragma once
// Where user_prefs.json lives, loading it when an editor state is built and writing it back.
//
// Writes go through a temporary file, fsync and rename, so a crash never leaves a half-written file.
// Changes are debounced: an operation that changes the record schedules a save a short moment later
// (`request_preferences_save`) and the idle turn writes it (`save_preferences_when_due`), so a drag
// that ends many times a second costs one write, not one per release. Quitting flushes at once.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

#include "lt/app/persistence/user_prefs.hpp"
#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app {

// How long a change waits for further changes before it is written.
inline constexpr std::chrono::milliseconds kPreferencesSaveDelay{750};

// LUMATROPE_PREFS_DIR/user_prefs.json, else <config home>/lumatrope/user_prefs.json; none without either.
[[nodiscard]] std::optional<std::filesystem::path> preferences_file_path();
[[nodiscard]] std::optional<std::filesystem::path> preferences_folder();

// Never fails: a file that cannot be read as JSON text is copied to user_prefs.json.bak and defaults are used.
[[nodiscard]] UserPrefs load_preferences();
// A record rebuilt from a member tree, keeping the current record's path. Touches no file.
[[nodiscard]] UserPrefs preferences_from_value(const UserPrefs& current, const Json& value);

// Writes the whole record now (nothing without a path) and clears any scheduled save. A failure leaves the
// old file untouched, is printed as "preferences not saved to {}: {}" and is given back.
Result<void> save_preferences(UserPrefs& prefs);
// Schedules a save at `now` + the delay, unless one is already scheduled.
void request_preferences_save(UserPrefs& prefs, std::chrono::steady_clock::time_point now);
// Writes when the scheduled save is due; gives whether it wrote.
bool save_preferences_when_due(UserPrefs& prefs, std::chrono::steady_clock::time_point now);
// Writes a scheduled save at once (quitting).
void flush_preferences(UserPrefs& prefs);

// Sets (a value) or clears (none) one tool default, then schedules a save.
void set_user_tool_default(UserPrefs& prefs, std::string_view key, const std::optional<Json>& value);

enum class PromotionChoice { none, promoted, lowered };
[[nodiscard]] PromotionChoice promotion_default_of(const UserPrefs& prefs, std::string_view kind,
                                                   std::string_view row_id, std::string_view param);
// Stores the choice only when it differs from the registry default; gives `promoted` back.
bool set_promotion_default(UserPrefs& prefs, std::string_view kind, std::string_view row_id, std::string_view param,
                           bool promoted, bool registry_default);
// Gives whether the key is promoted now.
bool toggle_promoted_default(UserPrefs& prefs, std::string_view kind, std::string_view row_id, std::string_view param);

}  // namespace lt::app
