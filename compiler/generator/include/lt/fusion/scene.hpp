#pragma once
// The scene walk: prepared objects of one scope, in stacking order, turned into tool blocks and
// merged one over the other onto the scope's Background.
#include <string>

#include "lt/fusion/compile_fusion.hpp"
#include "lt/fusion/compile_settings.hpp"
#include "lt/units/json.hpp"

namespace lt::fusion {

struct FusionSceneOutput {
  std::string text;
  std::string output;
};
using SceneResult = tl::expected<FusionSceneOutput, FusionSceneError>;
using FusionWarnings = std::vector<std::string>;

// The writers of Text+ tools, shape chains and effect graphs; tests put stand-ins in their place.
class SceneEmitters {
 public:
  virtual ~SceneEmitters() = default;
  [[nodiscard]] virtual SceneResult text_plus(const Json& object, const std::string& base,
                                              const FusionCompileSettings& settings, FusionWarnings& warnings) const;
  [[nodiscard]] virtual SceneResult shape_tools(const Json& object, const std::string& shape_name,
                                                const std::string& render_name, const FusionCompileSettings& settings,
                                                FusionWarnings& warnings) const;
  // The graph expanded onto `input`; the answer's output is the chain's last tool.
  [[nodiscard]] virtual SceneResult node_chain(const Json& object, const std::string& input, const std::string& base,
                                               const FusionCompileSettings& settings, FusionWarnings& warnings) const;
};

[[nodiscard]] const SceneEmitters& default_scene_emitters();

struct SceneContext {
  const SceneEmitters& emitters;
  FusionWarnings& warnings;
};

[[nodiscard]] SceneResult build_fusion_scene(const Json& objects, const FusionCompileSettings& settings,
                                             const std::string& prefix, const SceneContext& context);
// The list with a copy of `extra` appended, built as a scope of its own.
[[nodiscard]] SceneResult build_scene_with_object(const Json& objects, const Json& extra,
                                                  const FusionCompileSettings& settings, const std::string& prefix,
                                                  const SceneContext& context);

}  // namespace lt::fusion
