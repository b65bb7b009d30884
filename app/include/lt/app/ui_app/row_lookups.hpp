#pragma once
// Looking up the rows the panels show for the selection, reading their value texts, fitting a typed
// number to a parameter's range, and the value texts of the Parent and Mask relation rows.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/app/ui_app/derived_rows.hpp"

namespace lt::app {

[[nodiscard]] std::optional<std::size_t> param_row_index(const std::vector<ParamRow>& rows, std::string_view key);
[[nodiscard]] std::string param_row_label_or(const std::vector<ParamRow>& rows, std::optional<std::size_t> index,
                                             std::string_view fallback);
// The first row of the kind; "-" reads as the empty text.
[[nodiscard]] std::string property_row_value_by_kind(const std::vector<PropertyRow>& rows, std::uint8_t kind);
[[nodiscard]] std::string property_row_value_by_owner(const std::vector<PropertyRow>& rows,
                                                      const std::optional<std::string>& first_owner,
                                                      const std::optional<std::string>& second_owner,
                                                      std::uint8_t kind);

// The range a typed number is fitted to: kind 4 an angle (wraps), 5 unrestricted, 7 a whole number.
struct ParamRange {
  std::uint8_t kind = 0;
  std::optional<double> min;
  std::optional<double> max;
};
[[nodiscard]] double fit_value_to_range(const ParamRange& range, double number);

// What the selected object is tied to, for the Parent and Mask rows.
struct RelationRecord {
  std::vector<std::string> mask_tracks;
  std::string mask_span;
  bool mask_invert = false;
  std::vector<std::string> masked_by;
  std::optional<std::string> parent;
  std::vector<std::string> children;
};
// None where the row keeps its text.
[[nodiscard]] std::optional<std::string> relation_row_value(const RelationRecord& relation, std::string_view group,
                                                            std::string_view field);

}  // namespace lt::app
