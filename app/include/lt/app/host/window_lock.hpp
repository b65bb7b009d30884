#pragma once
// One visible editor at a time. The agent session's files live in the private temp folder: the session
// file "lumatrope-mcp-editor.pid" (or "lumatrope-mcp-<session name>.pid" under LUMATROPE_MCP_SESSION) and
// beside it the window lock "<same stem>.window-lock", held with flock for the editor's whole life.
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace lt::app {

// True for a launch that shows the editor window: only the program path, a first argument ending
// ".kelverproj" (any case), "--ui" anywhere, or the first argument "--lumatrope-update-restore"; never with
// "--mcp", "--ui-shot", "--ui-check" or "--ui-bench" anywhere. `args` holds the program path first.
[[nodiscard]] bool is_visible_editor_launch(std::span<const std::string> args);

// The session file of this editor, in the private temp folder; none when that folder is unusable.
[[nodiscard]] std::optional<std::filesystem::path> agent_session_pid_path();
// The window lock beside the session file.
[[nodiscard]] std::optional<std::filesystem::path> window_lock_path();

// Takes the window lock for the life of the process and writes our pid into it. No when the lock is held
// by another process, when (outside a named session) another editor holds a window lock of its own, or
// when the file cannot be opened or written.
[[nodiscard]] bool acquire_window_lock();
// True when another process holds a window lock in the private temp folder other than `own`.
[[nodiscard]] bool another_editor_window_open(const std::filesystem::path& own);

// Computed once per process: `acquire_window_lock` for a visible launch, else no.
[[nodiscard]] bool window_lock_gate(std::span<const std::string> args);

}  // namespace lt::app
