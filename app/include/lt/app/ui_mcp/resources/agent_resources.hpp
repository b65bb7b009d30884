#pragma once
// What agents read besides the tools: the resources under lumatrope://, the documents built for them
// (command registry, capabilities, start guide, catalogue) and the instruction text of initialize.
// Nothing here reads editor state, so every process (headless, bridge side, visible editor) answers alike
// and any thread may call it.
#include <string>
#include <string_view>

#include "lt/units/json.hpp"

namespace lt::app {

inline constexpr std::string_view kAgentApiVersion = "1.0";
inline constexpr std::string_view kServerVersion = "0.2.1";
// The optional skills repository named in the instructions and the start guide.
inline constexpr std::string_view kSkillsRepositoryUrl = "https://github.com/lumatrope/lumatrope-skills";

[[nodiscard]] const std::string& agent_instruction_text();

// resources/list: seventeen descriptors in fixed order.
[[nodiscard]] Json agent_resource_list();
// resources/templates/list: the three URI templates.
[[nodiscard]] Json resource_template_list();
// resources/read: {"contents":[{"uri","mimeType","text"}]} or the failure sentence.
[[nodiscard]] Result<Json> list_resources_or_read(const Json* params);

[[nodiscard]] Result<std::string> read_agent_file(std::string_view file);
[[nodiscard]] Result<std::string> read_schema_file(std::string_view file);
[[nodiscard]] Result<Json> read_agent_json(std::string_view file);

// The command registry document behind lumatrope://commands.
[[nodiscard]] Json command_registry_schema_text();
// The installation's capabilities behind lumatrope://capabilities.
[[nodiscard]] Json capabilities_resource_json();
// lumatrope://start.
[[nodiscard]] Json start_guide_resource();
// {"invalid","packagedRoot","missing","ready"} of the resource files agent work depends on.
[[nodiscard]] Json installed_resource_status();

}  // namespace lt::app
