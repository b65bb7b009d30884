#include "lt/fusion/node_spec_table.hpp"

#include <stdexcept>

namespace lt::fusion {

extern const char kNodeSpecText[];
extern const std::size_t kNodeSpecText_size;

namespace {

Json load_node_spec_table() {
  auto document = parse_json(node_spec_text());
  if (!document) throw std::logic_error("schema/nodes.json is JSON: " + document.error());
  const Json* nodes = find_member(*document, "nodes");
  return nodes != nullptr ? *nodes : Json();
}

}  // namespace

std::string_view node_spec_text() { return {kNodeSpecText, kNodeSpecText_size}; }

const Json& node_spec_table() {
  static const Json table = load_node_spec_table();
  return table;
}

const Json* find_node_spec_by_key(std::string_view key) {
  const Json& table = node_spec_table();
  return table.is_object() ? find_member(table, key) : nullptr;
}

const Json* find_node_spec(const Json& node) {
  const Json* type = node.is_object() ? find_member(node, "type") : nullptr;
  if (type == nullptr || !type->is_string()) return nullptr;
  return find_node_spec_by_key(type->get_ref<const std::string&>());
}

const Json* find_param_spec(const Json& spec, std::string_view key) {
  const Json* params = spec.is_object() ? find_member(spec, "params") : nullptr;
  if (params == nullptr || !params->is_array()) return nullptr;
  for (const Json& param : *params) {
    const Json* name = param.is_object() ? find_member(param, "key") : nullptr;
    if (name != nullptr && name->is_string() && name->get_ref<const std::string&>() == key) return &param;
  }
  return nullptr;
}

bool tier_refuses_node(const Json& spec) {
  const std::string_view tier = string_member(spec, "tier");
  return tier == "composed" || tier == "baked";
}

std::string_view string_member(const Json& object, std::string_view name) {
  const Json* member = object.is_object() ? find_member(object, name) : nullptr;
  return member != nullptr && member->is_string() ? std::string_view(member->get_ref<const std::string&>())
                                                  : std::string_view();
}

}  // namespace lt::fusion
