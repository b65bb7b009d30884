#pragma once
// The parameter catalogue: one row per parameter an object can carry, read from
// schema/registry.json (or the copy built into the program). Rows are read once and then only
// read, so every function here is safe on any thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/links/link_refusal.hpp"
#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::engine {

// Where a row lives. Not the stored-form conversion kind.
enum class ParamKind { Cap, Recipe, Native };
enum class ParamDestination { PanelOrBasement, Effect, Blocked };

struct ParamSpec {
  std::string id;
  std::string param;
  ParamKind kind = ParamKind::Cap;
  ParamDestination destination = ParamDestination::PanelOrBasement;
  std::optional<std::vector<std::string>> options;
  std::string container;
  std::string prefix;
  std::string section;
  std::string label;
  std::string type;
  std::string unit;
  std::optional<double> min;
  std::optional<double> max;
  std::optional<Json> default_value;
  bool keyframeable = true;
  bool rides = false;
  bool always_on = false;
  std::optional<std::string> for_kind;
  std::vector<std::string> applies_to;
  std::string status;
  bool factory_promote = false;
  std::optional<std::string> absorbed_by;
  bool ladder_applicable = true;
  std::optional<std::string> ladder_reason;
  std::vector<std::string> keywords;
};

using ParamCatalogue = std::vector<ParamSpec>;

// The value a link to a parameter carries.
enum class ParamLinkKind { Number, Point, Colour };

// Rows of the resource's "params" list; malformed rows are skipped silently.
[[nodiscard]] ParamCatalogue read_param_catalogue(const Json& resource);
// One row, or none when it lacks id/param or has an unknown kind/destination.
[[nodiscard]] std::optional<ParamSpec> read_param_spec(const Json& row);
[[nodiscard]] const ParamSpec* find_param_spec(const ParamCatalogue& rows, std::string_view id, std::string_view param);
// Rows offered on an object of this kind ("text", "shape", "media" ...), in catalogue order.
[[nodiscard]] std::vector<const ParamSpec*> params_for_object_kind(const ParamCatalogue& rows,
                                                                   std::string_view object_kind);
[[nodiscard]] bool catalogue_is_empty(const ParamCatalogue& rows);
// Warns where a control has no effect; none for most rows.
[[nodiscard]] std::optional<std::string> param_status_note(const ParamSpec& row);
[[nodiscard]] std::optional<std::string> param_card_note(const ParamSpec& row);
[[nodiscard]] tl::expected<ParamLinkKind, LinkRefusal> param_link_kind(const ParamSpec& row);

// The registry document carried inside the program (same text as schema/registry.json).
[[nodiscard]] std::string builtin_param_registry_text();
// Parses registry text into rows; refuses text that is not JSON.
[[nodiscard]] Result<ParamCatalogue> param_catalogue_from_text(std::string_view text);

}  // namespace lt::engine
