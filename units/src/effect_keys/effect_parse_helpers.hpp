#pragma once
// What the effect value parsers share in their own code: building the three answers, and walking
// an object's members in document order.
#include <optional>
#include <string>
#include <utility>

#include "lt/units/design/number_values.hpp"
#include "lt/units/effect_keys/effect_value.hpp"
#include "lt/units/effect_keys/effect_value_readers.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::units {

// The refusal "<key>: expected <expected> or an object, got <value>" with {form} and the example.
[[nodiscard]] DesignRefusal effect_expected_refusal(std::string_view key, std::string_view expected, const Json& value,
                                                    std::string_view form, Json example);

// A bad-value refusal with {form: <form>} and the example.
[[nodiscard]] DesignRefusal effect_form_refusal(std::string why, std::string_view form, Json example);

// A bad-value refusal for an object member a kind does not know, with {keys: [...]} and the example.
[[nodiscard]] DesignRefusal effect_member_refusal(std::string why, std::initializer_list<std::string_view> keys,
                                                  Json example);

// The number of a token when it is a number followed by exactly one of the given units ("" for
// none); used to sort tokens by their form before a reader reads them.
[[nodiscard]] bool number_with_unit(std::string_view token, std::initializer_list<std::string_view> units);

// A token of at least two bytes whose last two, lowered, are "px" or "pt".
[[nodiscard]] bool ends_in_length_unit(std::string_view token);

[[nodiscard]] inline EffectParse no_effect() { return std::optional<EffectValue>{}; }

template <class T>
[[nodiscard]] EffectParse effect_of(T value) {
  return std::optional<EffectValue>{EffectValue{std::move(value)}};
}

[[nodiscard]] inline EffectParse effect_refused(DesignRefusal refusal) { return refused(std::move(refusal)); }

// Reads a reader's answer into `target`; gives the refusal when there is one.
template <class T, class U>
[[nodiscard]] std::optional<DesignRefusal> take(DesignResult<T> answer, U& target) {
  if (!answer) return std::move(answer.error());
  target = std::move(*answer);
  return std::nullopt;
}

}  // namespace lt::units
