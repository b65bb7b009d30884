// Argument descriptors from table rows, and the shared bin and composition-list readers.
#include "lt/app/ui_command/arg_descriptor.hpp"
#include "lt/units/text_helpers.hpp"
#include "ui_command/vocabulary/arg_rows.hpp"

namespace lt::app {

std::string_view arg_type_name(ArgType type) { return kArgTypeNames[static_cast<std::size_t>(type)]; }

ArgDescriptor descriptor_from_row(const ArgRow& row) {
  ArgDescriptor descriptor;
  descriptor.name = row.name;
  descriptor.type = row.type;
  descriptor.required = row.required;
  descriptor.about = row.about;
  descriptor.choices = units::split_white_space(row.choices);
  descriptor.range = row.range;
  descriptor.default_text = row.default_text;
  return descriptor;
}

Result<std::optional<std::string>> read_bin_reference_arg(const Json* value) {
  if (value == nullptr || value->is_null()) return std::optional<std::string>{};
  if (value->is_string()) {
    const auto& text = value->get_ref<const std::string&>();
    if (!units::trim_white_space(text).empty()) return std::optional<std::string>{text};
  }
  return tl::make_unexpected(std::string("bin/parent must be a stable bin ID or null/root (omitted)"));
}

Result<std::vector<Json>> read_comp_ids_arg(const Json* value) {
  if (value == nullptr || !value->is_array() || value->empty()) {
    return tl::make_unexpected(std::string("comps must be a nonempty array of composition IDs"));
  }
  return std::vector<Json>(value->begin(), value->end());
}

}  // namespace lt::app
