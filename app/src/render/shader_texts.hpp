#pragma once
// The shader modules shipped inside the program (GLSL 4.50 texts embedded at build time).
#include <string>
#include <string_view>

namespace lt::app::render {

enum class ShaderStage { Vertex, Fragment, Compute };

// The raw text of a module file ("quad", "fx", ...); empty when there is none.
[[nodiscard]] std::string_view shader_text(std::string_view name);
// The module ready to compile for one stage: version line, the variant's #define lines, stage switch,
// shared helpers, module.
[[nodiscard]] std::string module_source(std::string_view name, ShaderStage stage, std::string_view defines = {});

}  // namespace lt::app::render
