#pragma once
// The developer console channel: request lines on standard input drive the editor, and every command
// run is logged to console.log in the private temp folder (lumatrope-dev/console.log).
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lt/platform/channel.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

enum class UiDriverKind {
  Commands,
  State,
  List,
  Begin,
  Commit,
  Abort,
  Render,
  Describe,
  Schema,
  Cmd,
  Console,
  Can,
  Preview,
  Press,
  Move,
  Release,
  Key,
  Shot,
  Quit,
  Unrecognised,
};

// One parsed request line. Which members carry data depends on the kind:
//   Cmd, Can, Preview: `name`, `args`;  Press: `x`, `y`, `text` (the further words);  Move: `x`, `y`;
//   Render: `from`, `to`, `step`, `text` (the words);  Key, Shot: `text`;  Unrecognised: `text`.
struct UiDriverRequest {
  UiDriverKind kind = UiDriverKind::Unrecognised;
  std::string name;
  Json args;
  float x = 0;
  float y = 0;
  float from = 0;
  float to = 0;
  float step = 1;
  std::string text;
};

// None for an empty line or a comment ("#...").
[[nodiscard]] std::optional<UiDriverRequest> parse_ui_driver_request(std::string_view line);

// The process-wide console switch: yes when any argument, the program path included, is exactly "--dev".
// Settled once from the first argument list given; later calls keep the first answer.
void settle_dev_console_switch(std::span<const std::string> args);
[[nodiscard]] bool dev_console_requested();

// Makes the log folder and stores the log path (replacing an earlier one); the file is not touched.
void open_dev_console_log();
[[nodiscard]] std::optional<std::filesystem::path> dev_console_log_path();

// "cmd <name>[ <args>][   - REFUSED: <reply> |   - <reply>]" without the line feed.
[[nodiscard]] std::string console_log_line(std::string_view name, const Json& args, bool accepted,
                                           std::string_view reply);
// Appends the run's line while the console is on and the log path is set; write failures are ignored.
void log_console_command(std::string_view name, const Json& args, bool accepted, std::string_view reply);

// While paused, command runs stay out of the in-memory command record (the log line is still written).
// Gives the previous value.
bool set_command_recording_paused(bool paused);
[[nodiscard]] bool command_recording_paused();

// Lines read by the console reader thread, drained by the UI thread each turn.
[[nodiscard]] Channel<std::string>& dev_console_lines();

// The window form: when the console is on, opens the log, starts the reader thread on standard input and
// prints the greeting on `out`.
void start_dev_console(std::ostream& out);

}  // namespace lt::app
