#pragma once
// The one entry of the Fusion compiler: kelve payload objects and settings in, one Fusion tool text
// document out (or one line of refusal). Pure and stateless; two compiles may run at once.
#include <string>
#include <variant>
#include <vector>

#include "lt/fusion/compile_settings.hpp"
#include "lt/units/json.hpp"

namespace lt::fusion {

class SceneEmitters;

struct FusionCompileOutput {
  std::string text;
  std::string output_node;
  // Problems that did not stop the compile ("angle_keyframes: Two keyframes land on frame 12."),
  // for the kelve warnings.
  std::vector<std::string> warnings;
};

struct EmptyScene {};
struct UnusableToolNames {
  std::vector<std::string> names;
};
struct NotPorted {
  std::string description;
};
// A payload the compile cannot read as it stands, said in one sentence (a node graph that is not an object).
struct SceneRefusal {
  std::string sentence;
};
using FusionSceneError = std::variant<EmptyScene, UnusableToolNames, NotPorted, SceneRefusal>;
[[nodiscard]] std::string scene_error_text(const FusionSceneError& error);

// Fixed request limits; all bounds inclusive.
inline constexpr int64_t kMaxFrameSide = 16384;
inline constexpr int64_t kMaxClipDuration = 1000000;
inline constexpr size_t kMaxObjects = 4096;
inline constexpr int kMaxValueDepth = 32;
inline constexpr size_t kMaxValues = 100000;
inline constexpr size_t kMaxStringBytes = 65536;
inline constexpr size_t kMaxInputBytes = 2097152;
inline constexpr size_t kMaxOutputBytes = 16777216;

// `objects` is the payload's "objects" list; settings from read_fusion_settings of the same payload.
[[nodiscard]] Result<FusionCompileOutput> compile_fusion(const Json& objects, const FusionCompileSettings& settings);
// The same with the writers of text, shape and effect tools given (the default ones otherwise).
[[nodiscard]] Result<FusionCompileOutput> compile_fusion(const Json& objects, const FusionCompileSettings& settings,
                                                         const SceneEmitters& emitters);

// Payload in, tool text out: the settings read from the payload and its "objects" compiled. The
// save and copy commands call this.
[[nodiscard]] Result<FusionCompileOutput> compile_fusion_payload(const Json& payload);

// The compile behind the limits: colour target, preparation, scene, frame format, document, names, layout.
[[nodiscard]] tl::expected<FusionCompileOutput, FusionSceneError> drive_fusion_compile(
    const Json& objects, const FusionCompileSettings& settings, const SceneEmitters& emitters);

[[nodiscard]] std::string write_media_out(const std::string& tools, const std::string& output_tool);
// Every "UseFrameFormatSettings ... Value = 1" switched to 0 (the target size differs from the frame).
[[nodiscard]] std::string clear_frame_format_settings(const std::string& text);
// Names of tool lines (two tabs, name, " = ", type, " {") that are not identifiers, in text order.
[[nodiscard]] std::vector<std::string> find_unusable_tool_names(const std::string& text);

}  // namespace lt::fusion
