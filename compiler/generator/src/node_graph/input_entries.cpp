#include "lt/fusion/input_entries.hpp"

#include <algorithm>

namespace lt::fusion {

void InputEntries::set(const std::string& name, InputBinding binding) {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; });
  if (it != entries_.end()) {
    it->second = std::move(binding);
  } else {
    entries_.emplace_back(name, std::move(binding));
  }
}

void InputEntries::append(const std::string& name, InputBinding binding) {
  entries_.emplace_back(name, std::move(binding));
}

void InputEntries::placeholder(const std::string& name) {
  if (!contains(name)) entries_.emplace_back(name, std::nullopt);
}

bool InputEntries::contains(const std::string& name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; });
}

std::vector<FusionInput> InputEntries::finish() const {
  std::vector<FusionInput> out;
  for (const auto& [name, binding] : entries_) {
    if (binding) out.push_back({name, *binding});
  }
  return out;
}

std::vector<double> component_list(const std::map<int64_t, double>& components) {
  std::vector<double> out;
  if (components.empty()) return out;
  out.assign(static_cast<size_t>(components.rbegin()->first) + 1, 0.0);
  for (const auto& [index, value] : components) out[static_cast<size_t>(index)] = value;
  return out;
}

void resolve_point_inputs(InputEntries& entries, const PointAccumulator& points) {
  for (const auto& [name, components] : points) entries.set(name, InputValue(component_list(components)));
}

}  // namespace lt::fusion
