#pragma once
// The answer every design value reader gives when a key or a value cannot be accepted.
//
// A refusal carries a stable code that programs branch on, one sentence for a person (no final
// stop), the accepted forms and an example of an accepted value. It never changes anything: the
// reply built from it always says "changed": false.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <utility>

#include "lt/units/json.hpp"

namespace lt::units {

// The refusal codes. A refusal's code is always one of these constants, never text built at run time.
namespace refusal_codes {
inline constexpr std::string_view bad_unit{"bad-unit"};
inline constexpr std::string_view bad_number{"bad-number"};
inline constexpr std::string_view bad_colour{"bad-colour"};
inline constexpr std::string_view bad_time{"bad-time"};
inline constexpr std::string_view bad_origin{"bad-origin"};
inline constexpr std::string_view out_of_range{"out-of-range"};
inline constexpr std::string_view space_in_unit{"space-in-unit"};
inline constexpr std::string_view unit_needed{"unit-needed"};
inline constexpr std::string_view unsupported{"unsupported"};
inline constexpr std::string_view reserved{"reserved"};
inline constexpr std::string_view needs_box{"needs-box"};
inline constexpr std::string_view not_settable{"not-settable"};
inline constexpr std::string_view wide_gamut{"wide-gamut"};
inline constexpr std::string_view bad_path{"bad-path"};
inline constexpr std::string_view bad_gradient{"bad-gradient"};
inline constexpr std::string_view bad_value{"bad-value"};
inline constexpr std::string_view not_installed{"not-installed"};
inline constexpr std::string_view bad_ease{"bad-ease"};
inline constexpr std::string_view bad_keys{"bad-keys"};
inline constexpr std::string_view bad_stagger{"bad-stagger"};
inline constexpr std::string_view bad_selector{"bad-selector"};
inline constexpr std::string_view bad_scene{"bad-scene"};
inline constexpr std::string_view bad_id{"bad-id"};
inline constexpr std::string_view bad_type{"bad-type"};
inline constexpr std::string_view bad_key{"bad-key"};
inline constexpr std::string_view duplicate_id{"duplicate-id"};
inline constexpr std::string_view newer_schema{"newer-schema"};
inline constexpr std::string_view bad_layout{"bad-layout"};
inline constexpr std::string_view bad_preset{"bad-preset"};
inline constexpr std::string_view no_match{"no-match"};
inline constexpr std::string_view ambiguous{"ambiguous"};
inline constexpr std::string_view not_measurable{"not-measurable"};
}  // namespace refusal_codes

struct DesignRefusal {
  std::string_view code;  // one of refusal_codes
  std::string why;        // one sentence without a final stop
  Json valid;             // the accepted forms, usually an object
  Json example;           // an accepted value for the same key, or null

  friend bool operator==(const DesignRefusal&, const DesignRefusal&) = default;
};

// A design reader's answer: the value, or the refusal.
template <class T>
using DesignResult = tl::expected<T, DesignRefusal>;

[[nodiscard]] inline tl::unexpected<DesignRefusal> refused(DesignRefusal refusal) {
  return tl::unexpected<DesignRefusal>(std::move(refusal));
}

// The reply object {changed: false, refused: true, code, why, valid, example}, always all six
// members in this order; "example" is present even when null.
[[nodiscard]] Json refusal_reply_json(const DesignRefusal& refusal);

struct RefusalCodeRow {
  std::string_view code;
  std::string_view meaning;
};

// The published table of codes and meanings: 33 rows, 32 distinct codes ("bad-path" stands twice,
// for SVG path data and for motion path data).
inline constexpr std::size_t kRefusalCodeRows = 33;
[[nodiscard]] std::span<const RefusalCodeRow, kRefusalCodeRows> refusal_code_table();

}  // namespace lt::units
