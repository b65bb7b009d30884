// An object's effects written back as effect design keys.
#include "lt/units/effect_keys/effect_listing.hpp"

#include <fmt/format.h>

#include <cmath>

#include "lt/units/design/number_values.hpp"
#include "lt/units/effect_keys/effect_fidelity.hpp"
#include "lt/units/effect_keys/effect_key_names.hpp"
#include "lt/units/effect_keys/mask_blend_values.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::units {
namespace {

// Numbers in effect texts: rounded to 4 decimals, plain decimal form.
std::string num(double value) { return plain_decimal_text(round_to_decimals(value, 4)); }
std::string pct(double fraction) { return num(fraction * 100); }
// Levels points on the 0-255 scale, rounded to 6 decimals before the 4 so 235/255 x 255 is 235.
std::string level(double fraction) { return num(round_to_decimals(fraction * 255, 6)); }

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

std::string chromatic_text(const effects::Chromatic& v) {
  std::string text = fmt::format("chromatic({}px {} {}", num(v.amount), num(v.x), num(v.y));
  const std::array<std::tuple<const char*, double, double>, 4> shares{
      {{"red", v.red, 1}, {"green", v.green, 0}, {"blue", v.blue, -1}, {"falloff", v.falloff, 0}}};
  for (const auto& [name, field, fallback] : shares) {
    if (std::fabs(field - fallback) > 1e-9) text += fmt::format(" {}={}%", name, pct(field));
  }
  if (v.invert) text += " invert";
  if (v.linear) text += " linear";
  if (std::fabs(v.angle) > 1e-9) text += fmt::format(" angle={}deg", num(v.angle));
  return text + ")";
}

Json mask_record(const ObjectEffectState& state) {
  Json mask = Json::object();
  mask["isMask"] = state.is_mask;
  if (state.is_mask) {
    mask["invert"] = state.mask_invert;
    mask["feather"] = state.feather ? six_decimal(round_to_decimals(*state.feather, 4)) : Json();
    mask["kelve"] = effect_fidelity("feather");
  }
  Json masked_by = Json::array();
  for (const std::string& id : state.masked_by) masked_by.push_back(id);
  mask["maskedBy"] = std::move(masked_by);
  return mask;
}

Json effect_record(std::string_view type, const std::string& entry, bool enabled, Json value,
                   std::string_view fidelity_key) {
  Json record = Json::object();
  record["type"] = std::string{type};
  record["entry"] = entry;
  record["enabled"] = enabled;
  record["value"] = std::move(value);
  record["kelve"] = effect_fidelity(fidelity_key);
  return record;
}

}  // namespace

std::string effect_filter_text(const EffectValue& value) {
  using namespace effects;
  return std::visit(
      Overloaded{
          [](const Blur& v) { return fmt::format("blur({}px)", num(v.radius)); },
          [](const DropShadow& v) {
            return fmt::format("drop-shadow({}px {}px {}px {})", num(v.x), num(v.y), num(v.blur),
                               colour_to_css(v.color));
          },
          [](const Glow& v) {
            if (v.color) {
              return fmt::format("glow({}px {} {} {})", num(v.radius), colour_to_css(*v.color), num(v.strength),
                                 num(v.mix));
            }
            return fmt::format("glow({}px {} {})", num(v.radius), num(v.strength), num(v.mix));
          },
          [](const Grain& v) {
            return fmt::format("grain({} {}px softness={} colour={}{} seed={})", num(v.amount), num(v.size),
                               num(v.softness), num(v.colour), v.animated ? "" : " held", num(v.seed));
          },
          [](const DirectionalBlur& v) {
            return fmt::format("directional-blur({}px {}deg)", num(v.length), num(v.angle));
          },
          [](const Pixelate& v) { return fmt::format("pixelate({}px)", num(v.size)); },
          [](const Vignette& v) {
            return fmt::format("vignette({}% {}% {}% {}%)", pct(v.amount), pct(v.size), pct(v.softness),
                               pct(v.roundness));
          },
          [](const HueSaturation& v) {
            return fmt::format("hue-saturation({}deg {}% {}%)", num(v.hue), pct(v.saturation), pct(v.lightness));
          },
          [](const Tint& v) {
            return fmt::format("tint({} {} {})", colour_to_css(v.dark), colour_to_css(v.light), num(v.amount));
          },
          [](const ZoomBlur& v) { return fmt::format("zoom-blur({} {} {})", num(v.amount), num(v.x), num(v.y)); },
          [](const Sharpen& v) { return fmt::format("sharpen({} {}px)", num(v.amount), num(v.radius)); },
          [](const Levels& v) {
            return fmt::format("levels({}-{} {} {}-{})", level(v.in_black), level(v.in_white), num(v.gamma),
                               level(v.out_black), level(v.out_white));
          },
          [](const Posterize& v) { return fmt::format("posterize({})", num(v.levels)); },
          [](const Displace& v) {
            return fmt::format("displace({}px {}px {} {})", num(v.amount), num(v.size), num(v.evolution), num(v.seed));
          },
          [](const Chromatic& v) { return chromatic_text(v); },
          [](const Lens& v) {
            return fmt::format("lens({} {}px {} {})", num(v.strength), num(v.radius), num(v.x), num(v.y));
          },
          [](const Brightness& v) { return fmt::format("brightness({})", num(v.factor)); },
          [](const Contrast& v) { return fmt::format("contrast({})", num(v.factor)); },
      },
      value);
}

Json effect_key_value(const EffectValue& value) {
  if (const auto* brightness = std::get_if<effects::Brightness>(&value)) return six_decimal(brightness->factor);
  if (const auto* contrast = std::get_if<effects::Contrast>(&value)) return six_decimal(contrast->factor);
  const std::string text = effect_filter_text(value);
  const std::size_t open = text.find('(');
  return text.substr(open + 1, text.size() - open - 2);
}

Json list_object_effects(const ObjectEffectState& state) {
  Json listing = Json::object();
  if (!state.frame_size) return listing;
  const auto [width, height] = *state.frame_size;
  std::vector<std::string> filter_texts;
  Json records = Json::array();
  for (const EffectEntryState& entry : state.entries) {
    const auto values = read_entry_effect_values(entry.kind, entry.params, width, height);
    if (!values) continue;
    for (const EffectValue& value : *values) {
      const std::string_view key = effect_value_key_name(value);
      const Json key_value = effect_key_value(value);
      // A disabled entry stays out of the filter text, so echoing it back cannot switch it on.
      if (entry.enabled) filter_texts.push_back(effect_filter_text(value));
      records.push_back(effect_record(key, entry.id, entry.enabled, key_value, key));
      if (entry.enabled && !listing.contains(key)) listing[std::string{key}] = key_value;
    }
    if (entry.kind == "colour" && values->empty()) {
      records.push_back(effect_record("colour", entry.id, entry.enabled, "brightness(1) contrast(1)", "brightness"));
    }
  }
  listing["filter"] = filter_texts.empty() ? std::string("none") : fmt::format("{}", fmt::join(filter_texts, " "));
  listing["effects"] = std::move(records);
  listing["mixBlendMode"] = std::string{blend_css_name(state.blend_mode.value_or("Normal"))};
  listing["mask"] = mask_record(state);
  return listing;
}

}  // namespace lt::units
