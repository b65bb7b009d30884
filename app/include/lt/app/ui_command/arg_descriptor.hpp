#pragma once
// The JSON arguments a command advertises, and the two argument readers the bin and composition
// commands share.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app {

enum class ArgType : std::uint8_t { whole, number, text, boolean, json };
// The names the schema and the listing print, in ArgType order.
inline constexpr std::array<std::string_view, 5> kArgTypeNames{"int", "number", "text", "bool", "json"};
[[nodiscard]] std::string_view arg_type_name(ArgType type);

struct ArgRange {
  double min;
  double max;
};

// One argument of a command. Descriptors live in tables built once; the views stay valid for
// the whole run.
struct ArgDescriptor {
  std::string_view name;
  ArgType type = ArgType::json;
  bool required = false;
  std::string_view about;
  std::vector<std::string_view> choices;  // the accepted values of a text argument
  std::optional<ArgRange> range;
  std::optional<std::string_view> default_text;  // documentation only; the parser substitutes nothing
};

// A `bin` or `parent` member: absent or null is the root (nothing); a text not blank after trimming
// is that bin id, kept as given; anything else refuses.
[[nodiscard]] Result<std::optional<std::string>> read_bin_reference_arg(const Json* value);

// A `comps` member: a nonempty array whose elements are the composition ids in order (what an
// element may be is the caller's reader's to decide); anything else refuses.
[[nodiscard]] Result<std::vector<Json>> read_comp_ids_arg(const Json* value);

}  // namespace lt::app
