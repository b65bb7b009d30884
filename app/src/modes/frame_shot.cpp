#include "lt/app/modes/frame_shot.hpp"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "lt/app/canvas_draw/frame_pictures.hpp"
#include "lt/app/host/resource_files.hpp"
#include "lt/app/host/test_font.hpp"
#include "lt/app/images/png.hpp"
#include "lt/app/modes/scene_pointers.hpp"
#include "lt/app/probes/headless_gpu.hpp"
#include "lt/units/stored/stored_document.hpp"
#include "mode_io.hpp"

namespace lt::app {
namespace {

std::uint32_t picture_side(double size) {
  const double rounded = std::round(size);
  if (!(rounded >= 16)) return 16;
  return rounded >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(rounded);
}

double frame_argument(const std::optional<std::string>& text) {
  if (!text) return 0;
  try {
    std::size_t used = 0;
    const double value = std::stod(*text, &used);
    return used == text->size() ? value : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

std::vector<std::uint8_t> ui_font_bytes(const ModeContext& context) {
  if (auto font = read_resource_file("assets/fonts/Inter-Regular.ttf")) return {font->begin(), font->end()};
  if (auto font = load_test_font(context.err)) return {font->data.begin(), font->data.end()};
  return {};
}

}  // namespace

std::vector<std::uint8_t> frame_shot_bytes(std::span<const float> pixels) {
  std::vector<std::uint8_t> bytes(pixels.size());
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
    const float a = std::clamp(std::isnan(pixels[i + 3]) ? 0.0f : pixels[i + 3], 0.0f, 1.0f);
    for (std::size_t c = 0; c < 3; ++c) {
      float v = a > 0.0001f ? pixels[i + c] / a : 0.0f;
      v = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f);
      const float e = v < 0.018f ? 4.5f * v : 1.099f * std::pow(v, 0.45f) - 0.099f;
      bytes[i + c] = static_cast<std::uint8_t>(std::clamp(std::round(e * a * 255.0f), 0.0f, 255.0f));
    }
    bytes[i + 3] = 255;
  }
  return bytes;
}

int run_frame_shot(const ModeContext& context) {
  const std::string document_path = context.argument(2).value_or("");
  const std::string output = context.argument(3).value_or("frame.png");
  const std::optional<std::string> frame_text = context.argument(4);
  const double frame = frame_argument(frame_text);
  const std::vector<std::uint8_t> font = ui_font_bytes(context);

  auto text = read_mode_file(context, document_path);
  if (!text) return kExitUsage;
  Json parsed;
  try {
    parsed = Json::parse(*text);
  } catch (const Json::exception& error) {
    context.err << "not JSON: " << error.what() << "\n";
    return kExitUsage;
  }
  auto document = units::open_document_value(std::move(parsed));
  if (!document) {
    context.err << document.error() << "\n";
    return kExitUsage;
  }
  auto comp = read_project_comps(*document);
  if (!comp) {
    context.err << comp.error() << "\n";
    return kExitUsage;
  }
  const Json::json_pointer pointer(comp->pointer);
  const std::string scene_text = document->contains(pointer) ? document->at(pointer).dump() : std::string();
  auto scene = engine::parse_scene_json(scene_text);
  if (!scene) {
    context.err << "not a scene: " << engine::scene_error_text(scene.error()) << "\n";
    return kExitUsage;
  }
  engine::attach_nested_timelines(*scene, *document);
  const std::uint32_t width = picture_side(scene->width), height = picture_side(scene->height);

  auto renderer = probes::create_headless_gpu();
  if (!renderer) {
    context.err << "no GPU adapter\n";
    return kExitUsage;
  }
  FontCatalogue fonts;
  fonts.start_font_discovery();
  fonts.ensure_font_catalogue();
  auto pixels = render::render_frame_to_pixels(*renderer, composition_scene_draw(*scene, frame, font, &fonts), width,
                                               height);
  if (!pixels) {
    context.err << pixels.error() << "\n";
    return kExitUsage;
  }
  auto png = images::encode_png(frame_shot_bytes(pixels->pixels), width, height);
  if (!png) {
    context.err << "could not write " << output << ": " << png.error() << "\n";
    return kExitUsage;
  }
  // Through a temporary sibling and a rename: a failed write never leaves half a picture behind.
  if (auto written = images::write_file_atomically(output, *png); !written) {
    context.err << "could not write " << output << ": " << written.error() << "\n";
    return kExitUsage;
  }
  context.out << report_label("frame") << pixels->drawn << " drawn, " << pixels->skipped << " skipped\n";
  for (const std::string& note : pixels->notes) context.out << "  skipped  : " << note << "\n";
  context.out << report_label("wrote") << output << "  (" << width << "x" << height << " at frame "
              << plain_number(frame) << ")\n";
  return kExitDone;
}

}  // namespace lt::app
