#include "lt/app/host/window_launch.hpp"

#include <ostream>

#include "lt/app/host/dev_console.hpp"
#include "lt/app/host/mode_context.hpp"
#include "lt/app/host/resource_files.hpp"
#include "lt/app/host/startup_modes.hpp"
#include "lt/app/host/test_font.hpp"
#include "lt/app/host/text_rules.hpp"
#include "lt/app/host/window_lock.hpp"

namespace lt::app {
namespace {

constexpr std::string_view kUiFontResource = "assets/fonts/Inter-Regular.ttf";

std::optional<UiFont> choose_ui_font(std::ostream& err) {
  if (auto bytes = read_resource_file(kUiFontResource)) return UiFont{std::string(kUiFontResource), std::move(*bytes)};
  if (auto font = load_test_font(err)) {
    err << "note       : Inter not found, falling back to " << font->path << "\n";
    return UiFont{font->path, std::move(font->data)};
  }
  return std::nullopt;
}

// Opening the window, the update hand-over and the event loop come with the App and the run loop; until
// then a launch ends after its checks with the same refusal as a project that cannot be opened.
int open_window(const ModeContext& context, const WindowTarget& target, const UiFont& font) {
  (void)target;
  (void)font;
  context.err << "could not open: the editor window is not part of this build\n";
  return kExitUsage;
}

}  // namespace

std::optional<std::string> window_project_argument(std::span<const std::string> args) {
  if (args.size() < 2) return std::nullopt;
  if (args[1].size() >= 11 && ends_with_folded(args[1], ".kelverproj")) return args[1];
  for (size_t k = 2; k < args.size(); ++k) {
    if (args[k].size() < 2 || !args[k].starts_with("--")) return args[k];
  }
  return std::nullopt;
}

WindowTarget window_target(std::span<const std::string> args) {
  if (args.size() > 1 && args[1] == "--lumatrope-update-restore") {
    const size_t after = args.size() - 2;
    if (after == 1 || (after == 2 && args[3] == "--lumatrope-update-recovered")) {
      return UpdateRestore{args[2], after == 2};
    }
    return InvalidRestoreArguments{};
  }
  const auto project = window_project_argument(args);
  if (!project) return StartScreen{};
  if (auto count = read_unsigned_argument(*project)) {
    if (*count == 0) return StartScreen{};
    return SyntheticDocument{*count};
  }
  return ProjectFile{*project};
}

int run_window_launch(const ModeContext& context) {
  if (!window_lock_gate(context.args)) {
    context.err << "lumatrope: an editor window is already open; refusing to create a second visible app.\n";
    return kExitUsage;
  }
  start_dev_console(context.out);
  const auto font = choose_ui_font(context.err);
  if (!font) {
    context.err << "no font, cannot draw text\n";
    return kExitUsage;
  }
  context.out << "font       : " << font->name << "\n";
  const WindowTarget target = window_target(context.args);
  if (std::holds_alternative<InvalidRestoreArguments>(target)) {
    context.err << "Invalid update restore arguments\n";
    return kExitUsage;
  }
  return open_window(context, target, *font);
}

}  // namespace lt::app
