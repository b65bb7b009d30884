#pragma once
// An ordered list of tool inputs being built: setting a name that exists replaces its binding in
// place; a placeholder holds a name's position while a point input gathers its components, and
// placeholders still unbound at the end are dropped.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lt/fusion/tool_text.hpp"

namespace lt::fusion {

// Input name -> component index -> number; names iterate in byte order.
using PointAccumulator = std::map<std::string, std::map<int64_t, double>>;

class InputEntries {
 public:
  void set(const std::string& name, InputBinding binding);
  void append(const std::string& name, InputBinding binding);
  void placeholder(const std::string& name);
  [[nodiscard]] bool contains(const std::string& name) const;
  // The entries with a binding, in their order.
  [[nodiscard]] std::vector<FusionInput> finish() const;

 private:
  std::vector<std::pair<std::string, std::optional<InputBinding>>> entries_;
};

// The numbers of components 0..highest written, 0 where none was written.
[[nodiscard]] std::vector<double> component_list(const std::map<int64_t, double>& components);
// Every accumulated name gets its list of components as a value.
void resolve_point_inputs(InputEntries& entries, const PointAccumulator& points);

}  // namespace lt::fusion
