#pragma once
// The one fixed table pairing each entry parameter of the editing document with its flat key in a
// stored entry's "params", and the conversion its values take.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lt/units/stored/stored_context.hpp"

namespace lt::units {

struct FlatNameRow {
  // Equal to the entry cap, or, ending with a dot, a family: "shape.geometry." serves
  // "shape.geometry.rect" but not "shape.geometry".
  std::string_view cap;
  std::string_view param;
  std::string_view flat_key;
  ConversionKind kind;
};

// 189 rows, searched from the first; the first match wins.
extern const std::span<const FlatNameRow> FLAT_NAME_TABLE;

struct FlatKeyMatch {
  std::string flat_key;
  ConversionKind kind;
};
struct FlatParamMatch {
  std::string param;
  ConversionKind kind;
};

// Whether a table row's cap serves an entry cap.
[[nodiscard]] bool flat_row_cap_matches(std::string_view row_cap, std::string_view cap);
[[nodiscard]] std::optional<FlatKeyMatch> flat_key_for_param(std::string_view cap, std::string_view param);
[[nodiscard]] std::optional<FlatParamMatch> param_for_flat_key(std::string_view cap, std::string_view flat_key);

// "transform" -> "tr", "source" -> "src", "effects" -> "fx"; none for any other name.
[[nodiscard]] std::optional<std::string_view> container_prefix_of(std::string_view container);
// The inverse: "tr" -> "transform" and so on.
[[nodiscard]] std::optional<std::string_view> container_of_prefix(std::string_view prefix);

}  // namespace lt::units
