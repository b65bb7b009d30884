#pragma once
// Shared by the kelve tests: the fixture folder other compilers' tests read too, a font catalogue
// of the shipped resource fonts only (so results do not depend on the machine's fonts), and small
// builders of read clips.
#include <filesystem>
#include <string>

#include "lt/app/compile/kelve/kelve_compiler.hpp"
#include "lt/app/fonts/installed_font_catalogue.hpp"
#include "lt/engine/read_model/scene_model.hpp"

namespace lt::app::kelve::testing {

inline std::filesystem::path fixture_folder() {
  return std::filesystem::path(LT_SOURCE_ROOT) / "compiler/fixtures/kelve";
}

inline FontCatalogue& resource_fonts() {
  static FontCatalogue catalogue = [] {
    FontFamilies families;
    std::uint64_t scanned = 0, skipped = 0;
    scan_font_files(resource_font_files(), nullptr, families, scanned, skipped);
    return FontCatalogue(std::move(families));
  }();
  return catalogue;
}

inline engine::SceneModel scene_of(const std::string& text) { return *engine::parse_scene_json(text); }

inline engine::ClipModel clip_of(const std::string& text) { return engine::read_clip_model(*parse_json(text)); }

}  // namespace lt::app::kelve::testing
