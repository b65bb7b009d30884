// Path and text tessellation through the engine's per-thread entry points.
#include "lt/app/text/text_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "lt/app/text/engine_face.hpp"
#include "lt/engine/geometry/tessellation_entry_points.hpp"
#include "lt/engine/text/text_entry_points.hpp"

namespace lt::app {
namespace {

bool copy_path_words(std::span<const float> words) {
  float* buffer = engine::path_input_buffer(words.size());
  if (buffer == nullptr) return false;
  if (!words.empty()) std::memcpy(buffer, words.data(), words.size() * sizeof(float));
  return true;
}

std::optional<Mesh> mesh_if(std::int32_t result) {
  if (result < 0) return std::nullopt;
  return take_tessellation_output();
}

struct ShapedRun {
  std::vector<float> records;
  std::int32_t glyphs = 0;
  float units_per_em = 0;
  float scale = 0;
};

// Loads the face, shapes the text with the face's advance factor, and copies the glyph records.
std::optional<ShapedRun> shape_run(const ResolvedFontFace& face, std::string_view text, float size, bool rtl) {
  if (!face.data) return std::nullopt;
  const auto upem = load_face_into_engine(*face.data, face.face_index, face.axis_values);
  if (!upem) return std::nullopt;
  std::uint8_t* buffer = engine::text_input_buffer(text.size());
  if (buffer == nullptr) return std::nullopt;
  if (!text.empty()) std::memcpy(buffer, text.data(), text.size());
  engine::set_advance_scale(face_advance_factor(face));
  const std::int32_t glyphs = engine::shape_text_buffer(rtl ? 1 : 0);
  engine::set_advance_scale(1.0f);
  if (glyphs < 0) return std::nullopt;
  ShapedRun run;
  run.records.assign(engine::text_output_ptr(), engine::text_output_ptr() + engine::text_output_len());
  run.records.resize(run.records.size() / 4 * 4);
  run.glyphs = glyphs;
  run.units_per_em = *upem;
  run.scale = size / *upem;
  return run;
}

std::int32_t whole_units_per_em(float upem) {
  if (std::isnan(upem)) return 0;
  if (upem >= 2147483647.0f) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(upem);
}

std::uint32_t glyph_number(float word) {
  if (std::isnan(word) || word <= 0) return 0;
  if (word > 4294967040.0f) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(word);
}

// Walks the glyphs of a run with a pen, giving each its offset in pixels.
template <class PerGlyph>
void place_glyphs(const ShapedRun& run, float tracking, PerGlyph&& per_glyph) {
  const std::size_t count = run.records.size() / 4;
  float pen = 0;
  for (std::size_t g = 0; g < count; ++g) {
    const float* r = &run.records[g * 4];
    per_glyph(g, glyph_number(r[0]), (r[1] + pen) * run.scale, -r[2] * run.scale);
    pen += r[3];
    if (g + 1 < count) pen += tracking / std::max(run.scale, 0.000001f);
  }
}

std::int32_t stroke_single_glyph(float size, float tolerance, const OutlineStyle& outline) {
  if (outline.join == 1 && outline.cap == 0) return engine::stroke_text_outline(size, tolerance, outline.width);
  return engine::stroke_text_outline_joined(size, tolerance, outline.width, static_cast<std::int32_t>(outline.join),
                                            static_cast<std::int32_t>(outline.cap));
}

bool output_present() { return engine::vertex_output_len() > 0 && engine::index_output_len() > 0; }

}  // namespace

std::optional<Mesh> take_tessellation_output() {
  if (!output_present()) return std::nullopt;
  Mesh mesh;
  mesh.vertices.assign(engine::vertex_output_ptr(), engine::vertex_output_ptr() + engine::vertex_output_len());
  mesh.indices.assign(engine::index_output_ptr(), engine::index_output_ptr() + engine::index_output_len());
  return mesh;
}

MeshRange append_tessellation_output(std::vector<float>& vertices, std::vector<std::uint32_t>& indices, float dx,
                                     float dy) {
  const std::uint64_t vertex_start = vertices.size() / 2;
  const std::uint64_t index_start = indices.size();
  if (!output_present()) return {vertex_start, vertex_start, index_start, index_start};
  vertices.resize(vertex_start * 2);  // an odd trailing float is dropped
  const float* v = engine::vertex_output_ptr();
  const std::uint64_t floats = engine::vertex_output_len() / 2 * 2;
  for (std::uint64_t i = 0; i < floats; i += 2) vertices.insert(vertices.end(), {v[i] + dx, v[i + 1] + dy});
  const std::uint32_t* ix = engine::index_output_ptr();
  for (std::uint64_t i = 0; i < engine::index_output_len(); ++i) {
    indices.push_back(ix[i] + static_cast<std::uint32_t>(vertex_start));
  }
  return {vertex_start, vertices.size() / 2, index_start, indices.size()};
}

std::optional<Mesh> tessellate_through_engine(std::span<const float> words, float tolerance, std::uint8_t even_odd) {
  if (!copy_path_words(words)) return std::nullopt;
  return mesh_if(engine::fill_path_buffer(tolerance, even_odd));
}

std::optional<Mesh> stroke_path_through_engine(std::span<const float> words, float width, float tolerance,
                                               std::uint32_t join, std::uint32_t cap, const DashStyle& dash) {
  if (!copy_path_words(words)) return std::nullopt;
  const auto j = static_cast<std::int32_t>(join);
  const auto c = static_cast<std::int32_t>(cap);
  if (dash.enabled && dash.dash > 0 && dash.gap > 0) {
    float* pattern = engine::dash_input_buffer(2);
    if (pattern == nullptr) return std::nullopt;
    pattern[0] = dash.dash;
    pattern[1] = dash.gap;
    return mesh_if(engine::dash_stroke_path_buffer(width, tolerance, j, c, 0, 0));
  }
  return mesh_if(engine::stroke_path_buffer(width, tolerance, j, c));
}

std::optional<Mesh> stroke_polyline_through_engine(std::span<const float> words, float width, float tolerance,
                                                   std::uint32_t join, std::uint32_t cap) {
  if (!copy_path_words(words)) return std::nullopt;
  return mesh_if(engine::stroke_polyline_buffer(width, tolerance, static_cast<std::int32_t>(join),
                                                static_cast<std::int32_t>(cap)));
}

std::optional<float> measure_text_advance(const ResolvedFontFace& face, std::string_view text, float size, bool rtl,
                                          float tracking) {
  if (text.empty()) return 0.0f;
  const auto run = shape_run(face, text, size, rtl);
  if (!run) return std::nullopt;
  if (run->records.empty()) return 0.0f;
  float advances = 0;
  for (std::size_t i = 3; i < run->records.size(); i += 4) advances += run->records[i];
  const std::size_t glyphs = run->records.size() / 4;
  return run->scale * advances + tracking * static_cast<float>(glyphs - 1);
}

std::optional<TextMesh> shape_text_geometry(const ResolvedFontFace& face, std::string_view text, float size,
                                            float tolerance, bool rtl) {
  const auto run = shape_run(face, text, size, rtl);
  if (!run) return std::nullopt;
  if (engine::fill_text_outline(size, tolerance) < 0) return std::nullopt;
  auto mesh = take_tessellation_output();
  if (!mesh) return std::nullopt;
  return TextMesh{std::move(*mesh), static_cast<std::uint64_t>(run->glyphs), whole_units_per_em(run->units_per_em)};
}

std::optional<TextMesh> tessellate_text_fill(const ResolvedFontFace& face, std::string_view text, float size,
                                             float tolerance, bool rtl, float tracking) {
  if (std::abs(tracking) < 0.0001f) return shape_text_geometry(face, text, size, tolerance, rtl);
  const auto run = shape_run(face, text, size, rtl);
  if (!run || run->records.empty()) return std::nullopt;
  TextMesh result;
  place_glyphs(*run, tracking, [&](std::size_t, std::uint32_t glyph, float dx, float dy) {
    engine::set_single_glyph(glyph);
    if (engine::fill_text_outline(size, tolerance) >= 0) {
      (void)append_tessellation_output(result.mesh.vertices, result.mesh.indices, dx, dy);
    }
  });
  if (result.mesh.vertices.empty() || result.mesh.indices.empty()) return std::nullopt;
  result.glyph_count = run->records.size() / 4;
  result.units_per_em = whole_units_per_em(run->units_per_em);
  return result;
}

std::optional<Mesh> tessellate_text_outline(const ResolvedFontFace& face, std::string_view text, float size,
                                            float tolerance, bool rtl, float tracking, const OutlineStyle& outline) {
  if (!(outline.width > 0)) return std::nullopt;
  const auto run = shape_run(face, text, size, rtl);
  if (!run || run->records.empty()) return std::nullopt;
  Mesh result;
  place_glyphs(*run, tracking, [&](std::size_t, std::uint32_t glyph, float dx, float dy) {
    engine::set_single_glyph(glyph);
    if (stroke_single_glyph(size, tolerance, outline) >= 0) {
      (void)append_tessellation_output(result.vertices, result.indices, dx, dy);
    }
  });
  if (result.vertices.empty() || result.indices.empty()) return std::nullopt;
  return result;
}

std::optional<GlyphMeshes> tessellate_text_glyphs(const ResolvedFontFace& face, std::string_view text, float size,
                                                  float tolerance, bool rtl, float tracking,
                                                  const OutlineStyle& outline) {
  const auto run = shape_run(face, text, size, rtl);
  if (!run) return std::nullopt;
  const std::vector<std::uint32_t> clusters(engine::text_cluster_ptr(),
                                            engine::text_cluster_ptr() + engine::text_cluster_len());
  GlyphMeshes result;
  place_glyphs(*run, tracking, [&](std::size_t g, std::uint32_t glyph, float dx, float dy) {
    GlyphRanges ranges;
    engine::set_single_glyph(glyph);
    const auto empty_at = [](const Mesh& m) {
      return MeshRange{m.vertices.size() / 2, m.vertices.size() / 2, m.indices.size(), m.indices.size()};
    };
    ranges.fill = engine::fill_text_outline(size, tolerance) >= 0
                      ? append_tessellation_output(result.fill.vertices, result.fill.indices, dx, dy)
                      : empty_at(result.fill);
    ranges.outline = empty_at(result.outline);
    if (outline.width > 0 && stroke_single_glyph(size, tolerance, outline) >= 0) {
      ranges.outline = append_tessellation_output(result.outline.vertices, result.outline.indices, dx, dy);
    }
    ranges.cluster = g < clusters.size() ? clusters[g] : 0;
    result.glyphs.push_back(ranges);
  });
  if (result.fill.vertices.empty() || result.fill.indices.empty()) return std::nullopt;
  return result;
}

}  // namespace lt::app
