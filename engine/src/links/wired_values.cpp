#include "lt/engine/links/wired_values.hpp"

#include <algorithm>
#include <map>

#include "lt/engine/links/wire_graph.hpp"

namespace lt::engine {
namespace {

std::vector<bool> live_link_flags(const std::vector<ParamLinkRecord>& links, const WireSkip& skip) {
  const auto cyclic = cyclic_link_flags(links);
  const auto overridden = overridden_link_flags(links);
  std::vector<bool> live(links.size(), false);
  for (std::size_t i = 0; i < links.size(); ++i) {
    live[i] = !cyclic[i] && !overridden[i] && !(skip && skip(links[i].to)) &&
              pair_link_axes(links[i].from, links[i].to).has_value();
  }
  return live;
}

}  // namespace

std::vector<bool> cyclic_link_flags(const std::vector<ParamLinkRecord>& links) {
  std::vector<bool> flags(links.size(), false);
  std::vector<WireEdge> accepted;
  for (std::size_t i = 0; i < links.size(); ++i) {
    const auto pairs = pair_link_axes(links[i].from, links[i].to);
    if (!pairs) continue;
    const bool closes = std::any_of(pairs->begin(), pairs->end(),
                                    [&](const AxisPair& pair) { return wire_reaches(accepted, pair.second, pair.first); });
    if (closes) {
      flags[i] = true;
      continue;
    }
    for (const auto& [a, b] : *pairs) accepted.push_back({a, b});
  }
  return flags;
}

std::vector<bool> overridden_link_flags(const std::vector<ParamLinkRecord>& links) {
  std::map<std::string, std::size_t> owner;
  for (std::size_t i = 0; i < links.size(); ++i) {
    for (std::string& axis : parse_link_target(links[i].to)) owner[std::move(axis)] = i;
  }
  std::vector<bool> flags(links.size(), false);
  for (std::size_t i = 0; i < links.size(); ++i) {
    const auto axes = parse_link_target(links[i].to);
    flags[i] = std::none_of(axes.begin(), axes.end(), [&](const std::string& axis) { return owner[axis] == i; });
  }
  return flags;
}

std::optional<double> eval_wired_axis(const std::vector<WiredAxisRecord>& records, std::string_view axis,
                                      const WireBase& base, std::size_t depth) {
  if (depth > records.size()) return std::nullopt;
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    if (it->to_axis != axis) continue;
    const auto driver = eval_wired_axis(records, it->from_axis, base, depth + 1);
    if (!driver) return std::nullopt;
    const double product = *driver * it->mul;
    return product + it->add;
  }
  return base ? base(axis) : std::nullopt;
}

std::optional<double> wired_axis_value(const std::vector<ParamLinkRecord>& links, std::string_view axis,
                                       const WireBase& base, const WireSkip& skip) {
  const auto live = live_link_flags(links, skip);
  std::vector<WiredAxisRecord> records;
  for (std::size_t i = 0; i < links.size(); ++i) {
    if (!live[i]) continue;
    const auto pairs = pair_link_axes(links[i].from, links[i].to);
    if (!pairs) continue;
    for (const auto& [a, b] : *pairs) records.push_back({a, b, links[i].mul, links[i].add});
  }
  return eval_wired_axis(records, axis, base, 0);
}

std::optional<std::vector<double>> wired_value(const std::vector<ParamLinkRecord>& links, std::string_view path,
                                               const WireBase& base, const WireSkip& skip) {
  const auto axes = parse_link_target(path);
  const auto live = live_link_flags(links, skip);
  bool wired = false;
  for (std::size_t i = 0; i < links.size() && !wired; ++i) {
    if (!live[i]) continue;
    for (const std::string& axis : parse_link_target(links[i].to)) {
      if (std::find(axes.begin(), axes.end(), axis) != axes.end()) wired = true;
    }
  }
  if (!wired) return std::nullopt;
  std::vector<double> values;
  for (const std::string& axis : axes) {
    const auto value = wired_axis_value(links, axis, base, skip);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

}  // namespace lt::engine
