#pragma once
// The demonstration scene rendered end to end without a window (tessellation and shaping in the
// engine, the frame planner's tape, the tape executor, read-back, PNG), and the blend, effect and
// ramp probes that measure the renderer as numbers.
//
// Every run_* takes the process arguments after the program name (args[0] is the mode, or the .png
// path for the demo render) and returns the process exit code: 0 done, 101 for a fatal error (its text
// on the error stream after the lines already printed).
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "lt/app/probes/tape_executor.hpp"

namespace lt::app::probes {

inline constexpr int kExitFatal = 101;

struct DemoFont {
  std::string path;
  std::string data;
};
// Finds the test font; the program passes its own test-font search here.
using DemoFontLoader = std::function<std::optional<DemoFont>()>;

// Path words of the demo's shapes (0 move, 1 line, 2 cubic, 4 close).
[[nodiscard]] std::vector<float> rounded_rect_path(float x, float y, float w, float h, float r);
[[nodiscard]] std::vector<float> circle_path(float cx, float cy, float r);

// The scene table with geometry still empty (items 0..9).
[[nodiscard]] std::vector<DemoItem> demo_scene_table();

enum class DemoProbe { None, Blend, Effect };

// The scene tessellated and planned (no GPU yet): items, tape, mask pairs, peak slots.
struct PlannedDemo {
  std::vector<DemoItem> items;
  std::vector<uint32_t> tape;
  std::vector<uint32_t> mask_pairs;
  int32_t peak = 1;
  std::string text_status;
};
// Prints the engine and tape lines; failures are the mode's fatal texts.
[[nodiscard]] Result<PlannedDemo> plan_demo_scene(std::ostream& out, const DemoFontLoader& load_font);
// Builds every gradient item's ramp once; returns how many.
size_t build_demo_ramps(render::Renderer& renderer, std::vector<DemoItem>& items);

[[nodiscard]] int run_demo_render(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                                  const DemoFontLoader& load_font);
[[nodiscard]] int run_blend_probe(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                                  const DemoFontLoader& load_font);
[[nodiscard]] int run_effect_probe(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                                   const DemoFontLoader& load_font);
[[nodiscard]] int run_ramp_probe(std::span<const std::string> args, std::ostream& out);

// Standard streams and the program's test-font search (probe_modes.hpp has the mode-table handlers).
[[nodiscard]] int run_demo_render(std::span<const std::string> args);
[[nodiscard]] int run_blend_probe(std::span<const std::string> args);
[[nodiscard]] int run_effect_probe(std::span<const std::string> args);
[[nodiscard]] int run_ramp_probe(std::span<const std::string> args);

// Shortest decimal that reads back to the same double, always with a fraction part ("1.0").
[[nodiscard]] std::string debug_float(double value);

}  // namespace lt::app::probes
