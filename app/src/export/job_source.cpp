#include "job_source.hpp"

namespace lt::app {

Result<SourceSnapshot> read_export_source(const Json& source) {
  const Json* document = source.is_object() ? find_member(source, "document") : nullptr;
  if (document == nullptr) return failure("export source has no document");
  const Json* pointer = find_member(source, "scenePointer");
  if (pointer == nullptr || !pointer->is_string()) return failure("export source has no scene pointer");
  const Json* scene_json = json_at_pointer(*document, pointer->get<std::string>());
  if (scene_json == nullptr) return failure("export source scene is missing");
  auto scene = engine::parse_scene_json(compact_json_text(*scene_json));
  if (!scene) return failure("export source is not a scene: " + engine::scene_error_text(scene.error()));
  engine::attach_nested_timelines(*scene, *document);
  const Json* settings = find_member(source, "settings");
  if (settings == nullptr) return failure("export source has no settings");
  auto read_settings = export_settings_from_recorded(*settings);
  if (!read_settings) return failure(read_settings.error());
  const Json* context = find_member(source, "context");
  if (context == nullptr) return failure("export source has no context");
  auto read_context = export_context_from_recorded(*context);
  if (!read_context) return failure(read_context.error());
  return SourceSnapshot{std::move(*scene), std::move(*read_settings), std::move(*read_context)};
}

}  // namespace lt::app
