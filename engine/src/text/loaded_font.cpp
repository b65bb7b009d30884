// Per-thread text buffers and the parsed-font cache behind shaping and outlines.
#include "text/loaded_font.hpp"

#include <algorithm>
#include <cstring>

namespace lt::engine::detail {
namespace {

// The fingerprint guards against font bytes rewritten in place without resizing the buffer.
struct FontFingerprint {
  std::uint64_t generation = ~std::uint64_t{0};
  std::uint64_t variation_generation = 0;
  std::size_t size = 0;
  std::uint32_t face_index = 0;
  std::uint8_t head[16] = {};
  std::uint8_t tail[16] = {};
  friend bool operator==(const FontFingerprint&, const FontFingerprint&) = default;
};

FontFingerprint fingerprint_of(const TextBuffers& b) {
  FontFingerprint f;
  f.generation = b.font_generation;
  f.variation_generation = b.variation_generation;
  f.size = b.font_bytes.size();
  f.face_index = b.face_index;
  const std::size_t take = std::min<std::size_t>(16, f.size);
  if (take > 0) {
    std::memcpy(f.head, b.font_bytes.data(), take);
    std::memcpy(f.tail, b.font_bytes.data() + f.size - take, take);
  }
  return f;
}

class FontCache {
 public:
  ~FontCache() { release(); }

  hb_font_t* font(const TextBuffers& b) {
    const FontFingerprint now = fingerprint_of(b);
    if (loaded_ && now == fingerprint_) return font_;
    release();
    loaded_ = true;
    fingerprint_ = now;
    blob_ = hb_blob_create(reinterpret_cast<const char*>(b.font_bytes.data()),
                           static_cast<unsigned>(std::min<std::size_t>(b.font_bytes.size(), 0xFFFFFFFFu)),
                           HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    face_ = hb_face_create(blob_, b.face_index);
    if (b.face_index >= hb_face_count(blob_) || !font_face_parses(face_)) return nullptr;
    font_ = hb_font_create(face_);
    if (!b.variations.empty()) {
      hb_font_set_variations(font_, b.variations.data(), static_cast<unsigned>(b.variations.size()));
    }
    return font_;
  }

 private:
  void release() {
    if (font_ != nullptr) hb_font_destroy(font_);
    if (face_ != nullptr) hb_face_destroy(face_);
    if (blob_ != nullptr) hb_blob_destroy(blob_);
    font_ = nullptr;
    face_ = nullptr;
    blob_ = nullptr;
    loaded_ = false;
  }

  bool loaded_ = false;
  FontFingerprint fingerprint_;
  hb_blob_t* blob_ = nullptr;
  hb_face_t* face_ = nullptr;
  hb_font_t* font_ = nullptr;
};

}  // namespace

TextBuffers& text_buffers() {
  static thread_local TextBuffers buffers;
  return buffers;
}

bool font_face_parses(hb_face_t* face) { return face != nullptr && hb_face_get_glyph_count(face) > 0; }

hb_font_t* shaping_font() {
  static thread_local FontCache cache;
  return cache.font(text_buffers());
}

}  // namespace lt::engine::detail
