#include "lt/app/ui_app/row_lookups.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>

namespace lt::app {
namespace {

constexpr std::uint8_t kAngleRange = 4;
constexpr std::uint8_t kFreeRange = 5;
constexpr std::uint8_t kWholeRange = 7;

std::optional<std::string> joined(const std::vector<std::string>& parts) {
  if (parts.empty()) return std::nullopt;
  return fmt::format("{}", fmt::join(parts, ", "));
}

}  // namespace

std::optional<std::size_t> param_row_index(const std::vector<ParamRow>& rows, std::string_view key) {
  for (std::size_t k = 0; k < rows.size(); ++k) {
    if (rows[k].key && *rows[k].key == key) return k;
  }
  return std::nullopt;
}

std::string param_row_label_or(const std::vector<ParamRow>& rows, std::optional<std::size_t> index,
                               std::string_view fallback) {
  if (index && *index < rows.size()) return rows[*index].label;
  return std::string(fallback);
}

std::string property_row_value_by_kind(const std::vector<PropertyRow>& rows, std::uint8_t kind) {
  for (const PropertyRow& row : rows) {
    if (row.kind == kind) return row.value_text == "-" ? std::string() : row.value_text;
  }
  return {};
}

std::string property_row_value_by_owner(const std::vector<PropertyRow>& rows,
                                        const std::optional<std::string>& first_owner,
                                        const std::optional<std::string>& second_owner, std::uint8_t kind) {
  for (const PropertyRow& row : rows) {
    if (row.kind == kind && row.first_owner == first_owner && row.second_owner == second_owner) return row.value_text;
  }
  return {};
}

double fit_value_to_range(const ParamRange& range, double number) {
  if (range.kind == kAngleRange) {
    const double period = range.max.value_or(360.0);
    if (!(period > 0)) return number;
    const double remainder = std::fmod(number, period);
    return remainder < 0 ? remainder + period : remainder;
  }
  if (range.kind == kFreeRange) return number;
  if (range.kind == kWholeRange) number = std::round(number);
  if (range.min && number < *range.min) number = *range.min;
  if (range.max && number > *range.max) number = *range.max;
  return number;
}

std::optional<std::string> relation_row_value(const RelationRecord& relation, std::string_view group,
                                              std::string_view field) {
  if (group == "parent") {
    if (field == "children") return joined(relation.children);
    if (field == "of") return relation.parent;
  } else if (group == "mask") {
    if (field == "maskedBy") return joined(relation.masked_by);
    if (field == "tracks") return joined(relation.mask_tracks);
    if (field == "invert") return std::string(relation.mask_invert ? "on" : "off");
    if (field == "span" && !relation.mask_span.empty()) return relation.mask_span;
  }
  return std::nullopt;
}

}  // namespace lt::app
