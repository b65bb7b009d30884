#pragma once
// What every step of one compile passes down: the scene whose tracks hold the clip (scope), the
// composition being sent (scene), the scope's frame size, the fonts, the nesting depth and the ids
// of the compositions being expanded around the clip.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "lt/app/fonts/installed_font_catalogue.hpp"
#include "lt/engine/read_model/scene_model.hpp"
#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app::kelve {

struct CompileArgs {
  const engine::SceneModel* scope = nullptr;
  const engine::SceneModel* scene = nullptr;
  float width = 1920;
  float height = 1080;
  FontCatalogue* fonts = nullptr;
  std::uint32_t depth = 0;
  std::vector<std::string> chain;
  const std::filesystem::path* project_folder = nullptr;
  // The most frames a per-frame sampled track may hold: the composition's span plus handles.
  double frame_cap = 1000000;

  [[nodiscard]] CompileArgs deeper() const {
    CompileArgs next = *this;
    ++next.depth;
    return next;
  }
  [[nodiscard]] double ppf() const { return scope->ppf > 0 ? scope->ppf : 1.0; }
};

// A compiled scene object, or the sentence that says why the clip cannot be sent.
using Compiled = Result<Json>;

[[nodiscard]] Compiled compile_object(const engine::ClipModel& clip, const CompileArgs& args);
[[nodiscard]] Compiled compile_layer(const engine::ClipModel& clip, const CompileArgs& args);

}  // namespace lt::app::kelve
