#pragma once
// Reading the editor's own typed records back from JSON values (the session snapshot of an update
// restart, the dock layout, clipboard and browser records).
//
// A record is read from an object by member name (other names skipped) or from an array holding its
// members in declared order. Enumerations come as a variant name, or as an object with one member
// named after the variant holding its data. Every refusal is one message in the JSON reader's words
// ("invalid type: integer `5`, expected a string"); a refused reading gives no part of the record.
//
// Readers are pure: they keep nothing between calls, so any thread holding the value may call them.
#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app::records {

// A value as the messages name it: "null", "boolean `true`", "integer `5`", "floating point `3.0`",
// "string \"text\"", "sequence" or "map".
[[nodiscard]] std::string describe_value(const Json& value);
// "invalid type: {value}, expected {expected}".
[[nodiscard]] std::string invalid_type(const Json& value, std::string_view expected);
// "unknown variant `{name}`, expected `a` or `b`" (two names) or "... expected one of `a`, `b`, `c`".
[[nodiscard]] std::string unknown_variant(std::string_view name, std::span<const std::string_view> names);

// --- Member kinds. Each takes one value and gives the member or the kind's message.
[[nodiscard]] Result<std::uint8_t> read_u8(const Json& value);
[[nodiscard]] Result<std::uint16_t> read_u16(const Json& value);
[[nodiscard]] Result<std::uint32_t> read_u32(const Json& value);
[[nodiscard]] Result<std::uint64_t> read_u64(const Json& value);
[[nodiscard]] Result<std::uint64_t> read_usize(const Json& value);
[[nodiscard]] Result<std::int64_t> read_i64(const Json& value);
// Any number, to the nearest 32-bit float; beyond the 32-bit range it becomes infinite.
[[nodiscard]] Result<float> read_f32(const Json& value);
[[nodiscard]] Result<double> read_f64(const Json& value);
[[nodiscard]] Result<bool> read_bool(const Json& value);
[[nodiscard]] Result<std::string> read_string(const Json& value);
[[nodiscard]] Result<std::filesystem::path> read_path_string(const Json& value);
// Anything, kept as it is.
[[nodiscard]] Result<Json> read_json_value(const Json& value);

template <auto Reader>
using read_type = typename std::invoke_result_t<decltype(Reader), const Json&>::value_type;

// A list reserves room for at most this many bytes of elements before it reads them, so a long
// array costs memory only as far as it really reads.
inline constexpr std::size_t kListReserveBytes = std::size_t{1} << 20;

// Null gives none; anything else is read as the element.
template <auto Element>
Result<std::optional<read_type<Element>>> read_optional(const Json& value) {
  if (value.is_null()) return std::optional<read_type<Element>>{};
  auto element = Element(value);
  if (!element) return failure(std::move(element.error()));
  return std::optional<read_type<Element>>{std::move(*element)};
}

template <auto Element>
Result<std::vector<read_type<Element>>> read_list(const Json& value) {
  using T = read_type<Element>;
  if (!value.is_array()) return failure(invalid_type(value, "a sequence"));
  std::vector<T> list;
  list.reserve(std::min(value.size(), kListReserveBytes / sizeof(T)));
  for (const Json& item : value) {
    auto element = Element(item);
    if (!element) return failure(std::move(element.error()));
    list.push_back(std::move(*element));
  }
  return list;
}

// Duplicates collapse; the set keeps its elements in their kind's order.
template <auto Element>
Result<std::set<read_type<Element>>> read_set(const Json& value) {
  if (!value.is_array()) return failure(invalid_type(value, "a sequence"));
  std::set<read_type<Element>> set;
  for (const Json& item : value) {
    auto element = Element(item);
    if (!element) return failure(std::move(element.error()));
    set.insert(std::move(*element));
  }
  return set;
}

// "invalid length {length}, expected fewer elements in array".
[[nodiscard]] std::string too_many_elements(std::size_t length);

template <std::size_t N, auto Element>
Result<std::array<read_type<Element>, N>> read_fixed_array(const Json& value) {
  const std::string what = fmt::format("an array of length {}", N);
  if (!value.is_array()) return failure(invalid_type(value, what));
  std::array<read_type<Element>, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    if (i >= value.size()) return failure(fmt::format("invalid length {}, expected {}", value.size(), what));
    auto element = Element(value[i]);
    if (!element) return failure(std::move(element.error()));
    out[i] = std::move(*element);
  }
  if (value.size() > N) return failure(too_many_elements(value.size()));
  return out;
}

template <auto... Elements>
Result<std::tuple<read_type<Elements>...>> read_tuple(const Json& value) {
  constexpr std::size_t n = sizeof...(Elements);
  const std::string what = fmt::format("a tuple of size {}", n);
  if (!value.is_array()) return failure(invalid_type(value, what));
  std::tuple<read_type<Elements>...> out{};
  std::optional<std::string> fault;
  std::size_t i = 0;
  auto read_one = [&](auto reader, auto& slot) {
    if (fault) return;
    if (i >= value.size()) {
      fault = fmt::format("invalid length {}, expected {}", value.size(), what);
      return;
    }
    auto element = reader(value[i++]);
    if (!element) {
      fault = std::move(element.error());
      return;
    }
    slot = std::move(*element);
  };
  std::apply([&](auto&... slots) { (read_one(Elements, slots), ...); }, out);
  if (fault) return failure(std::move(*fault));
  if (value.size() > n) return failure(too_many_elements(value.size()));
  return out;
}

// --- Records.

// What a member left out of the value holds.
enum class Absent : std::uint8_t {
  refused,           // "missing field `name`" (in the array form: the length message)
  default_if_named,  // the record's default in the named form; needed in the array form
  default_always,    // the record's default in both forms
};

template <class Record>
struct Field {
  std::string_view name;
  std::optional<std::string> (*read)(const Json& value, Record& record);
  Absent absent = Absent::refused;
};

template <class>
struct member_owner;
template <class Owner, class Type>
struct member_owner<Type Owner::*> {
  using type = Owner;
};

template <auto Member, auto Reader>
std::optional<std::string> read_member_into(const Json& value, typename member_owner<decltype(Member)>::type& record) {
  auto read = Reader(value);
  if (!read) return std::move(read.error());
  record.*Member = std::move(*read);
  return std::nullopt;
}

// One member of a record: its name, the record field it fills and the reader of its kind.
template <auto Member, auto Reader>
constexpr Field<typename member_owner<decltype(Member)>::type> field(std::string_view name,
                                                                     Absent absent = Absent::refused) {
  return {name, &read_member_into<Member, Reader>, absent};
}

// The named form over (name, value) pairs that `walk` hands to its visitor in order: members read
// as met, other names skipped unread, then absent members settled in declared order.
template <class Record, std::size_t N, class Walk>
Result<Record> read_named_members(const std::array<Field<Record>, N>& fields, Walk&& walk) {
  Record record{};
  std::array<bool, N> seen{};
  std::optional<std::string> fault;
  walk([&](std::string_view name, const Json& value) {
    for (std::size_t i = 0; i < N; ++i) {
      if (fields[i].name != name) continue;
      if (seen[i]) {
        fault = fmt::format("duplicate field `{}`", name);
      } else {
        seen[i] = true;
        fault = fields[i].read(value, record);
      }
      break;
    }
    return !fault.has_value();
  });
  if (fault) return failure(std::move(*fault));
  for (std::size_t i = 0; i < N; ++i) {
    if (!seen[i] && fields[i].absent == Absent::refused)
      return failure(fmt::format("missing field `{}`", fields[i].name));
  }
  return record;
}

// The array form over `elements`; `short_text` follows "expected " when the elements end before a
// needed member, `long_text` when elements are left over.
template <class Record, std::size_t N>
Result<Record> read_positional_members(const std::array<Field<Record>, N>& fields, std::span<const Json> elements,
                                       std::string_view short_text, std::string_view long_text) {
  Record record{};
  for (std::size_t i = 0; i < N; ++i) {
    if (i >= elements.size()) {
      if (fields[i].absent == Absent::default_always) continue;
      return failure(fmt::format("invalid length {}, expected {}", i, short_text));
    }
    if (auto fault = fields[i].read(elements[i], record)) return failure(std::move(*fault));
  }
  if (elements.size() > N) return failure(fmt::format("invalid length {}, expected {}", elements.size(), long_text));
  return record;
}

// Gives the array elements of a value known to be an array.
[[nodiscard]] std::span<const Json> array_elements(const Json& array);

// A record named `name` ("Pt") in either form.
template <class Record, std::size_t N>
Result<Record> read_record(const Json& value, std::string_view name, const std::array<Field<Record>, N>& fields) {
  if (value.is_object()) {
    return read_named_members(fields, [&](auto&& visit) {
      for (const auto& [member, member_value] : value.items()) {
        if (!visit(member, member_value)) return;
      }
    });
  }
  if (value.is_array()) {
    const std::string short_text = fmt::format("struct {} with {} elements", name, N);
    return read_positional_members(fields, array_elements(value), short_text, "fewer elements in array");
  }
  return failure(invalid_type(value, fmt::format("struct {}", name)));
}

// --- Enumerations.

enum class VariantData : std::uint8_t { none, one, members };

// How a variant without data may be given in its one-member object: null only, or also an empty
// object (the dock names accept both).
enum class UnitValue : std::uint8_t { null_only, null_or_empty_object };

struct NamedVariant {
  std::size_t index = 0;
  const Json* data = nullptr;  // the data of a variant that carries some; borrowed from the value read
};

// Which variant a value names and where its data is. `data` lists each variant's kind of data; an
// empty span means no variant carries any. A variant with members needs an object as its data.
[[nodiscard]] Result<NamedVariant> read_variant(const Json& value, std::span<const std::string_view> names,
                                                std::span<const VariantData> data = {},
                                                UnitValue unit_value = UnitValue::null_only);

// An enumeration whose variants carry nothing, read as its index in `names`.
template <class Enum>
Result<Enum> read_unit_enum(const Json& value, std::span<const std::string_view> names,
                            UnitValue unit_value = UnitValue::null_only) {
  auto variant = read_variant(value, names, {}, unit_value);
  if (!variant) return failure(std::move(variant.error()));
  return static_cast<Enum>(variant->index);
}

}  // namespace lt::app::records
