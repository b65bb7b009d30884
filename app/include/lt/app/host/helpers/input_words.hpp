#pragma once
// Words the input handlers and commands read from keys and typed text.
#include <optional>
#include <string>
#include <string_view>

#include "lt/units/result.hpp"

namespace lt::app {

// The keys the window library names; everything else arrives as character text.
enum class NamedKey { Enter, ArrowDown, ArrowLeft, ArrowRight, ArrowUp, End, Home, Backspace, Delete, Escape, Tab, Other };

struct LogicalKey {
  NamedKey named = NamedKey::Other;
  std::string text;  // the character a character key types; empty for named keys
};

// The command word of a pressed key: Enter "open", arrows "down"/"left"/"right"/"up", End "end", Home "home",
// Backspace "parent", Delete "delete", Escape "escape", Ctrl+"a" "all"; none for anything else.
[[nodiscard]] std::optional<std::string_view> key_command_word(const LogicalKey& key, bool control);

// The guide axis of an orientation word: "horizontal", "h", "y" give "y"; "vertical", "v", "x" give "x"
// (trimmed, ASCII letters folded); anything else none.
[[nodiscard]] std::optional<std::string_view> guide_axis_word(std::string_view text);

// The position of a member of the update configuration record (0 to 13); an unknown name is refused with
// the list of the 14 expected names.
[[nodiscard]] tl::expected<size_t, std::string> config_field_index(std::string_view name);

}  // namespace lt::app
