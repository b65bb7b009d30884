#include "lt/platform/environment.hpp"

#include <cstdlib>

namespace lt::platform {

std::optional<std::string> get_env(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

bool set_env_if_unset(const std::string& name, const std::string& value) {
  if (std::getenv(name.c_str()) != nullptr) return false;
  return ::setenv(name.c_str(), value.c_str(), 0) == 0;
}

}  // namespace lt::platform
