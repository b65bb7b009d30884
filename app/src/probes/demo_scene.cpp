#include "lt/app/probes/demo_scene.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <set>

#include "lt/app/fonts/font_lookup.hpp"
#include "lt/app/host/test_font.hpp"
#include "lt/app/images/png.hpp"
#include "lt/app/probes/headless_gpu.hpp"
#include "lt/app/render/media_textures.hpp"
#include "lt/app/render/read_back.hpp"
#include "lt/app/text/text_geometry.hpp"
#include "lt/engine/frame/engine_abi.hpp"
#include "lt/engine/frame/tape.hpp"
#include "probes/probe_cases.hpp"

namespace lt::app::probes {
namespace {

constexpr float kKappa = 0.5522848f;
constexpr const char* kNoFontStatus = "no font found -- the frame has no text in it";

uint8_t unit_byte(float v) { return static_cast<uint8_t>(std::clamp(std::round(v * 255.0f), 0.0f, 255.0f)); }

float srgb_encode(float v) { return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f; }

std::string bracketed(const std::vector<uint32_t>& values) {
  std::string out = "[";
  for (size_t i = 0; i < values.size(); ++i) out += (i > 0 ? ", " : "") + std::to_string(values[i]);
  return out + "]";
}

struct DemoSetup {
  PlannedDemo plan;
  std::unique_ptr<render::Renderer> renderer;
  size_t ramps = 0;
};

// Steps shared by the demo render and the probes: engine line, scene, plan, GPU, ramps.
Result<DemoSetup> demo_setup(std::ostream& out, const DemoFontLoader& load_font) {
  DemoSetup setup;
  auto plan = plan_demo_scene(out, load_font);
  if (!plan) return failure(plan.error());
  setup.plan = std::move(*plan);
  auto device = gpu::create_headless_device({"lumatrope host"});
  if (!device) return failure("no GPU adapter was found: no EGL display or OpenGL 4.5 context could be made");
  out << fmt::format("adapter    : {} ({}, {})\n", device->adapter().name,
                     gpu::device_type_name(device->adapter().type), device->adapter().backend);
  auto renderer = render::create_render_pipelines(std::move(device));
  if (!renderer) return failure("could not create a device: " + renderer.error());
  setup.renderer = std::move(*renderer);
  setup.ramps = build_demo_ramps(*setup.renderer, setup.plan.items);
  return setup;
}

int fatal(std::ostream& err, const std::string& text) {
  err << "fatal error: " << text << "\n";
  return kExitFatal;
}

std::string five(float v) { return fmt::format("{:.5f}", v); }

int blend_probe(DemoSetup& setup, std::ostream& out, std::ostream& err) {
  render::Renderer& r = *setup.renderer;
  out << R"({"back":[0.8,0.3,0.1,1.0],"src":[0.15,0.45,0.675,0.75],"modes":{)"
      << "\n";
  for (int32_t mode = 0; mode <= 17; ++mode) {
    render::RenderTarget back = render::take_pooled_target(r, 8, 8);
    render::RenderTarget src = render::take_pooled_target(r, 8, 8);
    render::RenderTarget result = render::take_pooled_target(r, 8, 8);
    render::fill_target(r, back, {0.8f, 0.3f, 0.1f, 1.0f});
    render::fill_target(r, src, {0.15f, 0.45f, 0.675f, 0.75f});
    render::blend_into_target(r, result, back, src, mode);
    auto px = render::read_back_target(r, result);
    if (!px) return fatal(err, px.error());
    if (mode > 0) out << ",\n";
    out << fmt::format(R"(  "{}": [{}, {}, {}, {}])", mode, five((*px)[144]), five((*px)[145]), five((*px)[146]),
                       five((*px)[147]));
    render::recycle_target(r, std::move(back));
    render::recycle_target(r, std::move(src));
    render::recycle_target(r, std::move(result));
  }
  out << "\n}}\n";
  return 0;
}

int effect_probe(DemoSetup& setup, std::ostream& out, std::ostream& err) {
  render::Renderer& r = *setup.renderer;
  render::RenderTarget source = render::take_pooled_target(r, 16, 16);
  const std::vector<float> picture = effect_probe_picture();
  const uint32_t hash = render::upload_rgba_f32(r, source, picture);
  out << fmt::format(R"({{"size":{},"source":{},"cases":{{)", 16, hash) << "\n";
  bool first = true;
  for (const EffectProbeCase& c : effect_probe_cases()) {
    render::RenderTarget target = render::take_pooled_target(r, 16, 16);
    const EffectStep& p = c.step;
    render::effect_pass(r, target, source, {p[0], p[1], p[2], p[3]}, {p[4], p[5], p[6], p[7]}, {p[8], p[9]});
    auto px = render::read_back_target(r, target);
    if (!px) return fatal(err, px.error());
    std::string samples;
    for (const auto& [x, y] : std::array<std::pair<size_t, size_t>, 4>{{{5, 5}, {8, 8}, {10, 10}, {14, 2}}}) {
      const size_t i = (x + 16 * y) * 4;
      if (!samples.empty()) samples += ",";
      samples +=
          fmt::format("[{},{},{},{}]", five((*px)[i]), five((*px)[i + 1]), five((*px)[i + 2]), five((*px)[i + 3]));
    }
    if (!first) out << ",\n";
    first = false;
    out << fmt::format(R"(  "{}": [{}])", c.name, samples);
    render::recycle_target(r, std::move(target));
  }
  out << "\n}}\n";
  render::recycle_target(r, std::move(source));
  return 0;
}

int demo_render(DemoSetup& setup, const std::string& output, std::ostream& out, std::ostream& err) {
  render::Renderer& r = *setup.renderer;
  auto run = run_tape(r, setup.plan.items, setup.plan.tape, setup.plan.mask_pairs, setup.plan.peak);
  if (!run) return fatal(err, run.error());
  auto px = render::read_back_target(r, run->presented);
  if (!px) return fatal(err, px.error());
  std::vector<uint8_t> rgba(size_t{kTapeWidth} * kTapeHeight * 4);
  size_t lit = 0;
  for (size_t i = 0; i < size_t{kTapeWidth} * kTapeHeight; ++i) {
    const float* p = &(*px)[i * 4];
    if (p[3] > 0.02f) ++lit;
    // PNG colour is straight: the target's premultiplied colour is divided by its coverage first.
    const float alpha = std::clamp(p[3], 0.0f, 1.0f);
    const float inverse = p[3] > 0.0f ? 1.0f / p[3] : 0.0f;
    for (size_t c = 0; c < 3; ++c) rgba[i * 4 + c] = unit_byte(srgb_encode(std::clamp(p[c] * inverse, 0.0f, 1.0f)));
    rgba[i * 4 + 3] = unit_byte(alpha);
  }
  auto png = images::encode_png(rgba, kTapeWidth, kTapeHeight);
  if (!png) return fatal(err, png.error());
  if (auto written = images::write_file_atomically(output, *png); !written) {
    return fatal(err, "could not create the output: " + written.error());
  }
  for (const DemoItem& item : setup.plan.items)
    out << fmt::format("item       : {} ({} tris)\n", item.name, item.indices.size() / 3);
  out << "text       : " << setup.plan.text_status << "\n";
  out << fmt::format("gradients  : {} ramp(s) of {} texels, built once\n", setup.ramps, 256);
  out << fmt::format("targets    : {} made, {} reused, peak {}\n", r.target_pool.misses, r.target_pool.hits,
                     r.target_pool.peak_in_use);
  out << fmt::format("tape       : drew {}, skipped {}\n", run->drew, run->skipped);
  std::set<uint32_t> opcodes;
  for (size_t i = 0; i + 5 < setup.plan.tape.size(); i += 6) opcodes.insert(setup.plan.tape[i]);
  const std::vector<uint32_t> distinct(opcodes.begin(), opcodes.end());
  out << fmt::format("opcodes    : {} ({} distinct in this frame)\n", bracketed(distinct), distinct.size());
  if (run->unsupported.empty()) {
    out << "unsupported: none -- every opcode in this frame is ported\n";
  } else {
    out << fmt::format("unsupported: opcodes {} -- NOT drawn, see the note in main\n", bracketed(run->unsupported));
  }
  for (uint32_t op : {7u, 9u, 10u, 11u, 12u}) {
    if (!opcodes.contains(op))
      out << fmt::format("WARNING    : opcode {} is never emitted by this scene, so running it proves nothing\n", op);
  }
  out << fmt::format("lit px     : {} of {}\n", lit, size_t{kTapeWidth} * kTapeHeight);
  out << "wrote      : " << output << "\n";
  out << "no browser, no DOM, no window, no display.\n";
  render::recycle_target(r, std::move(run->presented));
  return 0;
}

int run_with_setup(DemoProbe probe, const std::string& output, std::ostream& out, std::ostream& err,
                   const DemoFontLoader& load_font) {
  auto setup = demo_setup(out, load_font);
  if (!setup) return fatal(err, setup.error());
  switch (probe) {
    case DemoProbe::Blend:
      return blend_probe(*setup, out, err);
    case DemoProbe::Effect:
      return effect_probe(*setup, out, err);
    case DemoProbe::None:
      break;
  }
  return demo_render(*setup, output, out, err);
}

}  // namespace

std::vector<float> rounded_rect_path(float x, float y, float w, float h, float r) {
  const float k = kKappa * r;
  const float right = x + w;
  const float bottom = y + h;
  return {0,
          x + r,
          y,
          1,
          right - r,
          y,
          2,
          right - r + k,
          y,
          right,
          y + r - k,
          right,
          y + r,
          1,
          right,
          bottom - r,
          2,
          right,
          bottom - r + k,
          right - r + k,
          bottom,
          right - r,
          bottom,
          1,
          x + r,
          bottom,
          2,
          x + r - k,
          bottom,
          x,
          bottom - r + k,
          x,
          bottom - r,
          1,
          x,
          y + r,
          2,
          x,
          y + r - k,
          x + r - k,
          y,
          x + r,
          y,
          4};
}

std::vector<float> circle_path(float cx, float cy, float r) {
  const float k = kKappa * r;
  return {0,      cx + r, cy,     2,      cx + r, cy + k, cx + k, cy + r, cx,     cy + r, 2,
          cx - k, cy + r, cx - r, cy + k, cx - r, cy,     2,      cx - r, cy - k, cx - k, cy - r,
          cx,     cy - r, 2,      cx + k, cy - r, cx + r, cy - k, cx + r, cy,     4};
}

std::vector<DemoItem> demo_scene_table() {
  std::vector<DemoItem> items(10);
  auto& plate = items[0];
  plate.name = "plate";
  plate.colour = {0.86f, 0.42f, 0.1f, 1};
  plate.id = 0;
  plate.gradient_stops =
      std::vector<render::GradientStop>{{0.97, 0.62, 0.12, 1, 0}, {0.86, 0.3, 0.22, 1, 0.55}, {0.42, 0.1, 0.38, 1, 1}};
  plate.gradient_geometry = {0, 0, 1, 1};
  auto& circle = items[1];
  circle.name = "circle x multiply";
  circle.colour = {0.2f, 0.55f, 0.95f, 1};
  circle.id = 1;
  circle.blend_mode = 1;
  auto& bar = items[2];
  bar.name = "bar @ 55%";
  bar.colour = {1, 1, 1, 1};
  bar.id = 2;
  bar.opacity = 0.55f;
  auto& blob = items[3];
  blob.name = "soft blob";
  blob.colour = {0.35f, 1, 0.55f, 1};
  blob.id = 3;
  blob.flags = 2;
  blob.effects = {{1, 5, 1, 0, 0, 0, 0, 0, 0, 0}, {1, 5, 0, 1, 0, 0, 0, 0, 0, 0}, {2, 2.1f, 1, 0, 0, 0, 0, 0, 0, 0}};
  auto& crop = items[4];
  crop.name = "crop group";
  crop.id = 4;
  crop.flags = 4;
  crop.matrix = {0.55f, 0, 0, 0.55f};
  crop.translation = {300, 40};
  auto& free_group = items[5];
  free_group.name = "free group";
  free_group.id = 5;
  free_group.opacity = 0.8f;
  free_group.matrix = {0.95105654f, -0.309017f, 0.309017f, 0.95105654f};
  free_group.translation = {-32.3412628f, 55.8053665f};
  auto& disc = items[6];
  disc.name = "mask disc";
  disc.colour = {1, 1, 1, 1};
  disc.id = 90;
  disc.flags = 1;
  disc.mask_data = {2};
  auto& slab = items[7];
  slab.name = "crop kid: slab";
  slab.colour = {1, 0.85f, 0.2f, 1};
  slab.id = 7;
  slab.parent = 4;
  slab.radial = true;
  slab.gradient_geometry = {0.5f, 0.5f, 0.62f, 0};
  slab.gradient_stops = std::vector<render::GradientStop>{
      {1, 0.97, 0.7, 1, 0}, {1, 0.8, 0.1, 1, 0.62}, {0.99, 0.45, 0.05, 1, 0.62}, {0.72, 0.16, 0.1, 1, 1}};
  auto& dot = items[8];
  dot.name = "crop kid: dot";
  dot.colour = {0.95f, 0.25f, 0.45f, 1};
  dot.id = 8;
  dot.parent = 4;
  auto& rail = items[9];
  rail.name = "free kid: rail";
  rail.colour = {0.15f, 0.95f, 0.9f, 1};
  rail.id = 9;
  rail.parent = 5;
  return items;
}

Result<PlannedDemo> plan_demo_scene(std::ostream& out, const DemoFontLoader& load_font) {
  PlannedDemo plan;
  plan.text_status = kNoFontStatus;
  out << "engine ABI : " << engine::engine_abi_version() << "\n";
  plan.items = demo_scene_table();
  for (size_t i = 0; i < 10; ++i) {
    DemoItem& item = plan.items[i];
    if (i == 4 || i == 5) continue;
    std::vector<float> words;
    switch (i) {
      case 0:
        words = rounded_rect_path(40, 60, 330, 200, 28);
        break;
      case 1:
        words = circle_path(330, 150, 105);
        break;
      case 2:
        words = rounded_rect_path(20, 250, 600, 70, 20);
        break;
      case 3:
        words = circle_path(120, 300, 46);
        break;
      case 6:
        words = circle_path(300, 285, 62);
        break;
      case 7:
        words = rounded_rect_path(60, 60, 300, 120, 24);
        break;
      case 8:
        words = circle_path(400, 120, 70);
        break;
      case 9:
        words = rounded_rect_path(70, 110, 190, 44, 12);
        break;
      default:
        break;
    }
    auto mesh = tessellate_through_engine(words, 0.2f, 0);
    if (!mesh) return failure("the engine refused a path");
    item.vertices = std::move(mesh->vertices);
    item.indices = std::move(mesh->indices);
  }
  if (auto font = load_font ? load_font() : std::nullopt) {
    ResolvedFontFace face;
    face.data = std::make_shared<const std::string>(font->data);
    face.style_matched = true;
    auto text = shape_text_geometry(face, "lumatrope", 74.0f, 0.2f, false);
    if (!text) {
      plan.text_status = fmt::format("the engine refused to shape the run  [{}]", font->path);
    } else {
      plan.text_status = fmt::format("{} glyphs, {} tris, upem {}  [{}]", text->glyph_count,
                                     text->mesh.indices.size() / 3, text->units_per_em, font->path);
      DemoItem item;
      item.name = "text: lumatrope";
      item.vertices = std::move(text->mesh.vertices);
      item.indices = std::move(text->mesh.indices);
      item.colour = {0.1f, 0.12f, 0.18f, 1.0f};
      item.id = 10;
      item.translation = {34, 66};
      plan.items.push_back(std::move(item));
    }
  }
  const size_t n = plan.items.size();
  size_t data_words = 0;
  for (const DemoItem& item : plan.items) data_words += item.mask_data.size();
  float* records = engine::plan_items_buffer(8 * n);
  float* data = engine::plan_floats_buffer(std::max<size_t>(data_words, 1));
  if (records == nullptr || data == nullptr) return failure("the engine refused to plan the frame");
  size_t first = 0;
  for (size_t i = 0; i < n; ++i) {
    const DemoItem& item = plan.items[i];
    for (size_t k = 0; k < item.mask_data.size(); ++k) data[first + k] = static_cast<float>(item.mask_data[k]);
    const std::array<float, 8> record{static_cast<float>(item.parent),
                                      static_cast<float>(item.id),
                                      static_cast<float>(item.flags),
                                      item.opacity,
                                      static_cast<float>(item.blend_mode),
                                      static_cast<float>(first),
                                      static_cast<float>(item.mask_data.size()),
                                      0.0f};
    std::copy(record.begin(), record.end(), records + 8 * i);
    first += item.mask_data.size();
  }
  plan.peak = engine::plan_frame(n);
  if (plan.peak < 0) return failure("the engine refused to plan the frame");
  const uint32_t* tape = engine::tape_ptr();
  const uint64_t tape_len = engine::tape_len();
  if (tape == nullptr || tape_len == 0) return failure("the engine refused to plan the frame");
  plan.tape.assign(tape, tape + tape_len);
  if (const uint32_t* pairs = engine::mask_pairs_ptr()) plan.mask_pairs.assign(pairs, pairs + engine::mask_pairs_len());
  out << fmt::format("tape       : {} commands for {} items, peak {} slots\n", plan.tape.size() / 6, n, plan.peak);

  return plan;
}

size_t build_demo_ramps(render::Renderer& renderer, std::vector<DemoItem>& items) {
  size_t built = 0;
  for (DemoItem& item : items) {
    if (!item.gradient_stops) continue;
    item.ramp = render::create_gradient_ramp_texture(renderer, *item.gradient_stops);
    built += 1;
  }
  return built;
}

int run_demo_render(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                    const DemoFontLoader& load_font) {
  const std::string output = args.empty() ? std::string("host-scene.png") : args[0];
  return run_with_setup(DemoProbe::None, output, out, err, load_font);
}

int run_blend_probe(std::span<const std::string>, std::ostream& out, std::ostream& err,
                    const DemoFontLoader& load_font) {
  return run_with_setup(DemoProbe::Blend, "host-scene.png", out, err, load_font);
}

int run_effect_probe(std::span<const std::string>, std::ostream& out, std::ostream& err,
                     const DemoFontLoader& load_font) {
  return run_with_setup(DemoProbe::Effect, "host-scene.png", out, err, load_font);
}

namespace {
std::optional<DemoFont> standard_test_font() {
  auto font = load_test_font(std::cerr);
  if (!font) return std::nullopt;
  return DemoFont{font->path, font->data};
}
}  // namespace

int run_demo_render(std::span<const std::string> args) {
  return run_demo_render(args, std::cout, std::cerr, standard_test_font);
}
int run_blend_probe(std::span<const std::string> args) {
  return run_blend_probe(args, std::cout, std::cerr, standard_test_font);
}
int run_effect_probe(std::span<const std::string> args) {
  return run_effect_probe(args, std::cout, std::cerr, standard_test_font);
}

}  // namespace lt::app::probes
