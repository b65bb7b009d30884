#pragma once
// Small icon outlines on a 24 x 24 grid (y downwards), as flat lists of 32-bit floats: 0 move x y,
// 1 line x y, 2 cubic x1 y1 x2 y2 x y, 3 quadratic x1 y1 x y, 4 close. The painter fills them in one
// colour. The outlines are constant data handed out without copying.
#include <optional>
#include <span>
#include <string_view>

namespace lt::app {

// The icon of an item kind (bin, comp, text, media with its sub-kind "video"/"audio", shape with its
// sub-kind ...); a rounded diamond for anything else. Kinds match exactly, with case.
[[nodiscard]] std::span<const float> kind_icon_points(std::string_view kind, std::optional<std::string_view> sub_kind);

// True when any word occurs in the text as a run of bytes; words are tried in order. An empty word always
// occurs; an empty list never does.
[[nodiscard]] bool contains_any_word(std::string_view text, std::span<const std::string_view> words);

// The icon hinting at what a parameter row does, chosen by keywords in the last part of its property key
// and its label (ASCII letters lowered, joined by one space); an information icon when nothing matches.
[[nodiscard]] std::span<const float> param_icon_points(std::optional<std::string_view> property_key,
                                                       std::string_view label);

}  // namespace lt::app
