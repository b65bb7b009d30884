#pragma once
// Reading records tagged in their own object: one member names the variant and the variant's members
// stand beside it ({"kind": "group", "id": 1, ...}), or an array whose first element is the tag and
// the rest the members in declared order. The dock tree nodes and the project-browser keys use it.
//
// The tag is judged the moment it is met; the other members are set aside in their order and read
// once the variant is known. The members are read in place from the value (nothing is copied).
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/app/records/record_reading.hpp"

namespace lt::app::records {

// A nested record may name its variant by index as well (0, 1, ...).
enum class TagForm : std::uint8_t { name_only, name_or_index };

struct TaggedBody {
  std::size_t variant = 0;
  bool positional = false;
  std::vector<std::pair<std::string_view, const Json*>> members;  // the object form, tag taken out
  std::span<const Json> elements;                                 // the array form, tag taken off
};

// `record_text` names the record when the value is neither object nor array
// ("internally tagged enum Node"). Borrowed views into `value` stay valid while it lives.
[[nodiscard]] Result<TaggedBody> read_tagged_members(const Json& value, std::string_view tag,
                                                     std::string_view record_text,
                                                     std::span<const std::string_view> variants, TagForm form);

// The variant's members from a body; `variant_text` is "struct variant Node::Group with 3 elements".
template <class Record, std::size_t N>
Result<Record> read_tagged_body(const TaggedBody& body, const std::array<Field<Record>, N>& fields,
                                std::string_view variant_text) {
  if (body.positional) {
    const std::string long_text = fmt::format("{} element{} in sequence", N, N == 1 ? "" : "s");
    return read_positional_members(fields, body.elements, variant_text, long_text);
  }
  return read_named_members(fields, [&](auto&& visit) {
    for (const auto& [name, value] : body.members) {
      if (!visit(name, *value)) return;
    }
  });
}

}  // namespace lt::app::records
