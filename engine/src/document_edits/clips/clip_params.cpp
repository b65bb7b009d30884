#include "document_edits/clips/clip_params.hpp"

#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"
#include "lt/engine/document_edits/reading/clip_location.hpp"

namespace lt::engine {
namespace {

const Json* stored_property(const Json& clip, const std::string& key) {
  const Json* properties = fields::object_member(clip, "properties");
  return properties != nullptr ? find_member(*properties, key) : nullptr;
}

bool keyed(const Json* property) {
  const Json* keys = property != nullptr ? fields::array_member(*property, "keyframes") : nullptr;
  return keys != nullptr && !keys->empty();
}

}  // namespace

bool param_is_animated(const Json& clip, std::string_view name) {
  if (keyed(stored_property(clip, clip_param_key(clip, name)))) return true;
  const auto pair = scale_axis_key(clip, name);
  return pair && keyed(stored_property(clip, pair->first));
}

std::optional<double> param_static_number(const Json& clip, std::string_view name) {
  if (fields::object_member(clip, "properties") == nullptr) return std::nullopt;
  if (const auto pair = scale_axis_key(clip, name)) {
    const Json* property = stored_property(clip, pair->first);
    const Json* stored = property != nullptr ? fields::array_member(*property, "static") : nullptr;
    return fields::number(fields::element(stored, static_cast<std::uint64_t>(pair->second)));
  }
  const Json* own = stored_property(clip, clip_param_key(clip, name));
  return own != nullptr ? fields::number_member(*own, "static") : std::nullopt;
}

tl::expected<Json*, std::string_view> find_override_instance(Json& scene, std::string_view clip_id) {
  const auto path = find_clip_path(scene, clip_id);
  if (!path) return tl::unexpected(sentences::kNoSuchClip);
  Json* clip = clip_at_path_mut(scene, *path);
  if (clip == nullptr) return tl::unexpected(sentences::kClipMoved);
  if (fields::text_member(*clip, "nestedTimelineId") == nullptr) {
    return tl::unexpected(std::string_view("only an instance of a comp carries overrides"));
  }
  const Json* existing = find_member(*clip, "faceOverrides");
  if (existing != nullptr && !existing->is_object())
    return tl::unexpected(std::string_view("faceOverrides is not an object"));
  return clip;
}

}  // namespace lt::engine
