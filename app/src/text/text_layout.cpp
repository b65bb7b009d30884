#include "lt/app/text/text_layout.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lt/engine/text/utf8_text.hpp"

namespace lt::app {
namespace {

constexpr float kMeasureTolerance = 0.25f;
constexpr float kUnderlineOffset = 0.115f;
constexpr float kStrikeoutOffset = -0.26f;

// Byte offsets of the characters; a byte that is not valid UTF-8 counts as one character.
std::vector<std::size_t> char_starts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < text.size();) {
    starts.push_back(at);
    const auto cp = engine::decode_code_point(text, at);
    at += cp ? cp->byte_length : 1;
  }
  return starts;
}

struct XRange {
  float lo = std::numeric_limits<float>::infinity();
  float hi = -std::numeric_limits<float>::infinity();
  [[nodiscard]] bool empty() const { return !(lo <= hi); }
};

XRange x_range(const std::vector<float>& vertices) {
  XRange range;
  for (std::size_t i = 0; i + 1 < vertices.size(); i += 2) {
    if (std::isnan(vertices[i])) continue;
    range.lo = std::min(range.lo, vertices[i]);
    range.hi = std::max(range.hi, vertices[i]);
  }
  return range;
}

float ink_width(const ResolvedFontFace& face, std::string_view run, float size, bool rtl, float tracking) {
  const auto mesh = tessellate_text_fill(face, run, size, kMeasureTolerance, rtl, tracking);
  if (!mesh) return 0;
  const XRange range = x_range(mesh->mesh.vertices);
  return range.empty() ? 0 : range.hi - range.lo;
}

// Breaks one piece (no line feeds) into wrapped lines.
void wrap_piece(const ResolvedFontFace& face, std::string_view piece, float size, bool rtl, float tracking,
                float box_width, std::vector<std::string>& lines) {
  if (piece.empty()) {
    lines.emplace_back();
    return;
  }
  std::string_view rest = piece;
  const auto fits = [&](std::string_view run) { return box_width >= ink_width(face, run, size, rtl, tracking); };
  while (!rest.empty()) {
    const std::vector<std::size_t> starts = char_starts(rest);
    const std::size_t count = starts.size();
    const auto prefix = [&](std::size_t chars) { return rest.substr(0, chars < count ? starts[chars] : rest.size()); };
    const auto is_space = [&](std::size_t at) { return at < count && rest[starts[at]] == ' '; };
    if (fits(rest)) {
      lines.emplace_back(rest);
      return;
    }
    std::size_t low = 0, high = count;
    while (high - low >= 2) {
      const std::size_t mid = low + (high - low) / 2;
      (fits(prefix(mid)) ? low : high) = mid;
    }
    const std::size_t i = low;
    std::size_t take = 0;
    if (is_space(i)) {
      take = i + 1;
    } else {
      std::size_t k = 0;
      for (std::size_t at = i; at-- > 0;) {
        if (is_space(at)) {
          k = at + 1;
          break;
        }
      }
      std::size_t e = i;
      while (e < count && !is_space(e)) ++e;
      if (k == 0) {
        take = std::max<std::size_t>(i, 1);
      } else {
        const std::string_view word = rest.substr(starts[k], (e < count ? starts[e] : rest.size()) - starts[k]);
        take = fits(word) ? k : std::max<std::size_t>(i, 1);
      }
    }
    const std::string_view line = prefix(take);
    lines.emplace_back(line);
    rest.remove_prefix(line.size());
  }
}

void append_bar(Mesh& fill, float x0, float x1, float y, float half) {
  const auto base = static_cast<std::uint32_t>(fill.vertex_count());
  for (const float v : {x0, y - half, x1, y - half, x1, y + half, x0, y + half}) fill.vertices.push_back(v);
  for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) fill.indices.push_back(base + i);
}

void append_mesh(Mesh& into, const Mesh& part, float dx, float dy) {
  const auto base = static_cast<std::uint32_t>(into.vertex_count());
  for (std::size_t i = 0; i + 1 < part.vertices.size(); i += 2) {
    into.vertices.push_back(part.vertices[i] + dx);
    into.vertices.push_back(part.vertices[i + 1] + dy);
  }
  for (const std::uint32_t index : part.indices) into.indices.push_back(index + base);
}

MeshRange rebased(MeshRange range, std::uint64_t vertices, std::uint64_t indices) {
  return {range.vertex_start + vertices, range.vertex_end + vertices, range.index_start + indices,
          range.index_end + indices};
}

}  // namespace

std::vector<std::string> break_text_lines(const ResolvedFontFace& face, std::string_view text, float font_size,
                                          bool rtl, float tracking, bool wrap, float box_width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    const std::string_view piece =
        text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
    if (wrap && box_width > 0) {
      wrap_piece(face, piece, font_size, rtl, tracking, box_width, lines);
    } else {
      lines.emplace_back(piece);
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

std::optional<TextLayout> shape_text_layout(const ResolvedFontFace& face, std::string_view text,
                                            const TextLayoutInput& in) {
  const std::vector<std::string> lines =
      break_text_lines(face, text, in.font_size, in.rtl, in.tracking, in.wrap, in.box_width);
  const std::vector<std::size_t> starts = char_starts(text);
  const auto char_index_at = [&](std::size_t byte) -> std::uint64_t {
    return static_cast<std::uint64_t>(std::upper_bound(starts.begin(), starts.end(), byte) - starts.begin()) -
           (byte < text.size() ? 1 : 0);
  };
  const auto on_boundary = [&](std::size_t byte) {
    return byte >= text.size() || std::binary_search(starts.begin(), starts.end(), byte);
  };
  TextLayout layout;
  layout.line_count = lines.size();
  Mesh outline;
  const double centre_index = (static_cast<double>(std::max<std::size_t>(lines.size(), 1)) - 1.0) / 2.0;
  const float half_bar = 0.06f * in.font_size / 2.0f;
  std::size_t search = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty()) continue;
    std::size_t offset = search;
    if (search == 0 || on_boundary(search)) {
      const std::size_t found = text.find(line, search);
      if (found != std::string_view::npos) offset = found;
    }
    search = std::min(text.size(), offset + line.size());
    std::optional<GlyphMeshes> glyphs;
    std::optional<Mesh> fill;
    if (in.per_glyph) {
      glyphs = tessellate_text_glyphs(face, line, in.font_size, in.tolerance, in.rtl, in.tracking, in.outline);
      if (glyphs) fill = glyphs->fill;
    } else if (auto mesh = tessellate_text_fill(face, line, in.font_size, in.tolerance, in.rtl, in.tracking)) {
      fill = std::move(mesh->mesh);
    }
    if (!fill) continue;
    XRange range = x_range(fill->vertices);
    if (range.empty()) range = {0, 1};
    const float dx = in.alignment < 0 ? -range.lo : in.alignment > 0 ? -range.hi : -(range.lo + range.hi) / 2.0f;
    const float dy = static_cast<float>((static_cast<double>(i) - centre_index) * in.line_advance);
    std::optional<Mesh> line_outline;
    if (in.per_glyph) {
      if (!glyphs->outline.empty()) line_outline = glyphs->outline;
    } else if (in.outline.width > 0) {
      line_outline = tessellate_text_outline(face, line, in.font_size, in.tolerance, in.rtl, in.tracking, in.outline);
    }
    const std::uint64_t first_index = layout.fill.indices.size();
    const std::uint64_t fill_vertices = layout.fill.vertex_count(), fill_indices = layout.fill.indices.size();
    const std::uint64_t outline_vertices = outline.vertex_count(), outline_indices = outline.indices.size();
    append_mesh(layout.fill, *fill, dx, dy);
    if (line_outline) append_mesh(outline, *line_outline, dx, dy);
    if (glyphs) {
      for (const GlyphRanges& g : glyphs->glyphs) {
        layout.glyphs.push_back({rebased(g.fill, fill_vertices, fill_indices),
                                 rebased(g.outline, outline_vertices, outline_indices),
                                 char_index_at(std::min(text.size(), offset + g.cluster)), dy});
      }
    }
    for (const auto& [on, at] :
         {std::pair{in.underline, kUnderlineOffset}, std::pair{in.strikeout, kStrikeoutOffset}}) {
      if (on) append_bar(layout.fill, range.lo + dx, range.hi + dx, at * in.font_size + dy, half_bar);
    }
    layout.lines.emplace_back(first_index, layout.fill.indices.size());
  }
  if (layout.fill.vertices.empty()) return std::nullopt;
  float lo_x = std::numeric_limits<float>::infinity(), hi_x = -lo_x, lo_y = lo_x, hi_y = -lo_x;
  for (std::size_t i = 0; i + 1 < layout.fill.vertices.size(); i += 2) {
    const float x = layout.fill.vertices[i], y = layout.fill.vertices[i + 1];
    if (!std::isnan(x)) lo_x = std::min(lo_x, x), hi_x = std::max(hi_x, x);
    if (!std::isnan(y)) lo_y = std::min(lo_y, y), hi_y = std::max(hi_y, y);
  }
  const float sx = -(lo_x + hi_x) / 2.0f, sy = -(lo_y + hi_y) / 2.0f;
  const auto shift = [&](std::vector<float>& vertices) {
    for (std::size_t i = 0; i + 1 < vertices.size(); i += 2) vertices[i] += sx, vertices[i + 1] += sy;
  };
  shift(layout.fill.vertices);
  shift(outline.vertices);
  if (!outline.vertices.empty()) layout.outline = std::move(outline);
  layout.centring_shift = sy;
  return layout;
}

}  // namespace lt::app
