#pragma once
// Conversions of the parameter kinds 5 to 16 between the editing document's engine units
// (fractions of the frame, multipliers, linear-light colour) and the stored form's design units
// (pixels, percentages, CSS-like colour text). Writing honours `exact`; reading never does.
#include <optional>

#include "lt/units/json.hpp"
#include "lt/units/stored/stored_context.hpp"

namespace lt::units {

// None for a value of the wrong shape, a result that is not finite, a kind outside 5..16, and,
// with `exact` set, a number that no nearby double gives back bit for bit.
[[nodiscard]] std::optional<Json> value_to_stored(ConversionKind kind, const Json& value, const StoredValueContext& context);
// None only for a value of the wrong shape (or a kind outside 5..16); a quotient that is not
// finite becomes null.
[[nodiscard]] std::optional<Json> value_from_stored(ConversionKind kind, const Json& value, const StoredValueContext& context);

// Gradients (kind 16): the editing {"mode", "start", "end", "stops"} and the stored
// {"type", "from", "to", "stops"} with colour texts "color(srgb R G B / A)".
[[nodiscard]] std::optional<Json> gradient_to_stored(const Json& gradient, bool exact);
[[nodiscard]] std::optional<Json> gradient_from_stored(const Json& stored);

// The colour text of three encoded components and an optional alpha: "color(srgb R G B[ / A])".
[[nodiscard]] std::optional<std::string> colour_text(double r, double g, double b, const double* alpha);
struct ColourText {
  double r, g, b;
  std::optional<double> alpha;
};
// Reads "color(srgb R G B)" or "color(srgb R G B / A)" exactly (single spaces, lower case, finite
// numbers); the components come back as written, not decoded.
[[nodiscard]] std::optional<ColourText> read_colour_text(std::string_view text);

}  // namespace lt::units
