#pragma once
// Small rules by which editor operations reduce a list to what they show or keep: the shipped design
// parameters of a containers view, properties pruned from new paths and outlined texts, the easing the
// selected keys share, and the order of a font family's styles.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/params/param_catalogue.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

// {cap, param, label, section, type, default, options, keyframeable, keywords} of each definition whose
// status is exactly "shipped", in list order.
[[nodiscard]] Json shipped_parameter_rows(std::span<const engine::ParamSpec> definitions);
[[nodiscard]] Json shipped_parameter_rows(std::span<const engine::ParamSpec* const> definitions);

// Removes every member whose name contains "~geometry~".
void prune_geometry_properties(Json& properties);
// Removes the members "src.<id>." of each removed source entry id.
void prune_source_properties(Json& properties, std::span<const std::string> removed_entry_ids);

// The easing a set of keys shares: none (no key), hold, one curve, or mixed.
struct SharedEasing {
  enum class Kind { none, hold, curve, mixed };
  Kind kind = Kind::none;
  std::array<double, 4> handles{};
};
// One selected key: its easing name (none when it has none) and its four handles.
struct KeyEasing {
  std::optional<std::string> name;
  std::array<Json, 4> handles;
};
[[nodiscard]] SharedEasing shared_key_easing(std::span<const KeyEasing> keys);

// The sort key of a font style: upright before italic, then the weight class, then the lower-cased name.
struct FontFaceKey {
  bool italic = false;
  int weight_class = 6;
  std::string name;
  friend auto operator<=>(const FontFaceKey&, const FontFaceKey&) = default;
};
[[nodiscard]] FontFaceKey font_face_key(std::string_view style_name);

}  // namespace lt::app
