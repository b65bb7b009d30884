// The effect key table: each key's index is its place in kEffectKeyNames; beside it, the kind id of
// the effect model that the key writes to.
#include <array>

#include "lt/units/effect_keys/effect_key_names.hpp"

namespace lt::units {
namespace {

constexpr std::array<std::string_view, kEffectKeyNames.size()> kKindIds{
    "blur",     "shadow",   "glow",      "grain",     "dirblur",  "pixelate", "vignette", "huesat",
    "tint",     "zoomblur", "sharpen",   "levels",    "posterize", "displace", "chromatic", "lens",
    "colour",   "colour",   "colour",    "colour",    "colour",   "colour",   "colour"};

}  // namespace

std::uint8_t effect_key_index(std::string_view name) {
  for (std::size_t i = 0; i < kEffectKeyNames.size(); ++i) {
    if (kEffectKeyNames[i] == name) return static_cast<std::uint8_t>(i);
  }
  return kNoEffectKey;
}

std::string_view effect_key_name(std::uint8_t index) {
  return kEffectKeyNames[std::min<std::size_t>(index, kEffectKeyNames.size() - 1)];
}

std::string_view effect_kind_name(std::string_view name) {
  const std::uint8_t index = effect_key_index(name);
  return index == kNoEffectKey ? std::string_view("colour") : kKindIds[index];
}

std::string_view effect_kind_id(const EffectValue& value) { return kKindIds[value.index()]; }

std::string_view effect_value_key_name(const EffectValue& value) { return kEffectKeyNames[value.index()]; }

}  // namespace lt::units
