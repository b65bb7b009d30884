#pragma once
// How the plan compiler finds the installed face a text asks for. The send supplies the lookup
// over the machine's fonts; tests supply fixed faces.
#include <array>
#include <cstdint>
#include <span>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lt::ae {

// An axis tag, four bytes in font order, and its user value.
struct VariationSetting {
  std::array<char, 4> tag{};
  float value = 0.0f;
  bool operator==(const VariationSetting&) const = default;
};

struct AeFontFace {
  std::string postscript_name;
  std::string file_path;
  std::vector<VariationSetting> variations;  // empty for a static face
  double ascender = 0.0;                     // em
  double descender = 0.0;                    // em, below zero
  bool variable = false;
};

class AeFontResolver {
 public:
  virtual ~AeFontResolver() = default;
  [[nodiscard]] virtual std::optional<AeFontFace> resolve_ae_font(std::string_view family,
                                                                  std::string_view style) const = 0;
};

// The name After Effects knows the face at `settings` by; none when the face has no PostScript name.
[[nodiscard]] std::optional<std::string> find_plan_fonts(std::span<const std::uint8_t> file, unsigned face_index,
                                                         const std::vector<VariationSetting>& settings);
// The face as text layers need it: its After Effects name, metrics in em and variable flag; none
// when the bytes hold no such face.
[[nodiscard]] std::optional<AeFontFace> describe_font_face(std::span<const std::uint8_t> file, unsigned face_index,
                                                           const std::string& path,
                                                           const std::vector<VariationSetting>& settings);

// A resolver that knows no face: every text is reported as not installed.
[[nodiscard]] const AeFontResolver& no_installed_fonts();

}  // namespace lt::ae
