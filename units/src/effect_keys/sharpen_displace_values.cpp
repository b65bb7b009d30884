// sharpen and displace values: lengths and plain numbers told apart by the unit at a token's end.
#include <fmt/format.h>

#include "effect_keys/effect_parse_helpers.hpp"
#include "lt/units/design/number_values.hpp"
#include "lt/units/effect_keys/effect_value_parsers.hpp"

namespace lt::units {
namespace {

constexpr std::string_view kSharpenForm = "[amount] [radius]";
constexpr std::string_view kSharpenExample = "100% 1.5px";
constexpr std::string_view kDisplaceForm = "[amount px] [size px] [evolution] [seed]";
constexpr std::string_view kDisplaceExample = "20px 120px 0 1";

DesignRefusal sharpen_refusal(std::string why) {
  return effect_form_refusal(std::move(why), kSharpenForm, kSharpenExample);
}
DesignRefusal displace_refusal(std::string why) {
  return effect_form_refusal(std::move(why), kDisplaceForm, kDisplaceExample);
}

EffectParse sharpen_from_object(const Json& object) {
  effects::Sharpen sharpen;
  for (const auto& [name, member] : object.items()) {
    std::optional<DesignRefusal> refusal;
    if (name == "amount") {
      refusal = take(read_effect_factor(member, "sharpen amount"), sharpen.amount);
    } else if (name == "radius") {
      refusal = take(read_px_length(member, "sharpen radius"), sharpen.radius);
    } else {
      return effect_refused(effect_member_refusal(fmt::format("sharpen: {} is not a sharpen setting", name),
                                                  {"amount", "radius"}, kSharpenExample));
    }
    if (refusal) return effect_refused(std::move(*refusal));
  }
  return effect_of(sharpen);
}

EffectParse sharpen_from_text(const std::string& text) {
  effects::Sharpen sharpen;
  bool has_amount = false;
  bool has_radius = false;
  for (const std::string_view token : split_value_parts(text)) {
    const auto not_understood = [&] {
      return effect_refused(sharpen_refusal(fmt::format(
          "sharpen: {} is not understood (an amount as a number or percentage, a radius as a length, once each)",
          quoted_text(token))));
    };
    const Json token_json(std::string{token});
    if (ends_in_length_unit(token)) {
      if (has_radius) return not_understood();
      if (auto refusal = take(read_px_length(token_json, "sharpen radius"), sharpen.radius)) {
        return effect_refused(std::move(*refusal));
      }
      has_radius = true;
      continue;
    }
    if (has_amount) return not_understood();
    if (const auto number = read_decimal_text(token)) {
      sharpen.amount = *number;
    } else if (number_with_unit(token, {"%"})) {
      if (auto refusal = take(parse_percent(token_json, "sharpen amount"), sharpen.amount)) {
        return effect_refused(std::move(*refusal));
      }
    } else {
      return not_understood();
    }
    has_amount = true;
  }
  if (!has_amount && !has_radius) {
    return effect_refused(sharpen_refusal(fmt::format("sharpen: {} has no amount or radius", quoted_text(text))));
  }
  return effect_of(sharpen);
}

EffectParse displace_from_object(const Json& object) {
  effects::Displace displace;
  const Json form{{"form", kDisplaceForm}};
  for (const auto& [name, member] : object.items()) {
    std::optional<DesignRefusal> refusal;
    if (name == "amount") {
      refusal = take(read_px_length(member, "displace amount"), displace.amount);
    } else if (name == "size") {
      refusal = take(read_px_length(member, "displace size"), displace.size);
    } else if (name == "evolution") {
      refusal = take(read_plain_number_value(member, "displace evolution", form, kDisplaceExample), displace.evolution);
    } else if (name == "seed") {
      refusal = take(read_plain_number_value(member, "displace seed", form, kDisplaceExample), displace.seed);
    } else {
      return effect_refused(effect_member_refusal(fmt::format("displace: {} is not a displace setting", name),
                                                  {"amount", "size", "evolution", "seed"}, kDisplaceExample));
    }
    if (refusal) return effect_refused(std::move(*refusal));
  }
  return effect_of(displace);
}

EffectParse displace_from_text(const std::string& text) {
  effects::Displace displace;
  const auto tokens = split_value_parts(text);
  if (tokens.empty()) return effect_refused(displace_refusal("displace: nothing to set"));
  int lengths = 0;
  std::vector<double> plain;
  for (const std::string_view token : tokens) {
    if (ends_in_length_unit(token)) {
      double length = 0;
      if (auto refusal = take(read_px_length(Json(std::string{token}), lengths == 0 ? "displace amount" : "displace size"),
                              length)) {
        return effect_refused(std::move(*refusal));
      }
      if (lengths == 2) {
        return effect_refused(displace_refusal(
            fmt::format("displace: {} has more than two lengths (amount, then size)", quoted_text(text))));
      }
      (lengths == 0 ? displace.amount : displace.size) = length;
      ++lengths;
    } else if (const auto number = read_decimal_text(token)) {
      plain.push_back(*number);
    } else {
      return effect_refused(displace_refusal(fmt::format(
          "displace: {} is not understood (two lengths for the amount and size, then the evolution and the seed as "
          "plain numbers)",
          quoted_text(token))));
    }
  }
  if (plain.size() == 1 && lengths == 0) {
    displace.amount = plain[0];
    return effect_of(displace);
  }
  if (plain.size() > 2) {
    return effect_refused(displace_refusal(
        fmt::format("displace: {} has more than an evolution and a seed as plain numbers", quoted_text(text))));
  }
  if (!plain.empty()) displace.evolution = plain[0];
  if (plain.size() > 1) displace.seed = plain[1];
  return effect_of(displace);
}

}  // namespace

EffectParse parse_sharpen(const Json& value) {
  if (is_none_word(value)) return no_effect();
  if (value.is_number()) {
    effects::Sharpen sharpen;
    if (auto refusal = take(read_effect_factor(value, "sharpen amount"), sharpen.amount)) {
      return effect_refused(std::move(*refusal));
    }
    return effect_of(sharpen);
  }
  if (value.is_object()) return sharpen_from_object(value);
  if (value.is_string()) return sharpen_from_text(value.get_ref<const std::string&>());
  return effect_refused(effect_expected_refusal("sharpen", "\"100% 1.5px\"", value, kSharpenForm, kSharpenExample));
}

EffectParse parse_displace(const Json& value) {
  if (is_none_word(value)) return no_effect();
  if (value.is_number()) {
    effects::Displace displace;
    if (auto refusal = take(read_px_length(value, "displace amount"), displace.amount)) {
      return effect_refused(std::move(*refusal));
    }
    return effect_of(displace);
  }
  if (value.is_object()) return displace_from_object(value);
  if (value.is_string()) return displace_from_text(value.get_ref<const std::string&>());
  return effect_refused(
      effect_expected_refusal("displace", "\"20px 120px 0 1\"", value, kDisplaceForm, kDisplaceExample));
}

}  // namespace lt::units
