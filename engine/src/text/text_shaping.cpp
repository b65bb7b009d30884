// Shaping the text buffer run by run, and the text buffers' entry points.
#include <cmath>
#include <limits>
#include <memory>

#include "frame/thread_buffer.hpp"
#include "lt/engine/text/bidi_runs.hpp"
#include "lt/engine/text/text_entry_points.hpp"
#include "lt/engine/text/utf8_text.hpp"
#include "text/loaded_font.hpp"
#include "text/script_runs.hpp"

namespace lt::engine {
namespace {

using detail::text_buffers;

struct BufferDestroyer {
  void operator()(hb_buffer_t* b) const { hb_buffer_destroy(b); }
};

hb_buffer_t* shaping_buffer() {
  static thread_local std::unique_ptr<hb_buffer_t, BufferDestroyer> buffer(hb_buffer_create());
  return buffer.get();
}

}  // namespace

std::uint8_t* font_input_buffer(std::uint64_t n) {
  detail::TextBuffers& b = text_buffers();
  ++b.font_generation;
  b.face_index = 0;
  return detail::size_thread_buffer(b.font_bytes, n);
}

std::uint8_t* text_input_buffer(std::uint64_t n) { return detail::size_thread_buffer(text_buffers().text_bytes, n); }

void set_font_variations(const std::uint32_t* tags, const float* values, std::uint64_t n) {
  detail::TextBuffers& b = text_buffers();
  b.variations.clear();
  ++b.variation_generation;
  if (tags == nullptr || values == nullptr) return;
  for (std::uint64_t i = 0; i < n; ++i) {
    if (!std::isfinite(values[i])) continue;
    b.variations.push_back(hb_variation_t{tags[i], values[i]});
  }
}

void set_font_face_index(std::uint32_t face_index) {
  detail::TextBuffers& b = text_buffers();
  b.face_index = face_index;
  ++b.variation_generation;
}

std::uint64_t font_state_generation() {
  const detail::TextBuffers& b = text_buffers();
  return b.font_generation + b.variation_generation;
}

void set_advance_scale(float x) { text_buffers().advance_scale = (std::isfinite(x) && x > 0) ? x : 1.0f; }

std::int32_t shape_text_buffer(std::int32_t rtl) {
  detail::TextBuffers& b = text_buffers();
  const std::string_view text(reinterpret_cast<const char*>(b.text_bytes.data()), b.text_bytes.size());
  if (!is_valid_utf8(text) || text.size() > std::numeric_limits<int>::max()) return -1;
  hb_font_t* font = detail::shaping_font();
  if (font == nullptr) return -1;
  const bool base_rtl = rtl != 0;
  std::vector<TextRun> runs = text_direction_runs(text, base_rtl).value_or(std::vector<TextRun>{});
  if (runs.empty() && !text.empty()) runs.push_back({0, text.size(), base_rtl});

  b.glyph_records.clear();
  b.clusters.clear();
  hb_buffer_t* buffer = shaping_buffer();
  const float scale = b.advance_scale;
  for (const TextRun& direction_run : runs) {
    for (const detail::ScriptRun& piece : detail::split_run_by_script(text, direction_run)) {
      const TextRun& run = piece.range;
      hb_buffer_clear_contents(buffer);
      const auto length = static_cast<int>(run.end - run.start);
      hb_buffer_add_utf8(buffer, text.data() + run.start, length, 0, length);
      hb_buffer_set_direction(buffer, run.right_to_left ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
      hb_buffer_set_script(buffer, piece.script);
      hb_buffer_guess_segment_properties(buffer);
      hb_shape(font, buffer, nullptr, 0);
      unsigned count = 0;
      const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
      const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
      for (unsigned i = 0; i < count; ++i) {
        b.clusters.push_back(static_cast<std::uint32_t>(infos[i].cluster + run.start));
        b.glyph_records.insert(
            b.glyph_records.end(),
            {static_cast<float>(infos[i].codepoint), static_cast<float>(positions[i].x_offset) * scale,
             static_cast<float>(positions[i].y_offset), static_cast<float>(positions[i].x_advance) * scale});
      }
    }
  }
  const std::size_t glyphs = b.clusters.size();
  return glyphs > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())
             ? -1
             : static_cast<std::int32_t>(glyphs);
}

std::uint64_t text_output_len() { return text_buffers().glyph_records.size(); }
const float* text_output_ptr() { return detail::output_address(text_buffers().glyph_records); }
std::uint64_t text_cluster_len() { return text_buffers().clusters.size(); }
const std::uint32_t* text_cluster_ptr() { return detail::output_address(text_buffers().clusters); }

std::int32_t font_units_per_em(std::uint32_t face_index) {
  const auto& bytes = text_buffers().font_bytes;
  if (bytes.size() > 0xFFFFFFFFu) return -1;
  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  std::int32_t upem = -1;
  if (face_index < hb_face_count(blob)) {
    hb_face_t* face = hb_face_create(blob, face_index);
    if (detail::font_face_parses(face)) upem = static_cast<std::int32_t>(hb_face_get_upem(face));
    hb_face_destroy(face);
  }
  hb_blob_destroy(blob);
  return upem;
}

void set_single_glyph(std::uint32_t glyph_id) {
  auto& records = text_buffers().glyph_records;
  records.assign({static_cast<float>(glyph_id), 0.0f, 0.0f, 0.0f});
}

}  // namespace lt::engine
