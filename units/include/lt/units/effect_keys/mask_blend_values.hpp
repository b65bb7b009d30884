#pragma once
// The mask and mixBlendMode design keys: which object masks this one, and how its picture is
// composited over what lies below (stored as the Fusion name, "Soft Light").
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

struct MaskReference {
  std::string id;               // possibly empty
  std::optional<bool> invert;   // absent when the value does not mention it
  friend bool operator==(const MaskReference&, const MaskReference&) = default;
};

// None (no mask) or a reference.
using MaskValue = std::optional<MaskReference>;

// "clip_7", "url(#clip_7)", "none" or {ref | id, invert}.
[[nodiscard]] DesignResult<MaskValue> parse_mask(const Json& value);
// The id a reference text names: "url(#clip_7)", "'#clip_7'", "##clip_7" all give clip_7.
[[nodiscard]] std::string mask_reference_id(std::string_view text);

// One of the 16 CSS blend keywords (case, spaces and underscores forgiven) as its Fusion name.
[[nodiscard]] DesignResult<std::string_view> parse_blend_mode(const Json& value);
// A Fusion blend name (any ASCII case) as its CSS keyword; "normal" when it names none.
[[nodiscard]] std::string_view blend_css_name(std::string_view name);

}  // namespace lt::units
