#pragma once
// Property keys "<prefix>.<entryId>.<param>" (prefix tr, src or fx; the param is everything after
// the second dot) and the short parameter names that stand for them on a JSON clip.
//
// Placement short names map to the clip's first transform entry whatever its cap; text short names
// map to the first source entry of their cap, and only when the clip stores that key.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::engine {

struct ShortParamName {
  std::string_view name;
  std::string_view cap;  // empty for the placement names
  std::string_view param;
};

// The short name's row, compared exactly; none for any other name.
[[nodiscard]] const ShortParamName* placement_short_name(std::string_view name);
[[nodiscard]] const ShortParamName* text_short_name(std::string_view name);
// The eight text short names, in their table order.
[[nodiscard]] std::span<const ShortParamName> text_short_names();

// The key a short name or design key stands for on the clip, or the name unchanged.
[[nodiscard]] std::string clip_param_key(const Json& clip, std::string_view name);
// (centerX key, centerY key) when the clip stores its centre as two axes.
[[nodiscard]] std::optional<std::pair<std::string, std::string>> clip_center_pair_keys(const Json& clip);
// Sets src.<entryId>.<param> to {"keyframes": [], "static": value}.
void store_source_static(Json& properties, std::string_view entry_id, std::string_view param, Json value);
// The key with its entry id renamed by the first matching pair; none without a match or two dots.
[[nodiscard]] std::optional<std::string> rename_key_entry(std::string_view key,
                                                          const std::vector<std::pair<std::string, std::string>>& renames);

// A property key split at its first two dots.
struct SplitKey {
  std::string_view prefix;
  std::string_view entry_id;
  std::string_view param;
};
[[nodiscard]] std::optional<SplitKey> split_property_key(std::string_view key);
// "transform", "source" or "effects" for the prefixes tr, src and fx.
[[nodiscard]] std::optional<std::string_view> container_of_prefix(std::string_view prefix);

}  // namespace lt::engine
