// The --text-probe mode: one fixed run through shaping and tessellation, printed as raw numbers.
#include <bit>
#include <charconv>
#include <cmath>
#include <ostream>

#include <fmt/format.h>

#include "lt/app/host/test_font.hpp"
#include "lt/app/modes/report_text.hpp"
#include "lt/app/text/text_direction.hpp"
#include "lt/app/text/text_geometry.hpp"
#include "lt/engine/frame/engine_abi.hpp"
#include "lt/engine/text/text_entry_points.hpp"

namespace lt::app {
namespace {

constexpr float kProbeSize = 74.0f;
constexpr float kProbeTolerance = 0.2f;

template <class T, class F>
std::string joined(const std::vector<T>& values, F&& text_of) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ',';
    out += text_of(values[i]);
  }
  return out;
}

}  // namespace

std::string debug_float_text(float value, bool whole_without_fraction) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char buffer[64];
  const float magnitude = std::abs(value);
  if (magnitude >= 1e16f || (magnitude != 0 && magnitude < 1e-4f)) {
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    std::string text(buffer, end);
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    const int exponent = std::stoi(text.substr(e + 1));
    return mantissa + "e" + std::to_string(exponent);
  }
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
  std::string text(buffer, end);
  if (!whole_without_fraction && text.find('.') == std::string::npos) text += ".0";
  return text;
}

int run_text_probe(std::ostream& out, const std::optional<ProbeFont>& font) {
  out << "engine ABI : " << engine::engine_abi_version() << "\n";
  if (!font) {
    out << R"({"ok":false,"why":"no font"})" << "\n";
    return 2;
  }
  const ResolvedFontFace face = resolved_face_from_bytes(font->data);
  const bool rtl = first_strong_is_rtl(kTextProbeRun);
  const auto result = shape_text_geometry(face, kTextProbeRun, kProbeSize, kProbeTolerance, rtl);
  if (!result) {
    out << R"({"ok":false,"why":"the engine refused the run"})" << "\n";
    return 2;
  }
  const std::vector<float> glyphs(engine::text_output_ptr(), engine::text_output_ptr() + engine::text_output_len());
  out << "{\n";
  out << "  \"ok\": true,\n";
  out << "  \"font\": " << quoted_text(font->path) << ",\n";
  out << "  \"run\": " << quoted_text(kTextProbeRun) << ",\n";
  out << "  \"size\": " << debug_float_text(kProbeSize, true) << ", \"tolerance\": "
      << debug_float_text(kProbeTolerance, true) << ",\n";
  out << "  \"upem\": " << result->units_per_em << ", \"glyphCount\": " << result->glyph_count << ",\n";
  out << "  \"glyphsHuman\": [" << joined(glyphs, [](float v) { return debug_float_text(v); }) << "],\n";
  out << "  \"glyphBits\": [" << joined(glyphs, [](float v) { return std::to_string(std::bit_cast<std::uint32_t>(v)); })
      << "],\n";
  out << "  \"vertexBits\": ["
      << joined(result->mesh.vertices, [](float v) { return std::to_string(std::bit_cast<std::uint32_t>(v)); })
      << "],\n";
  out << "  \"indices\": [" << joined(result->mesh.indices, [](std::uint32_t v) { return std::to_string(v); })
      << "]\n";
  out << "}\n";
  return 0;
}

int run_text_probe_mode(const ModeContext& context) {
  std::optional<ProbeFont> font;
  if (auto test_font = load_test_font(context.err)) font = ProbeFont{std::move(test_font->path), std::move(test_font->data)};
  return run_text_probe(context.out, font);
}

}  // namespace lt::app
