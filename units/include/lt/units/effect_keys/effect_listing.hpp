#pragma once
// Stored effect entries read back as effect values, and an object's effects written back in the
// vocabulary of the effect design keys (the effect listing).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/units/design/colour_values.hpp"
#include "lt/units/effect_keys/effect_value.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

// [lin(r), lin(g), lin(b), 1]: a display colour as a stored effect colour in linear light (each
// channel clamped to 0..1 first); the colour's alpha is not stored.
[[nodiscard]] Json linear_colour_json(const DisplayColour& colour);
// A stored colour param back in display values, alpha 1; a missing channel, or one that is no
// number, takes `default_level` (0 or 1 at every call).
[[nodiscard]] DisplayColour read_linear_colour(const Json& params, std::string_view name, double default_level);
// A stored number param: a JSON number, true as 1, false as 0; anything else or missing gives `fallback`.
[[nodiscard]] double number_param_or(const Json& params, std::string_view name, double fallback);

// One effect entry of kind `kind` ("blur", "shadow", ... "colour") with its params at a frame, back
// as the effect values the design keys would hold, for a frame of W by H px. None for a kind that
// is not an effect kind. "colour" gives brightness and contrast values, each only when not neutral.
[[nodiscard]] std::optional<std::vector<EffectValue>> read_entry_effect_values(std::string_view kind,
                                                                               const Json& params, double frame_width,
                                                                               double frame_height);

struct EffectEntryState {
  std::string id;
  std::string kind;  // the model's kind id
  Json params = Json::object();
  bool enabled = true;
};

// What the caller gathers of one object at one frame.
struct ObjectEffectState {
  std::optional<std::pair<double, double>> frame_size;  // W, H; without it the listing is empty
  std::vector<EffectEntryState> entries;                // in stack order
  std::vector<std::string> masked_by;                   // ids of the objects that mask this one
  std::optional<std::string> blend_mode;                // the stored (Fusion) blend name
  bool is_mask = false;
  bool mask_invert = false;
  std::optional<double> feather;  // px
};

// "blur(11.5px)", "drop-shadow(23.04px 12.96px 8.3136px #00000080)": numbers rounded to 4 decimals.
[[nodiscard]] std::string effect_filter_text(const EffectValue& value);
// The value as a user writes it for the key: the filter text's argument ("11.5px"), or for
// brightness and contrast the factor as a number rounded to 6 decimals.
[[nodiscard]] Json effect_key_value(const EffectValue& value);

// {<key>: value for the first enabled entry of each key, ..., filter, effects, mixBlendMode, mask}.
// Disabled entries are listed under "effects" but left out of "filter" and of the key members.
[[nodiscard]] Json list_object_effects(const ObjectEffectState& state);

}  // namespace lt::units
