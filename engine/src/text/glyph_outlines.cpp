// Glyph records into one path of closed contours, and the display order of characters.
#include <algorithm>
#include <cmath>
#include <new>

#include "lt/engine/text/bidi_runs.hpp"
#include "lt/engine/text/text_entry_points.hpp"
#include "lt/engine/text/utf8_text.hpp"
#include "text/loaded_font.hpp"

namespace lt::engine {
namespace {

// Receives one glyph's outline in font units (y up) and places it, y down, into the path. Nothing may
// be thrown back through the font library: memory running out is noted and the rest ignored.
struct GlyphOutlineSink {
  VectorPath* path;
  double scale;
  double x0, y0;
  bool open = false;
  bool exhausted = false;

  [[nodiscard]] PathPoint map(float x, float y) const { return {x0 + x * scale, y0 - y * scale}; }
  void close() {
    if (open) path->contours.back().closed = true;
    open = false;
  }
  void move_to(float x, float y) {
    close();
    path->contours.push_back(PathContour{map(x, y), {}, false});
    open = true;
  }
  void segment(PathSegment s) {
    if (open) path->contours.back().segments.push_back(s);
  }
};

template <class Step>
void guarded(void* data, Step&& step) noexcept {
  GlyphOutlineSink& s = *static_cast<GlyphOutlineSink*>(data);
  if (s.exhausted) return;
  try {
    step(s);
  } catch (const std::bad_alloc&) {
    s.exhausted = true;
  }
}

GlyphOutlineSink& sink_of(void* data) { return *static_cast<GlyphOutlineSink*>(data); }

void on_move(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float x, float y, void*) {
  guarded(data, [&](GlyphOutlineSink& s) { s.move_to(x, y); });
}
void on_line(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float x, float y, void*) {
  guarded(data, [&](GlyphOutlineSink& s) { s.segment({SegmentKind::Line, {s.map(x, y)}}); });
}
void on_quadratic(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float cx, float cy, float x, float y, void*) {
  guarded(data, [&](GlyphOutlineSink& s) { s.segment({SegmentKind::Quadratic, {s.map(cx, cy), s.map(x, y)}}); });
}
void on_cubic(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float c1x, float c1y, float c2x, float c2y, float x,
              float y, void*) {
  guarded(data, [&](GlyphOutlineSink& s) {
    s.segment({SegmentKind::Cubic, {s.map(c1x, c1y), s.map(c2x, c2y), s.map(x, y)}});
  });
}
void on_close(hb_draw_funcs_t*, void* data, hb_draw_state_t*, void*) { sink_of(data).close(); }

hb_draw_funcs_t* outline_draw_funcs() {
  static hb_draw_funcs_t* funcs = [] {
    hb_draw_funcs_t* f = hb_draw_funcs_create();
    hb_draw_funcs_set_move_to_func(f, on_move, nullptr, nullptr);
    hb_draw_funcs_set_line_to_func(f, on_line, nullptr, nullptr);
    hb_draw_funcs_set_quadratic_to_func(f, on_quadratic, nullptr, nullptr);
    hb_draw_funcs_set_cubic_to_func(f, on_cubic, nullptr, nullptr);
    hb_draw_funcs_set_close_path_func(f, on_close, nullptr, nullptr);
    hb_draw_funcs_make_immutable(f);
    return f;
  }();
  return funcs;
}

hb_codepoint_t glyph_of(float id) {
  if (std::isnan(id) || id <= 0) return 0;
  return static_cast<hb_codepoint_t>(std::min(id, 65535.0f));
}

void draw_glyph(hb_font_t* font, hb_codepoint_t glyph, GlyphOutlineSink& sink) {
#if HB_VERSION_ATLEAST(7, 0, 0)
  hb_font_draw_glyph(font, glyph, outline_draw_funcs(), &sink);
#else
  hb_font_get_glyph_shape(font, glyph, outline_draw_funcs(), &sink);
#endif
}

}  // namespace

std::optional<VectorPath> glyph_outline_path(float size) {
  hb_font_t* font = detail::shaping_font();
  const auto& records = detail::text_buffers().glyph_records;
  if (font == nullptr || records.size() < kGlyphRecordFloats) return std::nullopt;
  const unsigned upem = hb_face_get_upem(hb_font_get_face(font));
  if (upem == 0) return std::nullopt;
  const double scale = static_cast<double>(size) / upem;
  VectorPath path;
  double pen = 0;
  for (std::size_t i = 0; i + kGlyphRecordFloats <= records.size(); i += kGlyphRecordFloats) {
    const float dx = records[i + 1], dy = records[i + 2], advance = records[i + 3];
    GlyphOutlineSink sink{&path, scale, (dx + pen) * scale, -dy * scale};
    draw_glyph(font, glyph_of(records[i]), sink);
    if (sink.exhausted) return std::nullopt;  // memory ran out: no outline rather than part of one
    sink.close();
    pen += advance;
  }
  if (path.contours.empty()) return std::nullopt;
  return path;
}

std::optional<std::vector<std::uint32_t>> visual_char_order(std::string_view text, bool right_to_left) {
  if (!is_valid_utf8(text)) return std::nullopt;
  std::vector<std::uint32_t> order;
  std::uint32_t base = 0;
  std::size_t line_start = 0;
  while (line_start <= text.size()) {
    const std::size_t feed = text.find('\n', line_start);
    const std::size_t line_end = feed == std::string_view::npos ? text.size() : feed;
    const std::string_view line = text.substr(line_start, line_end - line_start);
    const auto chars = decode_utf8(line);
    if (!chars) return std::nullopt;
    if (!line.empty()) {
      const auto runs = text_direction_runs(line, right_to_left);
      if (!runs) return std::nullopt;
      // Characters are in byte order: each run is found by binary search and walked alone, so a line
      // of many runs costs its length, not its length times its runs.
      for (const TextRun& run : *runs) {
        const auto first = std::partition_point(chars->begin(), chars->end(),
                                                [&](const CodePoint& c) { return c.byte_offset < run.start; });
        const std::size_t piece_start = order.size();
        for (auto c = first; c != chars->end() && c->byte_offset < run.end; ++c) {
          order.push_back(base + static_cast<std::uint32_t>(c - chars->begin()));
        }
        if (run.right_to_left) std::reverse(order.begin() + static_cast<std::ptrdiff_t>(piece_start), order.end());
      }
    }
    base += static_cast<std::uint32_t>(chars->size());
    if (feed == std::string_view::npos) break;
    order.push_back(base);
    base += 1;
    line_start = feed + 1;
  }
  return order;
}

}  // namespace lt::engine
