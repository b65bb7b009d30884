#pragma once
// The editor window launch before the window itself: the one-visible-editor lock, the developer
// console, the UI font and the reading of the project argument.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace lt::app {

struct UiFont {
  std::string name;   // the resource's relative path, or the system font's path
  std::string bytes;  // the whole font file
};

// The project argument: the first argument itself when it ends in ".kelverproj"; otherwise the first
// later argument that is shorter than two bytes or does not begin with "--".
[[nodiscard]] std::optional<std::string> window_project_argument(std::span<const std::string> args);

// What the window opens on.
struct StartScreen {};
struct SyntheticDocument {
  uint64_t clip_count;
};
struct ProjectFile {
  std::string path;
};
struct UpdateRestore {
  std::string transaction;
  bool recovered;
};
struct InvalidRestoreArguments {};
using WindowTarget = std::variant<StartScreen, SyntheticDocument, ProjectFile, UpdateRestore, InvalidRestoreArguments>;

// Reads the window target from the whole argument list (program path first).
[[nodiscard]] WindowTarget window_target(std::span<const std::string> args);

}  // namespace lt::app
