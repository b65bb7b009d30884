#include "stored_depth.hpp"

#include <utility>
#include <vector>

namespace lt::units {

bool json_nests_deeper_than(const Json& value, int limit) {
  std::vector<std::pair<const Json*, int>> pending{{&value, 0}};
  while (!pending.empty()) {
    const auto [at, depth] = pending.back();
    pending.pop_back();
    if (!at->is_structured()) continue;
    if (depth + 1 > limit) return true;
    for (const auto& element : *at) pending.emplace_back(&element, depth + 1);
  }
  return false;
}

}  // namespace lt::units
