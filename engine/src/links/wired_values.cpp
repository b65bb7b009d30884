#include "lt/engine/links/wired_values.hpp"

#include <algorithm>

#include "lt/engine/animation/document_readers.hpp"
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
  WireGraph accepted;
  for (std::size_t i = 0; i < links.size(); ++i) {
    const auto pairs = pair_link_axes(links[i].from, links[i].to);
    if (!pairs) continue;
    const bool closes = std::any_of(pairs->begin(), pairs->end(),
                                    [&](const AxisPair& pair) { return accepted.reaches(pair.second, pair.first); });
    if (closes) {
      flags[i] = true;
      continue;
    }
    for (const auto& [a, b] : *pairs) accepted.add({a, b});
  }
  return flags;
}

std::vector<bool> overridden_link_flags(const std::vector<ParamLinkRecord>& links) {
  std::vector<std::string> targets;
  for (const ParamLinkRecord& link : links) targets.push_back(link.to);
  const LinkTargetKeys axes_of = [](std::string_view path) { return parse_link_target(path); };
  return link_override_flags(targets, last_link_drivers(targets, axes_of, 0), 0, axes_of);
}

// Walks the chain of drivers iteratively (a long chain must not exhaust the stack), then applies
// each link's factor and offset from the far end back.
std::optional<double> eval_wired_axis(const std::vector<WiredAxisRecord>& records, std::string_view axis,
                                      const WireBase& base, std::size_t depth) {
  std::vector<const WiredAxisRecord*> chain;
  std::string current(axis);
  std::optional<double> value;
  for (;; ++depth) {
    if (depth > records.size()) return std::nullopt;
    const auto driver =
        std::find_if(records.rbegin(), records.rend(), [&](const WiredAxisRecord& r) { return r.to_axis == current; });
    if (driver == records.rend()) {
      value = base ? base(current) : std::nullopt;
      break;
    }
    chain.push_back(&*driver);
    current = driver->from_axis;
  }
  if (!value) return std::nullopt;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const double product = *value * (*it)->mul;
    value = product + (*it)->add;
  }
  return value;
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
