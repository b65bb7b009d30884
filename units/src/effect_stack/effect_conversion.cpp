#include "lt/units/effect_stack/effect_conversion.hpp"

#include <cmath>

#include "effect_stack/conversion_rows.hpp"
#include "lt/units/effect_keys/effect_fidelity.hpp"
#include "lt/units/effect_keys/effect_key_names.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::units {
namespace conversion {

Json number_json(double value) { return std::isfinite(value) ? Json(value) : Json(); }

std::string shown(double value) { return sentence_number_text(value); }

}  // namespace conversion

namespace {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

conversion::RowResult convert_row(const EffectValue& value, double width, double height) {
  using namespace conversion;
  return std::visit(Overloaded{
                        [&](const effects::Blur& v) { return convert_blur(v, width, height); },
                        [&](const effects::DropShadow& v) { return convert_drop_shadow(v, width, height); },
                        [&](const effects::Glow& v) { return convert_glow(v, width, height); },
                        [&](const effects::Grain& v) { return convert_grain(v, width, height); },
                        [&](const effects::DirectionalBlur& v) { return convert_directional_blur(v, width, height); },
                        [&](const effects::Pixelate& v) { return convert_pixelate(v, width, height); },
                        [&](const effects::Vignette& v) { return convert_vignette(v, width, height); },
                        [&](const effects::HueSaturation& v) { return convert_hue_saturation(v, width, height); },
                        [&](const effects::Tint& v) { return convert_tint(v, width, height); },
                        [&](const effects::ZoomBlur& v) { return convert_zoom_blur(v, width, height); },
                        [&](const effects::Sharpen& v) { return convert_sharpen(v, width, height); },
                        [&](const effects::Levels& v) { return convert_levels(v, width, height); },
                        [&](const effects::Posterize& v) { return convert_posterize(v, width, height); },
                        [&](const effects::Displace& v) { return convert_displace(v, width, height); },
                        [&](const effects::Chromatic& v) { return convert_chromatic(v, width, height); },
                        [&](const effects::Lens& v) { return convert_lens(v, width, height); },
                        [&](const effects::Brightness& v) { return convert_brightness(v, width, height); },
                        [&](const effects::Contrast& v) { return convert_contrast(v, width, height); },
                    },
                    value);
}

}  // namespace

DesignResult<EffectConversion> convert_effect_value(const EffectValue& value, std::uint64_t ordinal, double frame_width,
                                                    double frame_height) {
  auto row = convert_row(value, frame_width, frame_height);
  if (!row) return refused(std::move(row.error()));
  const std::string key{effect_value_key_name(value)};
  row->members["kelve"] = effect_fidelity(key);
  EffectConversion conversion;
  conversion.params = std::move(row->params);
  conversion.explanation = Json::object();
  conversion.explanation[key] = std::move(row->members);
  conversion.kind = effect_kind_id(value);
  conversion.ordinal = ordinal;
  return conversion;
}

}  // namespace lt::units
