#pragma once
// Process environment. Start-up writes variables before any thread exists; later code only reads.
#include <optional>
#include <string>

namespace lt::platform {

// The variable's value; none when it is unset (an empty value is still a value).
[[nodiscard]] std::optional<std::string> get_env(const std::string& name);

// Sets the variable only when it is unset, so a value the user gave always wins. Gives true when it wrote.
bool set_env_if_unset(const std::string& name, const std::string& value);

}  // namespace lt::platform
