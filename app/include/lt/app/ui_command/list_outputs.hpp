#pragma once
// Converters the listing arms write their JSON output with: param.list's `hints` and key.list's `values`.
#include <string>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::app {

struct MemberHint {
  std::string member;
  std::string hint;
};
struct KeySample {
  double frame = 0;
  Json value;
};

// [{"member", "hint"}, ...] in list order.
[[nodiscard]] Json param_hints_to_json(const std::vector<MemberHint>& hints);
// The samples' values, deep copies in order; the frames are not used.
[[nodiscard]] Json key_values_to_json(const std::vector<KeySample>& samples);

}  // namespace lt::app
