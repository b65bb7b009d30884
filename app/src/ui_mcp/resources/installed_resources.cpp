#include <array>

#include "lt/app/host/install_channel.hpp"
#include "lt/app/host/resource_files.hpp"
#include "lt/app/ui_mcp/resources/agent_resources.hpp"
#include "lt/platform/file_io.hpp"

namespace lt::app {
namespace {

constexpr std::array<std::string_view, 6> kRequiredResources = {
    "schema/registry.json",      "schema/agent/conventions.json",  "schema/agent/workflows.json",
    "schema/agent/objects.json", "assets/fonts/Inter-Regular.ttf", "assets/fonts/JetBrainsMono-Regular.ttf"};

// A found JSON resource that cannot be read as text or does not parse.
bool resource_json_unreadable(std::string_view relative) {
  const auto path = find_resource_file(relative);
  if (!path) return false;
  auto text = platform::read_utf8_file(*path);
  return !text || !parse_json(*text);
}

}  // namespace

Json installed_resource_status() {
  Json missing = Json::array();
  Json invalid = Json::array();
  for (std::string_view relative : kRequiredResources) {
    if (!find_resource_file(relative)) missing.push_back(std::string(relative));
  }
  for (std::string_view relative : kRequiredResources) {
    if (relative.ends_with(".json") && resource_json_unreadable(relative)) invalid.push_back(std::string(relative));
  }
  const auto root = running_resource_root();
  Json status = Json::object();
  const bool ready = missing.empty() && invalid.empty();
  status["invalid"] = std::move(invalid);
  status["packagedRoot"] = root ? Json(root->string()) : Json(nullptr);
  status["missing"] = std::move(missing);
  status["ready"] = ready;
  return status;
}

}  // namespace lt::app
