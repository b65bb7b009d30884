#include "document_edits/list_helpers/rule_lists.hpp"

#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/params/editor_rules.hpp"

namespace lt::engine {

std::vector<std::string> chain_start_nodes(const Json& nodes, const Json& node_types, std::string_view output_kind,
                                           const std::map<std::string, std::string>& feeds, const Json& graph) {
  std::vector<std::string> starts;
  if (!nodes.is_array()) return starts;
  for (const Json& node : nodes) {
    const std::string* id = fields::text_member(node, "id");
    const std::string* type = fields::text_member(node, "type");
    const Json* row = type != nullptr ? find_member(node_types, *type) : nullptr;
    const std::string* out = row != nullptr ? fields::text_member(*row, "out") : nullptr;
    if (id == nullptr || out == nullptr || *out != output_kind) continue;
    if (auto feeder = feeds.find(*id); feeder != feeds.end()) {
      const auto fed_kind = node_output_type(graph, node_types, feeder->second);
      if (fed_kind && *fed_kind == output_kind) continue;
    }
    starts.push_back(*id);
  }
  return starts;
}

std::vector<std::tuple<std::string, double, double>> preset_row_spans(std::span<const PresetTrack> rows, double start,
                                                                      double end) {
  std::vector<std::tuple<std::string, double, double>> spans;
  for (const PresetTrack& row : rows) spans.emplace_back(row.property, start, end);
  return spans;
}

}  // namespace lt::engine
