#pragma once
// The calling thread's text buffers and the font parsed from them, kept while the bytes and the
// variation coordinates stay the same.
#include <cstdint>
#include <vector>

#include <hb.h>

namespace lt::engine::detail {

struct TextBuffers {
  std::vector<std::uint8_t> font_bytes;
  std::vector<std::uint8_t> text_bytes;
  std::vector<hb_variation_t> variations;
  std::vector<float> glyph_records;
  std::vector<std::uint32_t> clusters;
  float advance_scale = 1.0f;
  std::uint32_t face_index = 0;            // the face of a collection that is shaped and outlined
  std::uint64_t font_generation = 0;       // raised whenever the font bytes are resized
  std::uint64_t variation_generation = 0;  // raised whenever the coordinates or the face index change
};

[[nodiscard]] TextBuffers& text_buffers();

// The chosen face (0 unless set) of the font bytes with the variation coordinates applied, or nullptr when it does not parse.
// The font stays owned by the thread's cache; valid until the next change of the text buffers.
[[nodiscard]] hb_font_t* shaping_font();

// A face of the font bytes parses when it is a font file that holds that face and has glyphs.
[[nodiscard]] bool font_face_parses(hb_face_t* face);

}  // namespace lt::engine::detail
