#pragma once
// Shorthands the effect tests share: JSON from text, and the three answers of a parse.
#include <gtest/gtest.h>

#include <string_view>

#include "lt/units/effect_keys/effect_value.hpp"
#include "lt/units/json.hpp"

namespace lt::units::testing {

inline Json json_of(std::string_view text) { return Json::parse(text); }

// The parsed value as its kind's record; fails the test on none or a refusal.
template <class T>
T value_of(const EffectParse& parse) {
  if (!parse) {
    ADD_FAILURE() << "refused: " << parse.error().why;
    return T{};
  }
  if (!*parse) {
    ADD_FAILURE() << "none";
    return T{};
  }
  if (const T* value = std::get_if<T>(&**parse)) return *value;
  ADD_FAILURE() << "another kind: " << (*parse)->index();
  return T{};
}

inline DesignRefusal refusal_of(const EffectParse& parse) {
  if (parse) {
    ADD_FAILURE() << "not refused";
    return {};
  }
  return parse.error();
}

inline bool is_none(const EffectParse& parse) { return parse && !*parse; }

struct RefusalCase {
  const char* json;
  const char* code;
  const char* why;  // null: only the code is checked
};

template <class Parser>
void expect_refusals(Parser parse, std::initializer_list<RefusalCase> cases) {
  for (const RefusalCase& c : cases) {
    const DesignRefusal refusal = refusal_of(parse(json_of(c.json)));
    EXPECT_EQ(refusal.code, c.code) << c.json;
    if (c.why != nullptr) {
      EXPECT_EQ(refusal.why, c.why) << c.json;
    }
  }
}

}  // namespace lt::units::testing
