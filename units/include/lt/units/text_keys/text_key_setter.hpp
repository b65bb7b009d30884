#pragma once
// Setting one of the ten text design keys (fontSize ... overflow): the key, the JSON value, the
// object's design values at the frame and the installed fonts go in; the ordered stored writes
// (textSize, tracking, text.font.*, text.layout.*, textMode, clipToBox) or a refusal come out.
// Nothing is written here.
//
// Text model: font px = textSize x W x 0.597 x F (F: the em factor of the installed face);
// tracking = 1 + letterSpacing px / (textSize x W); lineSpacing = lineHeight x 0.597 x F / 0.8.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/design/object_design_values.hpp"
#include "lt/units/json.hpp"
#include "lt/units/shape_keys/design_write.hpp"
#include "lt/units/text_keys/style_matching.hpp"

namespace lt::units {

// Index of each key; 255 (kNoTextKey) is no text key.
enum class TextDesignKey : std::uint8_t {
  fontSize = 0,
  fontFamily,
  fontWeight,
  fontStyle,
  letterSpacing,
  lineHeight,
  textAlign,
  verticalAlign,
  whiteSpace,
  overflow,
};
inline constexpr std::uint8_t kNoTextKey = 255;

// 0..9 by exact name, 255 for any other name.
[[nodiscard]] std::uint8_t text_key_index(std::string_view name);

[[nodiscard]] double font_size_px(double text_size, double frame_width, double em_factor);

struct InstalledFamily {
  std::string name;                   // as installed
  std::vector<InstalledStyle> styles; // the styles whose face resolves, in catalogue order
};

// The installed fonts as the text keys see them; the editor backs it with its font catalogue.
class FamilyLookup {
 public:
  virtual ~FamilyLookup() = default;
  // Trimmed, ASCII case-insensitive; nothing when no family matches or none of its styles resolves.
  [[nodiscard]] virtual std::optional<InstalledFamily> find_family(std::string_view name) const = 0;
  // At most 5 installed names, nearest first.
  [[nodiscard]] virtual std::vector<std::string> nearest_families(std::string_view name) const = 0;
};

// `key` is an index 0..9 (see text_key_index).
[[nodiscard]] DesignResult<std::vector<DesignWrite>> set_text_design_key(std::uint8_t key, const Json& value,
                                                                         const ObjectDesignValues& values,
                                                                         const FamilyLookup& fonts);

// The setter, minus every write that would leave the text as it is (property.set uses this).
[[nodiscard]] DesignResult<std::vector<DesignWrite>> set_text_key_changes(std::uint8_t key, const Json& value,
                                                                          const ObjectDesignValues& values,
                                                                          const FamilyLookup& fonts);
[[nodiscard]] bool text_write_is_noop(const DesignWrite& write, const TextDesignState& state);

// Shared pieces of the font keys.
[[nodiscard]] DesignResult<std::uint16_t> parse_font_weight(const Json& value);
[[nodiscard]] bool face_weight_matches(const TextDesignState& state, const Json& value, std::uint8_t key);
[[nodiscard]] DesignResult<double> face_factor_or_refuse(const TextDesignState& state, std::string_view key);
// Family and style writes, then textSize, tracking and lineSpacing rescaled so the text keeps its
// px size, letter spacing and line pitch in the new face.
[[nodiscard]] DesignResult<std::vector<DesignWrite>> change_font_family(const TextDesignState& state,
                                                                        double frame_width, std::string_view family,
                                                                        std::string_view style, double em_factor);

// "<key>: <message>" with the given valid and example.
[[nodiscard]] DesignRefusal out_of_range_refusal(std::string_view key, std::string_view message, Json valid,
                                                 Json example);
// "<key>: <value as JSON> is not one of <forms>", valid {values: forms}.
[[nodiscard]] DesignRefusal bad_value_refusal(std::string_view key, const Json& value,
                                              const std::vector<std::string_view>& forms, Json example);

// Number text of sentences: plain decimals, "inf", "-inf" and "NaN" for the rest.
[[nodiscard]] std::string text_number_text(double value);

}  // namespace lt::units
