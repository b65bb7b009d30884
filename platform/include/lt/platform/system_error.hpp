#pragma once
// The operating system's own wording of an error number, for messages that pass it through.
#include <string>

namespace lt::platform {

[[nodiscard]] std::string system_error_text(int error_number);

}  // namespace lt::platform
