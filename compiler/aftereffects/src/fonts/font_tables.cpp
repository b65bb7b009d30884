// The raw `name` and `fvar` readers and the name rules built on them.
#include <algorithm>
#include <cmath>

#include "fonts/font_files.hpp"
#include "lt/units/text_helpers.hpp"
#include "lt/units/unicode_text.hpp"

namespace lt::ae {
namespace {

using Bytes = std::span<const std::uint8_t>;

std::optional<std::uint16_t> u16_at(Bytes bytes, std::size_t at) {
  if (at > bytes.size() || bytes.size() - at < 2) return std::nullopt;
  return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

std::optional<std::int32_t> i32_at(Bytes bytes, std::size_t at) {
  if (at > bytes.size() || bytes.size() - at < 4) return std::nullopt;
  const std::uint32_t v = std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
                          std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
  return static_cast<std::int32_t>(v);
}

// UTF-16 big-endian; none on an odd length or an unpaired surrogate.
std::optional<std::string> decode_utf16be(Bytes bytes) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::u32string out;
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const char32_t unit = static_cast<char32_t>(bytes[i] << 8 | bytes[i + 1]);
    if (unit >= 0xD800 && unit < 0xDC00) {
      if (i + 3 >= bytes.size()) return std::nullopt;
      const char32_t low = static_cast<char32_t>(bytes[i + 2] << 8 | bytes[i + 3]);
      if (low < 0xDC00 || low >= 0xE000) return std::nullopt;
      out.push_back(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
      i += 2;
    } else if (unit >= 0xDC00 && unit < 0xE000) {
      return std::nullopt;
    } else {
      out.push_back(unit);
    }
  }
  return units::encode_utf8(out);
}

std::string without_white_space(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') out.push_back(c);
  }
  return out;
}

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string rewrite_style_words(std::string text) {
  return replace_all(replace_all(std::move(text), "SemiBold", "Semibold"), "ExtraBold", "Extrabold");
}

}  // namespace

std::vector<VariationSetting> instance_axis_settings(Bytes fvar, std::size_t record_start,
                                                     const std::vector<std::array<char, 4>>& tags) {
  std::vector<VariationSetting> out;
  for (std::size_t axis = 0; axis < tags.size(); ++axis) {
    const auto fixed = i32_at(fvar, record_start + 4 + 4 * axis);
    if (!fixed) break;
    out.push_back({tags[axis], static_cast<float>(*fixed / 65536.0)});
  }
  return out;
}

std::vector<NamedInstance> font_named_instances(Bytes fvar) {
  std::vector<NamedInstance> out;
  if (fvar.size() < 16) return out;
  const std::size_t axes_offset = *u16_at(fvar, 4);
  const std::size_t axis_count = *u16_at(fvar, 8);
  const std::size_t axis_size = *u16_at(fvar, 10);
  const std::size_t instance_count = *u16_at(fvar, 12);
  const std::size_t instance_size = *u16_at(fvar, 14);
  if (axis_count == 0 || axis_size < 20 || instance_size < axis_count * 4 + 4) return out;
  std::vector<std::array<char, 4>> tags;
  for (std::size_t axis = 0; axis < axis_count; ++axis) {
    const std::size_t at = axes_offset + axis * axis_size;
    if (at + 4 > fvar.size()) return {};
    tags.push_back({static_cast<char>(fvar[at]), static_cast<char>(fvar[at + 1]), static_cast<char>(fvar[at + 2]),
                    static_cast<char>(fvar[at + 3])});
  }
  const std::size_t first = axes_offset + axis_count * axis_size;
  for (std::size_t i = 0; i < instance_count; ++i) {
    const std::size_t at = first + i * instance_size;
    if (at + instance_size > fvar.size()) break;
    NamedInstance instance;
    instance.subfamily_name_id = *u16_at(fvar, at);
    instance.settings = instance_axis_settings(fvar, at, tags);
    if (instance_size >= axis_count * 4 + 6) {
      const std::uint16_t id = *u16_at(fvar, at + 4 + axis_count * 4);
      if (id != 0xFFFF) instance.postscript_name_id = id;
    }
    out.push_back(std::move(instance));
  }
  return out;
}

std::optional<std::string> read_font_name(Bytes name_table, const std::vector<std::uint16_t>& ids) {
  const auto count = u16_at(name_table, 2);
  const auto storage = u16_at(name_table, 4);
  if (!count || !storage) return std::nullopt;
  for (const std::uint16_t id : ids) {
    for (std::size_t r = 0; r < *count; ++r) {
      const std::size_t at = 6 + r * 12;
      const auto platform = u16_at(name_table, at), encoding = u16_at(name_table, at + 2);
      const auto name_id = u16_at(name_table, at + 6), length = u16_at(name_table, at + 8);
      const auto offset = u16_at(name_table, at + 10);
      if (!platform || !encoding || !name_id || !length || !offset) break;
      if (*name_id != id) continue;
      if (!(*platform == 0 || (*platform == 3 && (*encoding == 0 || *encoding == 1)))) continue;
      const std::size_t start = std::size_t{*storage} + *offset;
      if (start > name_table.size() || name_table.size() - start < *length) continue;
      if (auto text = decode_utf16be(name_table.subspan(start, *length))) return text;
    }
  }
  return std::nullopt;
}

const NamedInstance* find_named_instance(const std::vector<NamedInstance>& instances,
                                         const std::vector<VariationSetting>& wanted) {
  for (const NamedInstance& instance : instances) {
    if (instance.settings.size() != wanted.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < wanted.size() && same; ++i) {
      same = instance.settings[i].tag == wanted[i].tag &&
             std::abs(static_cast<double>(instance.settings[i].value) - wanted[i].value) < 0.001;
    }
    if (same) return &instance;
  }
  return nullptr;
}

std::string fallback_postscript_name(std::string_view default_name, std::string_view instance_style,
                                     const std::optional<std::string>& instance_name) {
  if (instance_name && !units::trim_white_space(*instance_name).empty()) return *instance_name;
  const std::string_view base = default_name.substr(0, default_name.find('-'));
  return std::string(base) + "-" + without_white_space(instance_style);
}

std::vector<std::string> match_font_style_name(std::string_view family, std::string_view style,
                                               std::string_view face_name) {
  std::vector<std::string> out;
  const auto add = [&out](std::string name) {
    if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(std::move(name));
  };
  add(std::string(face_name));
  const auto dash = face_name.find('-');
  const std::string_view base = face_name.substr(0, dash);
  const std::string suffix(dash == std::string_view::npos ? std::string_view() : face_name.substr(dash + 1));
  if (base.size() >= 5 && base.ends_with("Roman")) {
    const std::string stem(base.substr(0, base.size() - 5));
    add(stem + "-" + suffix);
    add(stem + "-" + rewrite_style_words(suffix));
  }
  if (base.size() >= 6 && base.ends_with("Italic")) {
    const std::string stem(base.substr(0, base.size() - 6));
    const std::string s = suffix == "Regular" ? std::string() : suffix;
    add(stem + "-" + s + "Italic");
    add(stem + "-" + rewrite_style_words(s) + "Italic");
  }
  if (const std::string bare_family = without_white_space(family); !bare_family.empty()) {
    const std::string bare_style = without_white_space(style);
    add(bare_family + "-" + bare_style);
    add(bare_family + "-" + rewrite_style_words(bare_style));
  }
  return out;
}

}  // namespace lt::ae
