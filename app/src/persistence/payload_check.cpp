#include "lt/app/compile/kelve/kelve_compiler.hpp"
#include "lt/app/modes/scene_pointers.hpp"
#include "lt/app/persistence/stored_io.hpp"
#include "lt/app/text/text_direction.hpp"

namespace lt::app {

Result<std::string> compile_payload_text(const Json& document, FontCatalogue& fonts,
                                         const std::filesystem::path& project_folder) {
  std::vector<std::string> pointers;
  if (document.is_object() && document.contains("timelines") && document["timelines"].is_array()) {
    const Json& timelines = document["timelines"];
    for (size_t i = 0; i < timelines.size(); ++i) {
      const Json& entry = timelines[i];
      if (entry.is_object() && entry.contains("scene") && entry["scene"].is_object() &&
          entry["scene"].contains("tracks")) {
        pointers.push_back("/timelines/" + std::to_string(i) + "/scene");
      }
    }
  } else {
    auto comp = read_project_comps(document);
    if (!comp) return failure(comp.error());
    pointers.push_back(comp->pointer);
  }
  fonts.start_font_discovery();
  fonts.ensure_font_catalogue();
  std::string text;
  for (const std::string& pointer : pointers) {
    const Json* value = json_at_pointer(document, pointer);
    auto scene = engine::parse_scene_json(value ? compact_json_text(*value) : std::string());
    if (!scene) return failure("not a scene: " + engine::scene_error_text(scene.error()));
    engine::attach_nested_timelines(*scene, document);
    const kelve::KelveResult result = kelve::kelve_comp(*scene, fonts, project_folder);
    text += pretty_json_text(kelve::build_kelve_payload(*scene, result), 2);
    text += "\n";
  }
  return text;
}

}  // namespace lt::app
