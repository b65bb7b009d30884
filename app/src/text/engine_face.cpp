// The engine-side face of the calling thread, and the variable-face advance factor.
#include "lt/app/text/engine_face.hpp"

#include <hb-ot.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <list>

#include "lt/engine/text/text_entry_points.hpp"

namespace lt::app {
namespace {

// What identifies loaded bytes without hashing whole font files.
struct BytesIdentity {
  const void* address = nullptr;
  std::size_t size = 0;
  std::array<char, 8> head{};
  std::array<char, 8> tail{};
  friend bool operator==(const BytesIdentity&, const BytesIdentity&) = default;
};

BytesIdentity identity_of(const std::string& data) {
  BytesIdentity id;
  id.address = data.data();
  id.size = data.size();
  const std::size_t take = std::min<std::size_t>(8, data.size());
  std::copy_n(data.begin(), take, id.head.begin());
  std::copy_n(data.end() - static_cast<std::ptrdiff_t>(take), take, id.tail.begin());
  return id;
}

std::uint64_t axes_hash(std::span<const std::pair<std::uint32_t, float>> axes) {
  std::uint64_t h = 1469598103934665603ull;
  for (const auto& [tag, value] : axes) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (std::uint64_t word : {std::uint64_t{tag}, std::uint64_t{bits}}) h = (h ^ word) * 1099511628211ull;
  }
  return h;
}

struct LoadedEngineFace {
  BytesIdentity bytes;
  std::uint32_t face_index = 0;
  std::uint64_t axes = 0;
  float units_per_em = 0;
  std::uint64_t engine_generation = 0;  // the engine's font state when this face was loaded
};

// Metrics of the faces asked most recently; bounded so that a session that touches many fonts keeps
// no more than this many entries.
constexpr std::size_t kFaceMetricsMemo = 32;

struct FaceMetrics {
  float advance_factor = 1.0f;
  float size_factor = 1.0f;
  float descender_fraction = 0.25f;  // |descender| / unitsPerEm
};

struct FaceMetricsEntry {
  BytesIdentity bytes;
  std::uint32_t face_index;
  FaceMetrics metrics;
};

// Variable faces keep their size (factor 1) and advance 0.984 as wide; a static face is scaled so
// that its ascender-to-descender span reads like every other face's.
FaceMetrics measure_face(const std::string& data, std::uint32_t face_index) {
  hb_blob_t* blob = hb_blob_create(data.data(), static_cast<unsigned>(std::min<std::size_t>(data.size(), 0xFFFFFFFFu)),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  FaceMetrics metrics;
  if (face_index < hb_face_count(blob)) {
    hb_face_t* face = hb_face_create(blob, face_index);
    if (hb_face_get_glyph_count(face) > 0) {
      const float upem = static_cast<float>(std::max(hb_face_get_upem(face), 1u));
      hb_font_t* font = hb_font_create(face);
      hb_font_extents_t extents{};
      hb_font_get_h_extents(font, &extents);
      hb_font_destroy(font);
      metrics.descender_fraction = static_cast<float>(std::abs(extents.descender)) / upem;
      if (hb_ot_var_has_data(face)) {
        metrics.advance_factor = 0.984f;
      } else {
        const float ratio = static_cast<float>(extents.ascender - extents.descender) / upem;
        if (ratio > 0.2f) metrics.size_factor = 1.3400335f / ratio;
      }
    }
    hb_face_destroy(face);
  }
  hb_blob_destroy(blob);
  return metrics;
}

FaceMetrics face_metrics(const ResolvedFontFace& face) {
  static thread_local std::list<FaceMetricsEntry> memo;  // most recent first
  if (!face.data) return {};
  const BytesIdentity id = identity_of(*face.data);
  for (auto it = memo.begin(); it != memo.end(); ++it) {
    if (it->bytes == id && it->face_index == face.face_index) {
      memo.splice(memo.begin(), memo, it);
      return it->metrics;
    }
  }
  const FaceMetrics metrics = measure_face(*face.data, face.face_index);
  memo.push_front({id, face.face_index, metrics});
  if (memo.size() > kFaceMetricsMemo) memo.pop_back();
  return metrics;
}

}  // namespace

std::optional<float> load_face_into_engine(const std::string& data, std::uint32_t face_index,
                                           std::span<const std::pair<std::uint32_t, float>> axes) {
  static thread_local std::optional<LoadedEngineFace> loaded;
  const BytesIdentity id = identity_of(data);
  const std::uint64_t hash = axes_hash(axes);
  // Other code on this thread may have loaded another font into the engine since.
  if (loaded && loaded->bytes == id && loaded->face_index == face_index && loaded->axes == hash &&
      loaded->engine_generation == engine::font_state_generation()) {
    return loaded->units_per_em;
  }
  loaded.reset();
  std::uint8_t* buffer = engine::font_input_buffer(data.size());
  if (buffer == nullptr) return std::nullopt;
  if (!data.empty()) std::memcpy(buffer, data.data(), data.size());
  engine::set_font_face_index(face_index);
  std::vector<std::uint32_t> tags;
  std::vector<float> values;
  for (const auto& [tag, value] : axes) {
    tags.push_back(tag);
    values.push_back(value);
  }
  engine::set_font_variations(tags.data(), values.data(), tags.size());
  const std::int32_t upem = engine::font_units_per_em(face_index);
  if (upem < 1) return std::nullopt;
  loaded = LoadedEngineFace{id, face_index, hash, static_cast<float>(upem), engine::font_state_generation()};
  return loaded->units_per_em;
}

float face_advance_factor(const ResolvedFontFace& face) { return face_metrics(face).advance_factor; }

float face_size_factor(const ResolvedFontFace& face) { return face_metrics(face).size_factor; }

float first_line_top(const ResolvedFontFace& face, std::size_t lines, float line_advance, float centring_shift,
                     float font_size) {
  const float n = static_cast<float>(std::max<std::size_t>(lines, 1));
  return centring_shift + (n - 1.0f) * -0.5f * line_advance -
         font_size * (1.0f - face_metrics(face).descender_fraction);
}

}  // namespace lt::app
