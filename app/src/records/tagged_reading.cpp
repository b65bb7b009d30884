#include "lt/app/records/tagged_reading.hpp"

#include <algorithm>

namespace lt::app::records {
namespace {

Result<std::size_t> read_tag(const Json& value, std::span<const std::string_view> variants, TagForm form) {
  if (value.is_string()) {
    const std::string& name = value.get_ref<const std::string&>();
    const auto it = std::find(variants.begin(), variants.end(), name);
    if (it == variants.end()) return failure(unknown_variant(name, variants));
    return static_cast<std::size_t>(it - variants.begin());
  }
  const bool whole = value.type() == Json::value_t::number_unsigned ||
                     (value.type() == Json::value_t::number_integer && value.get<std::int64_t>() >= 0);
  if (form == TagForm::name_or_index && whole) {
    const auto index = value.get<std::uint64_t>();
    if (index < variants.size()) return static_cast<std::size_t>(index);
    return failure(
        fmt::format("invalid value: integer `{}`, expected variant index 0 <= i < {}", index, variants.size()));
  }
  return failure(invalid_type(value, "variant identifier"));
}

}  // namespace

Result<TaggedBody> read_tagged_members(const Json& value, std::string_view tag, std::string_view record_text,
                                       std::span<const std::string_view> variants, TagForm form) {
  TaggedBody body;
  if (value.is_array()) {
    const std::span<const Json> elements = array_elements(value);
    if (elements.empty()) return failure(fmt::format("missing field `{}`", tag));
    auto variant = read_tag(elements.front(), variants, form);
    if (!variant) return failure(std::move(variant.error()));
    body.variant = *variant;
    body.positional = true;
    body.elements = elements.subspan(1);
    return body;
  }
  if (!value.is_object()) return failure(invalid_type(value, record_text));
  bool tagged = false;
  for (const auto& [name, member] : value.items()) {
    if (name != tag) {
      body.members.emplace_back(name, &member);
      continue;
    }
    if (tagged) return failure(fmt::format("duplicate field `{}`", tag));
    auto variant = read_tag(member, variants, form);
    if (!variant) return failure(std::move(variant.error()));
    body.variant = *variant;
    tagged = true;
  }
  if (!tagged) return failure(fmt::format("missing field `{}`", tag));
  return body;
}

}  // namespace lt::app::records
