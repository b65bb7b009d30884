#include "lt/app/persistence/preferences_store.hpp"

#include <iostream>
#include <system_error>

#include "lt/platform/environment.hpp"
#include "lt/platform/file_io.hpp"
#include "lt/platform/state_folders.hpp"

namespace lt::app {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFileName = "user_prefs.json";

fs::path with_suffix(const fs::path& file, std::string_view suffix) {
  return file.parent_path() / (file.filename().string() + std::string(suffix));
}

void keep_unreadable_copy(const fs::path& file) {
  std::error_code error;
  const auto status = fs::status(file, error);
  if (error || !fs::exists(status) || fs::is_directory(status)) return;
  auto bytes = platform::read_file_bytes(file);
  if (!bytes) return;
  (void)platform::replace_file_contents(with_suffix(file, ".bak"), *bytes, 0600);
}

}  // namespace

std::optional<fs::path> preferences_folder() {
  if (auto dir = platform::get_env("LUMATROPE_PREFS_DIR")) return fs::path(*dir);
  if (auto config = platform::xdg_config_home()) return *config / "lumatrope";
  return std::nullopt;
}

std::optional<fs::path> preferences_file_path() {
  auto folder = preferences_folder();
  if (!folder) return std::nullopt;
  return *folder / kFileName;
}

UserPrefs load_preferences() {
  const auto path = preferences_file_path();
  if (!path) return user_prefs_from_json(std::nullopt, std::nullopt);
  std::optional<Json> document;
  if (auto text = platform::read_utf8_file(*path)) {
    if (auto value = parse_json(*text)) document = std::move(*value);
  }
  if (!document) keep_unreadable_copy(*path);
  return user_prefs_from_json(document, *path);
}

UserPrefs preferences_from_value(const UserPrefs& current, const Json& value) {
  return user_prefs_from_json(value, current.path);
}

Result<void> save_preferences(UserPrefs& prefs) {
  prefs.save_due.reset();
  if (!prefs.path || prefs.path->parent_path().empty()) return {};
  const fs::path& file = *prefs.path;
  auto tree = user_prefs_to_json(prefs);
  const auto report = [&](const std::string& why) {
    std::cerr << "preferences not saved to " << file.string() << ": " << why << "\n";
    return failure(why);
  };
  if (!tree) return report(tree.error());
  std::error_code ignored;
  fs::create_directories(file.parent_path(), ignored);
  if (auto written = platform::replace_file_contents(file, pretty_json_text(*tree, 2), 0600); !written) {
    return report(written.error());
  }
  return {};
}

void request_preferences_save(UserPrefs& prefs, std::chrono::steady_clock::time_point now) {
  if (!prefs.save_due) prefs.save_due = now + kPreferencesSaveDelay;
}

bool save_preferences_when_due(UserPrefs& prefs, std::chrono::steady_clock::time_point now) {
  if (!prefs.save_due || now < *prefs.save_due) return false;
  return save_preferences(prefs).has_value();
}

void flush_preferences(UserPrefs& prefs) {
  if (prefs.save_due) (void)save_preferences(prefs);
}

void set_user_tool_default(UserPrefs& prefs, std::string_view key, const std::optional<Json>& value) {
  if (value) {
    prefs.tool[std::string(key)] = *value;
  } else {
    prefs.tool.erase(std::string(key));
  }
  request_preferences_save(prefs, std::chrono::steady_clock::now());
}

PromotionChoice promotion_default_of(const UserPrefs& prefs, std::string_view kind, std::string_view row_id,
                                     std::string_view param) {
  const PromotionKey key{std::string(kind), std::string(row_id), std::string(param)};
  if (prefs.promoted.contains(key)) return PromotionChoice::promoted;
  if (prefs.lowered.contains(key)) return PromotionChoice::lowered;
  return PromotionChoice::none;
}

bool set_promotion_default(UserPrefs& prefs, std::string_view kind, std::string_view row_id, std::string_view param,
                           bool promoted, bool registry_default) {
  const PromotionKey key{std::string(kind), std::string(row_id), std::string(param)};
  prefs.promoted.erase(key);
  prefs.lowered.erase(key);
  if (promoted != registry_default) (promoted ? prefs.promoted : prefs.lowered).insert(key);
  request_preferences_save(prefs, std::chrono::steady_clock::now());
  return promoted;
}

bool toggle_promoted_default(UserPrefs& prefs, std::string_view kind, std::string_view row_id, std::string_view param) {
  const PromotionKey key{std::string(kind), std::string(row_id), std::string(param)};
  const bool now_promoted = prefs.promoted.erase(key) == 0;
  if (now_promoted) prefs.promoted.insert(key);
  request_preferences_save(prefs, std::chrono::steady_clock::now());
  return now_promoted;
}

}  // namespace lt::app
