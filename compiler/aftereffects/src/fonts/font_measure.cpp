// Shaping and measuring through HarfBuzz.
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <memory>

#include "fonts/font_files.hpp"
#include "lt/platform/file_io.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::ae {
namespace {

struct HbDeleter {
  void operator()(hb_blob_t* p) const { hb_blob_destroy(p); }
  void operator()(hb_face_t* p) const { hb_face_destroy(p); }
  void operator()(hb_font_t* p) const { hb_font_destroy(p); }
  void operator()(hb_buffer_t* p) const { hb_buffer_destroy(p); }
};
template <class T>
using HbPtr = std::unique_ptr<T, HbDeleter>;

struct ParsedFace {
  HbPtr<hb_face_t> face;
  HbPtr<hb_font_t> font;
  double units_per_em = 1.0;
};

// The face at `index` of the bytes with the settings applied; none when it does not parse.
std::optional<ParsedFace> parse_face(const std::string& bytes, unsigned index,
                                     const std::vector<VariationSetting>& settings) {
  HbPtr<hb_blob_t> blob(hb_blob_create(bytes.data(), static_cast<unsigned>(bytes.size()), HB_MEMORY_MODE_DUPLICATE,
                                       nullptr, nullptr));
  ParsedFace parsed;
  parsed.face.reset(hb_face_create(blob.get(), index));
  if (hb_face_get_glyph_count(parsed.face.get()) == 0) return std::nullopt;
  parsed.font.reset(hb_font_create(parsed.face.get()));
  std::vector<hb_variation_t> variations;
  for (const VariationSetting& s : settings)
    variations.push_back({HB_TAG(s.tag[0], s.tag[1], s.tag[2], s.tag[3]), s.value});
  if (!variations.empty())
    hb_font_set_variations(parsed.font.get(), variations.data(), static_cast<unsigned>(variations.size()));
  const unsigned upem = hb_face_get_upem(parsed.face.get());
  parsed.units_per_em = upem == 0 ? 1.0 : upem;
  return parsed;
}

std::optional<ParsedFace> open_file_face(const std::string& path, const std::vector<VariationSetting>& settings,
                                         std::string& bytes) {
  auto read = platform::read_file_bytes(path);
  if (!read) return std::nullopt;
  bytes = std::move(*read);
  return parse_face(bytes, 0, settings);
}

std::vector<std::uint8_t> table_bytes(hb_face_t* face, hb_tag_t tag) {
  HbPtr<hb_blob_t> blob(hb_face_reference_table(face, tag));
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob.get(), &length);
  return {reinterpret_cast<const std::uint8_t*>(data), reinterpret_cast<const std::uint8_t*>(data) + length};
}

}  // namespace

std::optional<double> measure_text_run(const std::string& path, const std::vector<VariationSetting>& settings,
                                       std::string_view text, double size_px, double advance_factor,
                                       double tracking_px) {
  std::string bytes;
  const auto parsed = open_file_face(path, settings, bytes);
  if (!parsed) return std::nullopt;
  HbPtr<hb_buffer_t> buffer(hb_buffer_create());
  hb_buffer_add_utf8(buffer.get(), text.data(), static_cast<int>(text.size()), 0, -1);
  hb_buffer_guess_segment_properties(buffer.get());
  hb_shape(parsed->font.get(), buffer.get(), nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
  const double u = parsed->units_per_em, s = size_px, a = advance_factor;
  double pen = 0.0;
  double left = 0.0, right = 0.0;
  bool inked = false;
  for (unsigned i = 0; i < count; ++i) {
    hb_glyph_extents_t extents{};
    const bool has_box = hb_font_get_glyph_extents(parsed->font.get(), infos[i].codepoint, &extents) &&
                         (extents.width != 0 || extents.height != 0);
    if (has_box) {
      const double x_min = std::min(extents.x_bearing, extents.x_bearing + extents.width);
      const double x_max = std::max(extents.x_bearing, extents.x_bearing + extents.width);
      const double l = pen + s * (a * positions[i].x_offset + x_min) / u;
      const double r = pen + s * (a * positions[i].x_offset + x_max) / u;
      left = inked ? std::min(left, l) : l;
      right = inked ? std::max(right, r) : r;
      inked = true;
    }
    pen += s * (a * positions[i].x_advance) / u;
    if (i + 1 < count) pen += tracking_px;
  }
  if (!inked || !(left < right)) return std::nullopt;
  return right - left;
}

std::optional<double> read_space_advance(const std::string& path, const std::vector<VariationSetting>& settings) {
  std::string bytes;
  const auto parsed = open_file_face(path, settings, bytes);
  if (!parsed) return std::nullopt;
  hb_codepoint_t glyph = 0;
  if (!hb_font_get_nominal_glyph(parsed->font.get(), 0x20, &glyph)) return std::nullopt;
  const hb_position_t advance = hb_font_get_glyph_h_advance(parsed->font.get(), glyph);
  if (advance <= 0 || advance > 0xFFFF) return std::nullopt;
  return advance / parsed->units_per_em;
}

std::optional<std::string> find_plan_fonts(std::span<const std::uint8_t> file, unsigned face_index,
                                           const std::vector<VariationSetting>& settings) {
  const std::string bytes(file.begin(), file.end());
  const auto parsed = parse_face(bytes, face_index, {});
  if (!parsed) return std::nullopt;
  const std::vector<std::uint8_t> name = table_bytes(parsed->face.get(), HB_TAG('n', 'a', 'm', 'e'));
  const auto default_name = read_font_name(name, {6});
  if (!default_name) return std::nullopt;
  const std::vector<std::uint8_t> fvar = table_bytes(parsed->face.get(), HB_TAG('f', 'v', 'a', 'r'));
  if (settings.empty() || fvar.empty()) return default_name;
  const std::vector<NamedInstance> instances = font_named_instances(fvar);
  const NamedInstance* instance = find_named_instance(instances, settings);
  if (instance == nullptr) return default_name;
  const std::string instance_style = read_font_name(name, {instance->subfamily_name_id}).value_or("");
  const std::string face_style = read_font_name(name, {17, 2}).value_or("Regular");
  if (units::ascii_lower(instance_style) == units::ascii_lower(face_style)) return default_name;
  std::optional<std::string> instance_name;
  if (instance->postscript_name_id) instance_name = read_font_name(name, {*instance->postscript_name_id});
  return fallback_postscript_name(*default_name, instance_style, instance_name);
}

std::optional<AeFontFace> describe_font_face(std::span<const std::uint8_t> file, unsigned face_index,
                                             const std::string& path, const std::vector<VariationSetting>& settings) {
  const std::string bytes(file.begin(), file.end());
  const auto parsed = parse_face(bytes, face_index, settings);
  if (!parsed) return std::nullopt;
  AeFontFace face;
  face.postscript_name = find_plan_fonts(file, face_index, settings).value_or("");
  face.file_path = path;
  face.variations = settings;
  hb_position_t ascender = 0, descender = 0;
  hb_ot_metrics_get_position_with_fallback(parsed->font.get(), HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &ascender);
  hb_ot_metrics_get_position_with_fallback(parsed->font.get(), HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &descender);
  face.ascender = ascender / parsed->units_per_em;
  face.descender = descender / parsed->units_per_em;
  face.variable = hb_ot_var_has_data(parsed->face.get());
  return face;
}

}  // namespace lt::ae
