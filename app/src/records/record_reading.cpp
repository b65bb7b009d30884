#include "lt/app/records/record_reading.hpp"

#include <algorithm>

namespace lt::app::records {
namespace {

template <class T>
Result<T> read_unsigned(const Json& value, std::string_view kind) {
  constexpr std::uint64_t kMax = std::numeric_limits<T>::max();
  if (value.type() == Json::value_t::number_unsigned ||
      (value.type() == Json::value_t::number_integer && value.get<std::int64_t>() >= 0)) {
    const auto n = value.get<std::uint64_t>();
    if (n <= kMax) return static_cast<T>(n);
    return failure(fmt::format("invalid value: integer `{}`, expected {}", n, kind));
  }
  if (value.type() == Json::value_t::number_integer) {
    return failure(fmt::format("invalid value: integer `{}`, expected {}", value.get<std::int64_t>(), kind));
  }
  return failure(invalid_type(value, kind));
}

std::optional<std::size_t> variant_index(std::span<const std::string_view> names, std::string_view name) {
  const auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) return std::nullopt;
  return static_cast<std::size_t>(it - names.begin());
}

}  // namespace

std::string describe_value(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return fmt::format("boolean `{}`", value.get<bool>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return fmt::format("integer `{}`", compact_json_text(value));
    case Json::value_t::number_float:
      return fmt::format("floating point `{}`", compact_json_text(value));
    case Json::value_t::string:
      return fmt::format("string {}", compact_json_text(value));
    case Json::value_t::array:
      return "sequence";
    default:
      return "map";
  }
}

std::string invalid_type(const Json& value, std::string_view expected) {
  return fmt::format("invalid type: {}, expected {}", describe_value(value), expected);
}

std::string unknown_variant(std::string_view name, std::span<const std::string_view> names) {
  std::string expected;
  if (names.empty()) {
    expected = "there are no variants";
  } else if (names.size() == 1) {
    expected = fmt::format("`{}`", names[0]);
  } else if (names.size() == 2) {
    expected = fmt::format("`{}` or `{}`", names[0], names[1]);
  } else {
    expected = "one of ";
    for (std::size_t i = 0; i < names.size(); ++i) {
      expected += fmt::format("{}`{}`", i == 0 ? "" : ", ", names[i]);
    }
  }
  return fmt::format("unknown variant `{}`, expected {}", name, expected);
}

Result<std::uint8_t> read_u8(const Json& value) { return read_unsigned<std::uint8_t>(value, "u8"); }
Result<std::uint16_t> read_u16(const Json& value) { return read_unsigned<std::uint16_t>(value, "u16"); }
Result<std::uint32_t> read_u32(const Json& value) { return read_unsigned<std::uint32_t>(value, "u32"); }
Result<std::uint64_t> read_u64(const Json& value) { return read_unsigned<std::uint64_t>(value, "u64"); }
Result<std::uint64_t> read_usize(const Json& value) { return read_unsigned<std::uint64_t>(value, "usize"); }

Result<std::int64_t> read_i64(const Json& value) {
  if (value.type() == Json::value_t::number_integer) return value.get<std::int64_t>();
  if (value.type() == Json::value_t::number_unsigned) {
    const auto n = value.get<std::uint64_t>();
    if (n <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return static_cast<std::int64_t>(n);
    return failure(fmt::format("invalid value: integer `{}`, expected i64", n));
  }
  return failure(invalid_type(value, "i64"));
}

Result<float> read_f32(const Json& value) {
  if (!value.is_number()) return failure(invalid_type(value, "f32"));
  const double d = value.get<double>();
  // Halfway between the largest float and the next power of two: from here on a float rounds to
  // infinity (and a plain conversion would be undefined).
  constexpr double kRoundsToInfinity = 3.4028235677973366e38;
  if (std::fabs(d) >= kRoundsToInfinity) {
    return d > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  }
  return static_cast<float>(d);
}

Result<double> read_f64(const Json& value) {
  if (!value.is_number()) return failure(invalid_type(value, "f64"));
  return value.get<double>();
}

Result<bool> read_bool(const Json& value) {
  if (!value.is_boolean()) return failure(invalid_type(value, "a boolean"));
  return value.get<bool>();
}

Result<std::string> read_string(const Json& value) {
  if (!value.is_string()) return failure(invalid_type(value, "a string"));
  return value.get<std::string>();
}

Result<std::filesystem::path> read_path_string(const Json& value) {
  if (!value.is_string()) return failure(invalid_type(value, "path string"));
  return std::filesystem::path(value.get_ref<const std::string&>());
}

Result<Json> read_json_value(const Json& value) { return value; }

std::string too_many_elements(std::size_t length) {
  return fmt::format("invalid length {}, expected fewer elements in array", length);
}

std::span<const Json> array_elements(const Json& array) {
  const auto& elements = array.get_ref<const Json::array_t&>();
  return {elements.data(), elements.size()};
}

Result<NamedVariant> read_variant(const Json& value, std::span<const std::string_view> names,
                                  std::span<const VariantData> data, UnitValue unit_value) {
  auto data_of = [&](std::size_t index) { return data.empty() ? VariantData::none : data[index]; };
  if (value.is_string()) {
    const std::string& name = value.get_ref<const std::string&>();
    const auto index = variant_index(names, name);
    if (!index) return failure(unknown_variant(name, names));
    switch (data_of(*index)) {
      case VariantData::one:
        return failure(std::string("invalid type: unit variant, expected newtype variant"));
      case VariantData::members:
        return failure(std::string("invalid type: unit variant, expected struct variant"));
      case VariantData::none:
        break;
    }
    return NamedVariant{*index, nullptr};
  }
  if (value.is_object()) {
    if (value.size() != 1) return failure(std::string("invalid value: map, expected map with a single key"));
    const auto member = value.begin();
    const auto index = variant_index(names, member.key());
    if (!index) return failure(unknown_variant(member.key(), names));
    const Json& payload = member.value();
    switch (data_of(*index)) {
      case VariantData::none: {
        const bool empty_object =
            unit_value == UnitValue::null_or_empty_object && payload.is_object() && payload.empty();
        if (!payload.is_null() && !empty_object) return failure(invalid_type(payload, "unit"));
        return NamedVariant{*index, nullptr};
      }
      case VariantData::members:
        if (!payload.is_object()) return failure(invalid_type(payload, "struct variant"));
        break;
      case VariantData::one:
        break;
    }
    return NamedVariant{*index, &payload};
  }
  return failure(invalid_type(value, "string or map"));
}

}  // namespace lt::app::records
