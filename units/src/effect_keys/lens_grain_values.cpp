// lens and grain values.
#include <fmt/format.h>

#include "effect_keys/effect_parse_helpers.hpp"
#include "lt/units/design/number_values.hpp"
#include "lt/units/effect_keys/effect_value_parsers.hpp"

namespace lt::units {
namespace {

constexpr std::string_view kLensForm = "[strength] [radius] [x y]";
constexpr std::string_view kLensExample = "50% 300px 50% 50%";
constexpr std::string_view kGrainForm = "amount [size] [softness=0.3] [colour=0.25] [held] [seed=1]";
constexpr std::string_view kGrainExample = "0.25 1.5px";

DesignRefusal lens_refusal(std::string why) { return effect_form_refusal(std::move(why), kLensForm, kLensExample); }
DesignRefusal grain_refusal(std::string why) { return effect_form_refusal(std::move(why), kGrainForm, kGrainExample); }

DesignResult<double> lens_radius_token(std::string_view token) {
  return read_px_length(Json(std::string{token}), "lens radius");
}

DesignResult<double> lens_fraction_token(std::string_view token, std::string_view name) {
  if (!ends_in_length_unit(token)) {
    if (const auto number = read_decimal_text(token)) return *number;
    if (number_with_unit(token, {"%"})) return parse_percent(Json(std::string{token}), name);
  }
  return refused(lens_refusal(fmt::format("lens: {} is not a number or a percentage", quoted_text(token))));
}

EffectParse lens_from_object(const Json& object) {
  effects::Lens lens;
  for (const auto& [name, member] : object.items()) {
    std::optional<DesignRefusal> refusal;
    if (name == "strength") {
      refusal = take(read_effect_factor(member, "lens strength"), lens.strength);
    } else if (name == "radius") {
      refusal = take(read_px_length(member, "lens radius"), lens.radius);
    } else if (name == "x") {
      refusal = take(read_effect_factor(member, "lens centre x"), lens.x);
    } else if (name == "y") {
      refusal = take(read_effect_factor(member, "lens centre y"), lens.y);
    } else {
      return effect_refused(effect_member_refusal(fmt::format("lens: {} is not a lens setting", name),
                                                  {"strength", "radius", "x", "y"}, kLensExample));
    }
    if (refusal) return effect_refused(std::move(*refusal));
  }
  return effect_of(lens);
}

EffectParse lens_from_text(const std::string& text) {
  effects::Lens lens;
  const auto tokens = split_value_parts(text);
  std::optional<DesignRefusal> refusal;
  if (tokens.size() == 1) {
    refusal = ends_in_length_unit(tokens[0]) ? take(lens_radius_token(tokens[0]), lens.radius)
                                             : take(lens_fraction_token(tokens[0], "lens strength"), lens.strength);
  } else if (tokens.size() == 2 || tokens.size() == 4) {
    refusal = take(lens_fraction_token(tokens[0], "lens strength"), lens.strength);
    if (!refusal) refusal = take(lens_radius_token(tokens[1]), lens.radius);
    if (!refusal && tokens.size() == 4) refusal = take(lens_fraction_token(tokens[2], "lens centre x"), lens.x);
    if (!refusal && tokens.size() == 4) refusal = take(lens_fraction_token(tokens[3], "lens centre y"), lens.y);
  } else {
    refusal = lens_refusal(
        fmt::format("lens: {} is not a strength, a radius, or both with a centre (x y)", quoted_text(text)));
  }
  if (refusal) return effect_refused(std::move(*refusal));
  return effect_of(lens);
}

EffectParse grain_from_object(const Json& object) {
  effects::Grain grain;
  for (const auto& [name, member] : object.items()) {
    std::optional<DesignRefusal> refusal;
    if (name == "amount" || name == "strength") {
      refusal = take(read_effect_factor(member, "grain amount"), grain.amount);
    } else if (name == "size") {
      refusal = take(read_px_length(member, "grain size"), grain.size);
    } else if (name == "softness") {
      refusal = take(read_effect_factor(member, "grain softness"), grain.softness);
    } else if (name == "colour" || name == "color") {
      refusal = take(read_effect_factor(member, "grain colour"), grain.colour);
    } else if (name == "animated") {
      if (!member.is_boolean()) return effect_refused(grain_refusal("grain: animated is true or false"));
      grain.animated = member.get<bool>();
    } else if (name == "seed") {
      if (!member.is_number() || !std::isfinite(member.get<double>())) {
        return effect_refused(grain_refusal("grain: seed is a whole number"));
      }
      grain.seed = member.get<double>();
    } else {
      return effect_refused(effect_member_refusal(fmt::format("grain: {} is not a grain setting", name),
                                                  {"amount", "size", "softness", "colour", "animated", "seed"},
                                                  kGrainExample));
    }
    if (refusal) return effect_refused(std::move(*refusal));
  }
  return effect_of(grain);
}

// One key=value token of the grain text; the key and the setting come from the lowered token.
std::optional<DesignRefusal> grain_setting(std::string_view key, std::string_view setting, effects::Grain& grain) {
  const Json setting_json(std::string{setting});
  if (key == "seed") {
    const auto seed = read_decimal_text(setting);
    if (!seed) return grain_refusal(fmt::format("grain: seed {} is not a number", quoted_text(setting)));
    grain.seed = *seed;
    return std::nullopt;
  }
  if (key == "size") return take(read_px_length(setting_json, "grain size"), grain.size);
  if (key == "amount") return take(read_effect_factor(setting_json, "grain amount"), grain.amount);
  if (key == "softness") return take(read_effect_factor(setting_json, "grain softness"), grain.softness);
  if (key == "colour" || key == "color") return take(read_effect_factor(setting_json, "grain colour"), grain.colour);
  return grain_refusal(fmt::format("grain: {}= is not a grain setting", key));
}

EffectParse grain_from_text(const std::string& text) {
  effects::Grain grain;
  bool bare_amount = false;
  for (const std::string_view token : split_value_parts(text)) {
    const std::string lower = ascii_lower(token);
    std::optional<DesignRefusal> refusal;
    if (lower == "held" || lower == "still") {
      grain.animated = false;
    } else if (lower == "animated") {
      grain.animated = true;
    } else if (const std::size_t equals = lower.find('='); equals != std::string::npos) {
      refusal = grain_setting(std::string_view(lower).substr(0, equals), std::string_view(lower).substr(equals + 1),
                              grain);
    } else if (ends_in_length_unit(token)) {
      refusal = take(read_px_length(Json(std::string{token}), "grain size"), grain.size);
    } else if (!bare_amount) {
      refusal = take(read_effect_factor(Json(std::string{token}), "grain amount"), grain.amount);
      bare_amount = true;
    } else {
      refusal = grain_refusal(fmt::format("grain: {} is not understood", quoted_text(token)));
    }
    if (refusal) return effect_refused(std::move(*refusal));
  }
  return effect_of(grain);
}

}  // namespace

EffectParse parse_lens(const Json& value) {
  if (is_none_word(value)) return no_effect();
  if (value.is_number()) {
    effects::Lens lens;
    if (auto refusal = take(read_effect_factor(value, "lens strength"), lens.strength)) {
      return effect_refused(std::move(*refusal));
    }
    return effect_of(lens);
  }
  if (value.is_object()) return lens_from_object(value);
  if (value.is_string()) return lens_from_text(value.get_ref<const std::string&>());
  return effect_refused(effect_expected_refusal("lens", "\"50% 300px 50% 50%\"", value, kLensForm, kLensExample));
}

EffectParse parse_grain(const Json& value) {
  if (is_none_word(value)) return no_effect();
  if (value.is_number()) {
    effects::Grain grain;
    if (auto refusal = take(read_effect_factor(value, "grain amount"), grain.amount)) {
      return effect_refused(std::move(*refusal));
    }
    return effect_of(grain);
  }
  if (value.is_object()) return grain_from_object(value);
  if (value.is_string()) return grain_from_text(value.get_ref<const std::string&>());
  return effect_refused(effect_expected_refusal("grain", "\"0.25 1.5px\"", value, kGrainForm, kGrainExample));
}

}  // namespace lt::units
