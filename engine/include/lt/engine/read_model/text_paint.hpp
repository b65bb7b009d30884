#pragma once
// A text object's outline, decorations and paint shading at a frame, as drawing, text to outlines and
// the kelve compile read them. Pure; every missing value takes its default.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "lt/engine/read_model/clip_model.hpp"

namespace lt::engine {

struct TextOutlinePaint {
  std::array<float, 4> colour{1, 1, 1, 1};
  float strength = 0;
};
struct TextOutlineStyle {
  float width = 0;         // pixels
  std::uint32_t join = 1;  // 0 sharp, 1 round, 2 bevel
  std::uint32_t dash = 0;  // 0 solid, 1 dashed, 2 dotted
};
struct TextDecorations {
  bool underline = false;
  bool strikeout = false;
};
// (x, y) maps to (a x + c y + tx, b x + d y + ty).
struct ShadingTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

// Strength is factor x the colour's own alpha when below 1, else factor x the opacity param.
[[nodiscard]] TextOutlinePaint text_outline_at(const ClipModel& clip, double frame, float factor);
// "thickness", else "width", when above 0; 0 for no outline or the paint "none".
[[nodiscard]] double text_outline_width_at(const ClipModel& clip, double frame);
[[nodiscard]] bool text_outline_is_outside(const ClipModel& clip, double frame);
// Width = unit x thickness (twice that outside the glyphs).
[[nodiscard]] TextOutlineStyle text_outline_style_at(const ClipModel& clip, double frame, float unit);
[[nodiscard]] std::optional<std::string> text_outline_string_at(const ClipModel& clip, double frame,
                                                                std::string_view suffix);
[[nodiscard]] TextDecorations text_decorations(const ClipModel& clip);
// The paint scaled and turned about its anchor, then moved by its offset; unit turns design lengths into px.
[[nodiscard]] ShadingTransform paint_shading_transform_at(const ClipModel& clip, std::string_view cap, double frame,
                                                          float unit);
[[nodiscard]] std::pair<double, double> entry_pair_param_at(const ClipModel& clip, std::string_view cap,
                                                            std::string_view suffix, double frame,
                                                            std::pair<double, double> fallback);

}  // namespace lt::engine
