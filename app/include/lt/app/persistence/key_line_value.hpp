#pragma once
// Picks one value out of "key=value" lines (as ffprobe prints them).
#include <optional>
#include <string>
#include <string_view>

namespace lt::app {

// The trimmed rest of the first line that begins exactly with `key` and "="; none when no line does.
// Lines end at "\n", a "\r" right before it belongs to the break.
[[nodiscard]] std::optional<std::string> key_line_value(std::string_view text, std::string_view key);

}  // namespace lt::app
