#include "lt/engine/edit_helpers/clip_params.hpp"

#include "edit_helpers/json_fields.hpp"
#include "lt/engine/edit_helpers/clip_location.hpp"
#include "lt/engine/edits/property_keys.hpp"

namespace lt::engine {
namespace {

struct PairAxis {
  std::string_view pair;
  std::size_t axis;
};

std::optional<PairAxis> pair_axis_of(std::string_view name) {
  if (name == "centerX") return PairAxis{"position", 0};
  if (name == "centerY") return PairAxis{"position", 1};
  if (name == "scaleX") return PairAxis{"scale", 0};
  if (name == "scaleY") return PairAxis{"scale", 1};
  return std::nullopt;
}

const Json* stored_property(const Json& clip, const std::string& key) {
  const Json* properties = fields::object_member(clip, "properties");
  return properties != nullptr ? fields::member(*properties, key) : nullptr;
}

const Json* pair_property(const Json& clip, std::string_view pair) {
  const Json* first = json_at_pointer(clip, "/containers/transform/entries/0");
  const std::string* id = first != nullptr ? fields::text_member(*first, "id") : nullptr;
  return id != nullptr ? stored_property(clip, "tr." + *id + "." + std::string(pair)) : nullptr;
}

bool keyed(const Json* property) {
  const Json* keys = property != nullptr ? fields::array_member(*property, "keyframes") : nullptr;
  return keys != nullptr && !keys->empty();
}

}  // namespace

bool is_param_animated(const Json& clip, std::string_view name) {
  if (keyed(stored_property(clip, clip_param_key(clip, name)))) return true;
  const auto axis = pair_axis_of(name);
  return axis && keyed(pair_property(clip, axis->pair));
}

std::optional<double> param_static_number(const Json& clip, std::string_view name) {
  if (const Json* own = stored_property(clip, clip_param_key(clip, name))) {
    if (auto number = fields::number_member(*own, "static")) return number;
  }
  const auto axis = pair_axis_of(name);
  const Json* pair = axis ? pair_property(clip, axis->pair) : nullptr;
  if (pair == nullptr) return std::nullopt;
  return fields::number(fields::element(fields::member(*pair, "static"), axis->axis));
}

tl::expected<Json*, std::string_view> instance_face_overrides(Json& scene, std::string_view clip_id) {
  const auto path = find_clip_path(scene, clip_id);
  if (!path) return tl::unexpected(sentences::kNoSuchClip);
  Json* clip = clip_at_path_mut(scene, *path);
  if (clip == nullptr) return tl::unexpected(sentences::kClipMoved);
  if (fields::text_member(*clip, "nestedTimelineId") == nullptr) {
    return tl::unexpected(std::string_view("only an instance of a comp carries overrides"));
  }
  const Json* existing = fields::member(*clip, "faceOverrides");
  if (existing != nullptr && !existing->is_object()) return tl::unexpected(std::string_view("faceOverrides is not an object"));
  return &fields::ensure_member(*clip, "faceOverrides", Json::object());
}

}  // namespace lt::engine
