#pragma once
// The paint of a read clip at a frame: the solid colour with its opacity, the gradient and the blend
// mode of a paint entry ("shape.fill", "shape.stroke", "text.fill", "text.outline"). Colours are
// linear light, straight alpha, passed on unclamped. Pure.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/read_model/clip_model.hpp"

namespace lt::engine {

// Red, green, blue, alpha.
using PaintColour = std::array<float, 4>;

struct ColourStop {
  double r = 0, g = 0, b = 0, a = 1, position = 0;
};

// Points are fractions of the object's box, (0, 0) its minimum corner; a radial gradient is centred
// on start with the start-to-end distance as radius.
struct GradientPaint {
  std::vector<ColourStop> stops;  // at least two, in stored order
  std::array<float, 2> start{0.15f, 0.5f};
  std::array<float, 2> end{0.85f, 0.5f};
  bool radial = false;
};

// The colour param at the frame; its own alpha below 1 wins over the entry's opacity. A clip whose
// shape stores a fill colour uses it when the entry has no colour param.
[[nodiscard]] PaintColour paint_colour_at(const ClipModel& clip, std::string_view cap, double frame);
[[nodiscard]] PaintColour static_paint_colour(const ClipModel& clip, std::string_view cap, PaintColour fallback);
// None without a static gradient object of at least two stops; keyed stops and points replace the
// stored ones at the frame.
[[nodiscard]] std::optional<GradientPaint> gradient_at(const ClipModel& clip, std::string_view cap, double frame);
// {mode, start, end, stops: [{p, color, a}]} of the key's gradient at the frame; none without one.
[[nodiscard]] std::optional<Json> gradient_value_json(const ClipModel& clip, std::string_view cap, double frame);
// A paint param's text at the frame (".paint", ".line", ".cap", ...); none for any other value.
[[nodiscard]] std::optional<std::string> paint_param_text_at(const ClipModel& clip, std::string_view cap,
                                                             std::string_view suffix, double frame);
// None for "", "Normal" or no blend at all.
[[nodiscard]] std::optional<std::string> blend_mode_name(const ClipModel& clip);

}  // namespace lt::engine
