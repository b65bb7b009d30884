#include "lt/fusion/colour_science.hpp"

#include <fmt/format.h>
#include <unicode/unistr.h>

#include <cmath>

namespace lt::fusion {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

std::string lowered(const std::optional<std::string>& text) {
  if (!text) return {};
  std::string out;
  icu::UnicodeString::fromUTF8(*text).toLower().toUTF8String(out);
  return out;
}

bool holds(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

bool is_colour_array(const Json& value) {
  if (!value.is_array() || value.size() < 3 || value.size() > 4) return false;
  for (const auto& item : value) {
    if (!item.is_number()) return false;
  }
  return true;
}

bool ends_with(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

double clamped(double v) { return std::isnan(v) || v < 0.0 ? 0.0 : v; }

double rec709_encode(double c) {
  c = clamped(c);
  return c < 0.018 ? 4.5 * c : 1.099 * std::pow(c, 0.45) - 0.099;
}

Matrix invert(const Matrix& m) {
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  Matrix out{};
  out[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
  out[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
  out[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
  out[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
  out[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
  out[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
  out[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
  out[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
  out[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
  return out;
}

std::array<double, 3> xyz_of(double x, double y) { return {x / y, 1.0, (1.0 - x - y) / y}; }

Matrix normalised_primary_matrix(std::array<std::array<double, 2>, 3> primaries) {
  Matrix p{};
  for (int c = 0; c < 3; ++c) {
    const auto column = xyz_of(primaries[c][0], primaries[c][1]);
    for (int r = 0; r < 3; ++r) p[r][c] = column[r];
  }
  const auto white = xyz_of(0.3127, 0.3290);
  const Matrix inverse = invert(p);
  for (int c = 0; c < 3; ++c) {
    double scale = 0.0;
    for (int k = 0; k < 3; ++k) scale += inverse[c][k] * white[k];
    for (int r = 0; r < 3; ++r) p[r][c] *= scale;
  }
  return p;
}

}  // namespace

std::optional<ColourScience> classify_timeline_colour(const std::optional<std::string>& science,
                                                      const std::optional<std::string>& timeline) {
  const std::string s = lowered(science);
  const std::string t = lowered(timeline);
  if (s.empty()) return ColourScience::Scene709;
  if (!holds(s, "colormanaged") && !holds(s, "aces")) return ColourScience::Display709;
  if (holds(s, "aces")) return std::nullopt;
  if (t.empty() || holds(t, "(scene)")) return ColourScience::Scene709;
  if (holds(t, "709") && holds(t, "2.4")) return ColourScience::Gamma24_709;
  if (holds(t, "davinci wg") || holds(t, "wide gamut")) return ColourScience::DwgLinear;
  return std::nullopt;
}

const char* colour_science_name(ColourScience science) {
  switch (science) {
    case ColourScience::Scene709:
      return "scene709";
    case ColourScience::Display709:
      return "display709";
    case ColourScience::Gamma24_709:
      return "gamma24_709";
    case ColourScience::DwgLinear:
      return "dwg_linear";
  }
  return "scene709";
}

std::optional<ColourScience> colour_science_from_name(std::string_view word) {
  for (const auto science :
       {ColourScience::Scene709, ColourScience::Display709, ColourScience::Gamma24_709, ColourScience::DwgLinear}) {
    if (word == colour_science_name(science)) return science;
  }
  return std::nullopt;
}

bool parse_colour_science(const std::optional<std::string>& science) {
  const std::string s = lowered(science);
  return holds(s, "colormanaged") || holds(s, "aces");
}

bool is_rec709_timeline(const std::optional<std::string>& timeline) {
  const std::string t = lowered(timeline);
  return t.empty() || holds(t, "rec.709") || holds(t, "rec709") || holds(t, "bt.709");
}

std::vector<double> convert_colour_for_science(const std::vector<double>& values,
                                               const std::optional<std::string>& science) {
  const bool managed = parse_colour_science(science);
  std::vector<double> out;
  out.reserve(values.size());
  for (const double v : values) {
    const double c = clamped(v);
    if (!managed) {
      out.push_back(c);
    } else {
      out.push_back(c < 4.5 * 0.018 ? c / 4.5 : std::pow((c + 0.099) / 1.099, 1.0 / 0.45));
    }
  }
  return out;
}

Matrix multiply_colour_matrices(const Matrix& a, const Matrix& b) {
  Matrix out{};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) out[r][c] = a[r][0] * b[0][c] + a[r][1] * b[1][c] + a[r][2] * b[2][c];
  }
  return out;
}

ColourVector transform_colour_vector(const Matrix& m, const ColourVector& v) {
  ColourVector out{};
  for (int j = 0; j < 3; ++j) out[j] = m[j][0] * v[0] + m[j][1] * v[1] + m[j][2] * v[2];
  return out;
}

std::string encode_rec709_expression(const std::string& value) {
  return fmt::format("if({0}<0.018,4.5*{0},1.099*({0}^0.45)-0.099)", value);
}

std::vector<std::string> encode_custom_channels(const std::vector<int>& inputs) {
  std::vector<std::string> out;
  for (const int k : inputs) out.push_back(encode_rec709_expression(fmt::format("max(n{},0)", k)));
  return out;
}

std::array<double, 4> read_ease_numbers(const Json& list) {
  std::array<double, 4> out{};
  for (size_t i = 0; i < 4 && list.is_array() && i < list.size(); ++i)
    out[i] = list[i].is_number() ? list[i].get<double>() : 0.0;
  return out;
}

Matrix rec709_to_dwg_matrix() {
  static const Matrix matrix =
      multiply_colour_matrices(invert(normalised_primary_matrix({{{0.8, 0.313}, {0.1682, 0.9877}, {0.079, -0.1155}}})),
                               normalised_primary_matrix({{{0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}}}));
  return matrix;
}

void convert_space_colour(Json& colour, ColourScience science) {
  if (!is_colour_array(colour)) return;
  const std::array<double, 3> rgb{colour[0].get<double>(), colour[1].get<double>(), colour[2].get<double>()};
  std::array<double, 3> out = rgb;
  switch (science) {
    case ColourScience::Scene709:
      return;
    case ColourScience::Display709:
      for (int i = 0; i < 3; ++i) out[i] = rec709_encode(rgb[i]);
      break;
    case ColourScience::Gamma24_709:
      for (int i = 0; i < 3; ++i) out[i] = std::pow(clamped(rec709_encode(rgb[i])), 2.4);
      break;
    case ColourScience::DwgLinear: {
      out = transform_colour_vector(rec709_to_dwg_matrix(), rgb);
      break;
    }
  }
  for (int i = 0; i < 3; ++i) colour[i] = out[i];
}

void convert_scene_space(Json& value, ColourScience science) {
  if (value.is_array()) {
    for (auto& item : value) convert_scene_space(item, science);
    return;
  }
  if (!value.is_object()) return;
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string key = lowered(it.key());
    Json& member = it.value();
    if (ends_with(key, "color_keyframes") || ends_with(key, "colour_keyframes")) {
      if (!member.is_array()) continue;
      for (auto& key_object : member) {
        if (key_object.is_object() && key_object.contains("value")) convert_space_colour(key_object["value"], science);
      }
    } else if ((ends_with(key, "color") || ends_with(key, "colour")) && is_colour_array(member)) {
      convert_space_colour(member, science);
    } else {
      convert_scene_space(member, science);
    }
  }
}

}  // namespace lt::fusion
