#include "lt/units/motion_keys/motion_presets.hpp"

namespace lt::units {
namespace {

constexpr PresetParam kAt{"at", "time", "0",
                          "where it starts, from the start of the object: frames, \"1.5s\" or \"500ms\""};
constexpr PresetParam kDelay{"delay", "time", "0", "wait before it starts"};
constexpr PresetParam kDuration{"duration", "time", "0.5s", "how long it takes"};
constexpr PresetParam kEase{"ease", "css easing", "ease-out", "a CSS easing name or cubic-bezier()"};

constexpr PresetParam kFadeIn[] = {kAt, kDelay, kDuration, kEase};
constexpr PresetParam kFadeUp[] = {{"distance", "px", "24px", "how far below its place it starts"}, kAt, kDelay,
                                   kDuration, kEase};
constexpr PresetParam kSlideIn[] = {{"direction", "keyword", "left", "where it comes from: left, right, up or down"},
                                    {"distance", "px", "80px", "how far away it starts"},
                                    kAt,
                                    kDelay,
                                    kDuration,
                                    kEase};
constexpr PresetParam kPop[] = {{"from", "factor", "0.6", "the scale it starts at (0 to 1)"},
                                kAt,
                                kDelay,
                                {"duration", "time", "0.4s", "how long it takes"},
                                {"ease", "css easing", "cubic-bezier(0.34, 1.56, 0.64, 1)", "the overshoot curve"}};
constexpr PresetParam kWipe[] = {kAt,
                                 kDelay,
                                 {"duration", "time", "0.6s", "how long it takes"},
                                 {"ease", "css easing", "ease-in-out", "a CSS easing name or cubic-bezier()"}};
constexpr PresetParam kTypewriter[] = {
    {"target", "keyword", "chars", "what appears one after another: chars, words or lines"},
    {"each", "time", "40ms", "time between parts"},
    kAt,
    {"duration", "time", "1f", "how long each part takes to appear"}};

constexpr MotionPreset kPresets[] = {
    {"fade-in", "opacity from 0 to what it is", "any object", kFadeIn},
    {"fade-up", "opacity from 0 and rise `distance` px into place", "any object", kFadeUp},
    {"slide-in", "move in from `distance` px away, in `direction`", "any object", kSlideIn},
    {"pop", "scale up from `from` with a small overshoot, fading in", "any object", kPop},
    {"wipe", "reveal left to right: width from 0 to what it is", "shapes (text has no width to grow)", kWipe},
    {"typewriter", "reveal a text part by part: opacity 0 to 1 with a stagger", "text", kTypewriter},
};

}  // namespace

std::span<const MotionPreset> motion_presets() { return kPresets; }

}  // namespace lt::units
