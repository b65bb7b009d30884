#include "lt/fusion/compile_fusion.hpp"

#include <fmt/format.h>

#include <exception>
#include <utility>

#include "lt/fusion/scene.hpp"

namespace lt::fusion {
namespace {

std::optional<std::string> check_settings(const FusionCompileSettings& s) {
  const auto side_ok = [](int64_t v) { return v >= 1 && v <= kMaxFrameSide; };
  if (!side_ok(s.frame_width) || !side_ok(s.frame_height)) return "compiler frame dimensions must be 1..16384";
  if (s.clip_duration < 1 || s.clip_duration > kMaxClipDuration || s.trim_start < 0) {
    return "compiler duration must be 1..1000000 and trim start nonnegative";
  }
  if (s.has_target && (!side_ok(s.target_width) || !side_ok(s.target_height)))
    return "invalid compiler target dimensions";
  return std::nullopt;
}

// Every value reachable from the list, last object first, without recursion.
std::optional<std::string> walk_values(const Json& objects) {
  std::vector<std::pair<const Json*, int>> stack;
  for (const auto& object : objects) stack.emplace_back(&object, 0);
  size_t visited = 0;
  while (!stack.empty()) {
    const auto [value, depth] = stack.back();
    stack.pop_back();
    if (depth > kMaxValueDepth || ++visited > kMaxValues) return "compiler payload nesting/value limit exceeded";
    if (value->is_string() && value->get_ref<const std::string&>().size() > kMaxStringBytes) {
      return "compiler string limit exceeded";
    }
    if (value->is_object()) {
      for (auto it = value->begin(); it != value->end(); ++it) {
        if (it.key().size() > kMaxStringBytes) return "compiler key limit exceeded";
      }
      for (const auto& member : *value) stack.emplace_back(&member, depth + 1);
    } else if (value->is_array()) {
      for (const auto& element : *value) stack.emplace_back(&element, depth + 1);
    }
  }
  return std::nullopt;
}

}  // namespace

std::string scene_error_text(const FusionSceneError& error) {
  if (std::holds_alternative<EmptyScene>(error)) return "the scene needs at least one object";
  if (const auto* names = std::get_if<UnusableToolNames>(&error)) {
    return fmt::format("unusable tool name(s): {}", fmt::join(names->names, ", "));
  }
  if (const auto* refusal = std::get_if<SceneRefusal>(&error)) return refusal->sentence;
  return "not ported yet: " + std::get<NotPorted>(error).description;
}

Result<FusionCompileOutput> compile_fusion(const Json& objects, const FusionCompileSettings& settings) {
  return compile_fusion(objects, settings, default_scene_emitters());
}

Result<FusionCompileOutput> compile_fusion(const Json& objects, const FusionCompileSettings& settings,
                                           const SceneEmitters& emitters) {
  if (auto refusal = check_settings(settings)) return failure(*refusal);
  const Json& list = objects.is_array() ? objects : Json::array();
  if (objects.is_array() && objects.size() > kMaxObjects) return failure("compiler object limit exceeded");
  if (auto refusal = walk_values(list)) return failure(*refusal);
  if (compact_json_text(list).size() > kMaxInputBytes) return failure("kelve input exceeds 2 MiB limit");
  tl::expected<FusionCompileOutput, FusionSceneError> result;
  try {
    result = drive_fusion_compile(list, settings, emitters);
  } catch (const std::exception&) {
    return failure("local kelve failed; composition was not delivered");
  }
  if (!result) return failure(scene_error_text(result.error()));
  if (result->text.size() > kMaxOutputBytes) return failure("kelved output exceeds 16 MiB limit");
  return std::move(*result);
}

Result<FusionCompileOutput> compile_fusion_payload(const Json& payload) {
  const FusionCompileSettings settings = read_fusion_settings(payload);
  const auto objects = payload.is_object() ? payload.find("objects") : payload.end();
  if (!payload.is_object() || objects == payload.end()) return compile_fusion(Json::array(), settings);
  return compile_fusion(*objects, settings);
}

}  // namespace lt::fusion
