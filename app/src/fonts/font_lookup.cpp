// Face lookup by family and style, text coverage and the fallback chain.
#include "lt/app/fonts/font_lookup.hpp"

#include <unicode/uchar.h>

#include <algorithm>

#include "fonts/font_file_reading.hpp"
#include FT_TRUETYPE_TABLES_H
#include "lt/engine/text/utf8_text.hpp"

namespace lt::app {
namespace {

using detail::equals_ignoring_ascii_case;

const std::vector<FontFace>* find_family(const FontFamilies& families, std::string_view family) {
  if (const auto exact = families.find(std::string(family)); exact != families.end()) return &exact->second;
  for (const auto& [key, faces] : families) {
    if (equals_ignoring_ascii_case(key, family)) return &faces;
    for (const FontFace& f : faces) {
      if (!f.english_family.empty() && equals_ignoring_ascii_case(f.english_family, family)) return &faces;
    }
  }
  return nullptr;
}

const FontFace& choose_style(const std::vector<FontFace>& faces, std::string_view style) {
  for (const FontFace& f : faces) {
    if (equals_ignoring_ascii_case(f.style, style)) return f;
  }
  for (const FontFace& f : faces) {
    if (equals_ignoring_ascii_case(f.style, "Regular")) return f;
  }
  return faces.front();
}

std::uint32_t tag_number(const std::array<char, 4>& tag) {
  return (std::uint32_t{static_cast<unsigned char>(tag[0])} << 24) |
         (std::uint32_t{static_cast<unsigned char>(tag[1])} << 16) |
         (std::uint32_t{static_cast<unsigned char>(tag[2])} << 8) | static_cast<unsigned char>(tag[3]);
}

ResolvedFontFace resolved_from(const FontFace& face, FontBytes data, bool style_matched) {
  ResolvedFontFace r;
  r.data = std::move(data);
  r.family = face.family;
  r.style = face.style;
  r.file_name = face.path.filename().string();
  for (const FontAxisValue& axis : face.axis_values) r.axis_values.push_back({tag_number(axis.first), axis.second});
  r.face_index = face.face_index;
  r.style_matched = style_matched;
  return r;
}

bool unicode_cmap(FT_CharMap map) {
  const FT_Long format = FT_Get_CMap_Format(map);
  constexpr FT_Long kFormats[] = {0, 2, 4, 6, 10, 12, 13};
  if (std::find(std::begin(kFormats), std::end(kFormats), format) == std::end(kFormats)) return false;
  if (map->platform_id == 0) return true;
  if (map->platform_id != 3) return false;
  return map->encoding_id == 1 || (map->encoding_id == 10 && (format == 12 || format == 13));
}

}  // namespace

std::optional<LoadedFontFace> load_font_face(const FontFamilies& families, std::string_view family,
                                             std::string_view style) {
  if (family.starts_with(".")) return std::nullopt;
  const std::vector<FontFace>* faces = find_family(families, family);
  if (faces == nullptr || faces->empty()) return std::nullopt;
  const FontFace& chosen = choose_style(*faces, style);
  FontBytes bytes = detail::shared_font_file(chosen.path);
  if (!bytes) return std::nullopt;
  return LoadedFontFace{chosen, std::move(bytes)};
}

bool face_covers_text(const std::string& data, std::uint32_t face_index, std::string_view text) {
  const detail::FreeTypeLibrary lib;
  const detail::FaceHandle face = detail::open_face(lib, data, face_index);
  if (!face) return false;
  const auto chars = engine::decode_utf8(text);
  if (!chars) return false;
  std::vector<FT_CharMap> maps;
  for (FT_Int i = 0; i < face->num_charmaps; ++i) {
    if (unicode_cmap(face->charmaps[i])) maps.push_back(face->charmaps[i]);
  }
  for (const engine::CodePoint& c : *chars) {
    if (u_hasBinaryProperty(static_cast<UChar32>(c.value), UCHAR_WHITE_SPACE)) continue;
    bool found = false;
    for (FT_CharMap map : maps) {
      if (FT_Set_Charmap(face.get(), map) == 0 && FT_Get_Char_Index(face.get(), c.value) != 0) {
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

std::optional<ResolvedFontFace> resolve_text_face(const FontFamilies& families, std::string_view family,
                                                  std::string_view style, std::string_view text) {
  const std::string_view wanted_style = style.empty() ? std::string_view("Regular") : style;
  if (!family.empty()) {
    if (auto loaded = load_font_face(families, family, wanted_style);
        loaded && face_covers_text(*loaded->data, loaded->face.face_index, text)) {
      const bool matched = equals_ignoring_ascii_case(loaded->face.style, wanted_style);
      return resolved_from(loaded->face, loaded->data, matched);
    }
  }
  for (std::string_view fallback : kFallbackFamilies) {
    if (auto loaded = load_font_face(families, fallback, wanted_style);
        loaded && face_covers_text(*loaded->data, loaded->face.face_index, text)) {
      return resolved_from(loaded->face, loaded->data, false);
    }
  }
  for (const auto& [key, faces] : families) {
    for (const FontFace& face : faces) {
      if (face.family.starts_with(".")) continue;
      FontBytes bytes = detail::shared_font_file(face.path);
      if (!bytes || !face_covers_text(*bytes, face.face_index, text)) continue;
      return resolved_from(face, std::move(bytes), false);
    }
  }
  return std::nullopt;
}

std::optional<std::pair<std::string, bool>> resolve_text_family(const FontFamilies& families, std::string_view family,
                                                                std::string_view style, std::string_view text) {
  auto face = resolve_text_face(families, family, style, text);
  if (!face) return std::nullopt;
  return std::pair{std::move(face->family), face->style_matched};
}

FontReportRow font_report_row(const FontFamilies& families, std::string id, std::string family, std::string style,
                              std::string_view text, std::string recorded_family) {
  FontReportRow row;
  const auto resolved = resolve_text_family(families, family, style, text);
  row.id = std::move(id);
  row.family = std::move(family);
  row.style = std::move(style);
  if (resolved) {
    row.resolved_family = resolved->first;
    row.style_matched = resolved->second;
  }
  row.recorded_family = std::move(recorded_family);
  row.differs =
      !row.recorded_family.empty() && !row.resolved_family.empty() && row.recorded_family != row.resolved_family;
  return row;
}

ResolvedFontFace resolved_face_of(const LoadedFontFace& loaded) { return resolved_from(loaded.face, loaded.data, true); }

ResolvedFontFace resolved_face_from_bytes(std::string bytes) {
  ResolvedFontFace r;
  r.data = std::make_shared<const std::string>(std::move(bytes));
  r.style_matched = true;
  return r;
}

}  // namespace lt::app
