#include "lt/app/probes/probe_modes.hpp"

#include "lt/app/host/test_font.hpp"
#include "lt/app/probes/demo_scene.hpp"

namespace lt::app::probes {
namespace {

DemoFontLoader test_font_loader(const ModeContext& context) {
  return [&context]() -> std::optional<DemoFont> {
    auto font = load_test_font(context.err);
    if (!font) return std::nullopt;
    return DemoFont{font->path, font->data};
  };
}

// The arguments after the program path: the mode (or picture path) first.
std::span<const std::string> after_program(const ModeContext& context) {
  return context.args.empty() ? context.args : context.args.subspan(1);
}

}  // namespace

int demo_render_mode(const ModeContext& context) {
  return run_demo_render(after_program(context), context.out, context.err, test_font_loader(context));
}

int blend_probe_mode(const ModeContext& context) {
  return run_blend_probe(after_program(context), context.out, context.err, test_font_loader(context));
}

int effect_probe_mode(const ModeContext& context) {
  return run_effect_probe(after_program(context), context.out, context.err, test_font_loader(context));
}

int ramp_probe_mode(const ModeContext& context) { return run_ramp_probe(after_program(context), context.out); }

}  // namespace lt::app::probes
