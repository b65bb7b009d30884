#pragma once
// Text and shape objects drawn as one Background each, so the walk, transforms, keys and merges can
// be checked without the Text+ and shape writers.
#include "lt/fusion/merge_tools.hpp"
#include "lt/fusion/scene.hpp"

namespace lt::fusion::testing {

struct StandInSources : SceneEmitters {
  SceneResult text_plus(const Json&, const std::string& base, const FusionCompileSettings& settings,
                        FusionWarnings&) const override {
    return FusionSceneOutput{write_background_tool(base + "Text", settings), base + "Text"};
  }
  SceneResult shape_tools(const Json&, const std::string&, const std::string& render,
                          const FusionCompileSettings& settings, FusionWarnings&) const override {
    return FusionSceneOutput{write_background_tool(render, settings), render};
  }
};

}  // namespace lt::fusion::testing
