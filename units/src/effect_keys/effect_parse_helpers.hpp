#pragma once
// What the effect value parsers share in their own code: building the three answers, and walking
// an object's members in document order.
#include <optional>
#include <string>
#include <utility>

#include "lt/units/design/design_text.hpp"
#include "lt/units/effect_keys/effect_value.hpp"
#include "lt/units/effect_keys/effect_value_readers.hpp"

namespace lt::units {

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
