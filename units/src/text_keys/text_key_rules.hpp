#pragma once
// The branches of set_text_design_key by family; each is called after the not-text refusal.
#include <string_view>
#include <vector>

#include "lt/units/text_keys/text_key_setter.hpp"

namespace lt::units {

using TextWrites = DesignResult<std::vector<DesignWrite>>;

[[nodiscard]] TextWrites set_font_size(const Json& value, const ObjectDesignValues& values);
[[nodiscard]] TextWrites set_letter_spacing(const Json& value, const ObjectDesignValues& values);
[[nodiscard]] TextWrites set_line_height(const Json& value, const ObjectDesignValues& values);
[[nodiscard]] TextWrites set_font_family(const Json& value, const ObjectDesignValues& values,
                                         const FamilyLookup& fonts);
[[nodiscard]] TextWrites set_font_weight_or_style(std::string_view key, const Json& value,
                                                  const ObjectDesignValues& values, const FamilyLookup& fonts);
[[nodiscard]] TextWrites set_layout_key(std::string_view key, const Json& value, const ObjectDesignValues& values);

// The trimmed, A-Z lowered text of a JSON string; nothing for any other value.
[[nodiscard]] std::optional<std::string> lowered_keyword(const Json& value);

}  // namespace lt::units
