#pragma once
// Reading the files a headless mode names, with the modes' shared refusal lines.
#include <optional>
#include <ostream>
#include <string>

#include "lt/app/host/mode_context.hpp"
#include "lt/app/modes/report_text.hpp"
#include "lt/platform/file_io.hpp"

namespace lt::app {

// The whole file as UTF-8 text; on failure prints "could not read {}: {}" (the path as given) on `err`.
inline std::optional<std::string> read_mode_file(const ModeContext& context, const std::string& path) {
  auto text = platform::read_utf8_file(path);
  if (!text) {
    context.err << "could not read " << path << ": " << text.error() << "\n";
    return std::nullopt;
  }
  return std::move(*text);
}

// `{"ok":false,"why":...}` on standard output; gives exit code 1.
inline int refuse_with_json(const ModeContext& context, std::string_view why) {
  context.out << "{\"ok\":false,\"why\":" << quoted_text(why) << "}\n";
  return kExitRefused;
}

}  // namespace lt::app
