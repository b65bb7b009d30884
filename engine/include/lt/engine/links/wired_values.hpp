#pragma once
// Values of parameters that links drive: driven = driver * mul + add on every axis, following
// chains of links. Base values of undriven axes come from the caller, so one evaluation serves
// any frame. Pure; flags are recomputed on every call.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/links/wire_paths.hpp"

namespace lt::engine {

struct WiredAxisRecord {
  std::string from_axis;
  std::string to_axis;
  double mul = 1.0;
  double add = 0.0;
};

using WireBase = std::function<std::optional<double>(std::string_view axis)>;
using WireSkip = std::function<bool(std::string_view to_path)>;

// True for a link that closes a loop with the links before it.
[[nodiscard]] std::vector<bool> cyclic_link_flags(const std::vector<ParamLinkRecord>& links);
// True for a link every axis of which a later link drives as well.
[[nodiscard]] std::vector<bool> overridden_link_flags(const std::vector<ParamLinkRecord>& links);

[[nodiscard]] std::optional<double> eval_wired_axis(const std::vector<WiredAxisRecord>& records, std::string_view axis,
                                                    const WireBase& base, std::size_t depth);
[[nodiscard]] std::optional<double> wired_axis_value(const std::vector<ParamLinkRecord>& links, std::string_view axis,
                                                     const WireBase& base, const WireSkip& skip);
// All axes of the path when a live link drives any of them; none otherwise or when an axis has no value.
[[nodiscard]] std::optional<std::vector<double>> wired_value(const std::vector<ParamLinkRecord>& links,
                                                             std::string_view path, const WireBase& base,
                                                             const WireSkip& skip);

}  // namespace lt::engine
