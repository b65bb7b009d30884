#include "lt/app/fonts/family_faces.hpp"

#include <algorithm>
#include <cmath>

#include "fonts/font_file_reading.hpp"
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include "lt/app/fonts/font_name_search.hpp"
#include "lt/app/text/engine_face.hpp"
#include "lt/units/text_helpers.hpp"
#include "lt/units/text_keys/style_matching.hpp"

namespace lt::app {
namespace {

constexpr std::uint32_t kWeightAxis = 0x77676874;  // "wght"

std::optional<std::uint16_t> weight_axis(const ResolvedFontFace& face) {
  for (const auto& [tag, value] : face.axis_values) {
    if (tag != kWeightAxis) continue;
    const double rounded = std::round(static_cast<double>(value));  // halves away from zero
    if (std::isnan(rounded)) return std::uint16_t{1};
    return static_cast<std::uint16_t>(std::clamp(rounded, 1.0, 1000.0));
  }
  return std::nullopt;
}

std::uint16_t big_endian_u16(const std::vector<FT_Byte>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

// The raw OS/2 table; none when the face has none.
std::optional<std::vector<FT_Byte>> os2_table(FT_Face face) {
  FT_ULong length = 0;
  if (FT_Load_Sfnt_Table(face, TTAG_OS2, 0, nullptr, &length) != 0) return std::nullopt;
  std::vector<FT_Byte> bytes(length);
  if (length > 0 && FT_Load_Sfnt_Table(face, TTAG_OS2, 0, bytes.data(), &length) != 0) return std::nullopt;
  return bytes;
}

}  // namespace

FaceWeight face_weight_and_italic(const ResolvedFontFace& face, std::string_view style) {
  FaceWeight result;
  result.italic = units::style_name_is_slanted(style);
  const auto axis = weight_axis(face);
  const detail::FreeTypeLibrary lib;
  const detail::FaceHandle parsed = face.data ? detail::open_face(lib, *face.data, face.face_index) : nullptr;
  if (!parsed) {
    result.weight = axis ? *axis : units::weight_from_style_name(style);
    return result;
  }
  const auto os2 = os2_table(parsed.get());
  if (axis) {
    result.weight = *axis;
  } else if (!os2) {
    result.weight = 400;
  } else {
    result.weight = os2->size() < 6 ? 0 : big_endian_u16(*os2, 4);
  }
  if (result.italic) return result;
  constexpr std::uint16_t kItalicBit = 1u << 0;
  constexpr std::uint16_t kObliqueBit = 1u << 9;
  const bool long_os2 = os2 && os2->size() >= 64;
  const std::uint16_t selection = long_os2 ? big_endian_u16(*os2, 62) : 0;
  const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(parsed.get(), FT_SFNT_POST));
  if ((selection & kItalicBit) != 0 || (post != nullptr && post->italicAngle != 0)) {
    result.italic = true;
  } else {
    result.italic = long_os2 && big_endian_u16(*os2, 0) > 3 && (selection & kObliqueBit) != 0;
  }
  return result;
}

std::optional<FamilyFaces> family_faces(const FontFamilies& families, std::string_view name) {
  const std::string_view wanted = units::trim_white_space(name);
  const auto found = std::find_if(families.begin(), families.end(), [&](const auto& entry) {
    return detail::equals_ignoring_ascii_case(entry.first, wanted);
  });
  if (found == families.end()) return std::nullopt;
  std::vector<std::string> styles;
  for (const FontFace& face : found->second) styles.push_back(face.style);
  std::sort(styles.begin(), styles.end());
  styles.erase(std::unique(styles.begin(), styles.end()), styles.end());
  FamilyFaces result{found->first, {}};
  for (const std::string& style : styles) {
    const auto loaded = load_font_face(families, found->first, style);
    if (!loaded) continue;
    const ResolvedFontFace face = resolved_face_of(*loaded);
    const FaceWeight weight = face_weight_and_italic(face, style);
    result.faces.push_back({style, face_size_factor(face), weight.weight, weight.italic});
  }
  if (result.faces.empty()) return std::nullopt;
  return result;
}

std::optional<units::InstalledFamily> CatalogueFamilyLookup::find_family(std::string_view name) const {
  auto faces = family_faces(families_, name);
  if (!faces) return std::nullopt;
  return units::InstalledFamily{std::move(faces->family), std::move(faces->faces)};
}

std::vector<std::string> CatalogueFamilyLookup::nearest_families(std::string_view name) const {
  return app::nearest_families(families_, name);
}

}  // namespace lt::app
