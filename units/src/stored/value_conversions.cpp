#include "lt/units/stored/value_conversions.hpp"

#include "lt/units/stored/exact_numbers.hpp"
#include "stored_json.hpp"

namespace lt::units {
namespace {

using K = ConversionKind;

// One number's forward (editing to stored) and reverse formula, in the order they are evaluated.
struct NumberFormula {
  double (*forward)(double e, const StoredValueContext& c);
  double (*reverse)(double s, const StoredValueContext& c);
};

constexpr NumberFormula kFontSize{[](double e, const StoredValueContext& c) { return (c.width * e) * 0.597; },
                                  [](double s, const StoredValueContext& c) { return s / (c.width * 0.597); }};
constexpr NumberFormula kTracking{[](double e, const StoredValueContext&) { return (e + (-1.0)) / 0.597; },
                                  [](double s, const StoredValueContext&) { return (0.597 * s) + 1.0; }};
constexpr NumberFormula kLineSpacing{[](double e, const StoredValueContext&) { return (0.8 * e) / 0.597; },
                                     [](double s, const StoredValueContext&) { return (0.597 * s) / 0.8; }};
constexpr NumberFormula kCornerRadius{[](double e, const StoredValueContext&) { return 50.0 * e; },
                                      [](double s, const StoredValueContext&) { return s / 50.0; }};
constexpr NumberFormula kPercent{[](double e, const StoredValueContext&) { return 100.0 * e; },
                                 [](double s, const StoredValueContext&) { return s / 100.0; }};
// Subtracting from zero (not negating) turns an editing -0 into a stored +0 first.
constexpr NumberFormula kOffsetY{[](double e, const StoredValueContext& c) { return 0.0 - (c.height * e); },
                                 [](double s, const StoredValueContext& c) { return (0.0 - s) / c.height; }};
constexpr NumberFormula kBlurSize{[](double e, const StoredValueContext& c) { return ((1.15 * e) * c.width) / 1920.0; },
                                  [](double s, const StoredValueContext& c) { return (1920.0 * s) / (1.15 * c.width); }};
constexpr NumberFormula kTextBlurSize{
    [](double e, const StoredValueContext& c) { return ((1.16 * e) * c.width) / 1920.0; },
    [](double s, const StoredValueContext& c) { return (1920.0 * s) / (1.16 * c.width); }};
constexpr NumberFormula kShadowSoftness{[](double e, const StoredValueContext& c) { return (0.433 * e) * c.width; },
                                        [](double s, const StoredValueContext& c) { return s / (c.width * 0.433); }};
constexpr NumberFormula kOriginX{[](double e, const StoredValueContext&) { return (1.0 + e) * 50.0; },
                                 [](double s, const StoredValueContext&) { return (s / 50.0) + (-1.0); }};
constexpr NumberFormula kOriginY{[](double e, const StoredValueContext&) { return (1.0 - e) * 50.0; },
                                 [](double s, const StoredValueContext&) { return (s / (-50.0)) + 1.0; }};
constexpr NumberFormula kTranslateX{[](double e, const StoredValueContext& c) { return c.width * e; },
                                    [](double s, const StoredValueContext& c) { return s / c.width; }};
constexpr NumberFormula kTranslateY{[](double e, const StoredValueContext& c) { return 0.0 - (c.height * e); },
                                    [](double s, const StoredValueContext& c) { return 0.0 - (s / c.height); }};

const NumberFormula* single_formula(K kind) {
  switch (kind) {
    case K::FontSize: return &kFontSize;
    case K::Tracking: return &kTracking;
    case K::LineSpacing: return &kLineSpacing;
    case K::CornerRadius: return &kCornerRadius;
    case K::Percent: return &kPercent;
    case K::OffsetY: return &kOffsetY;
    case K::BlurSize: return &kBlurSize;
    case K::TextBlurSize: return &kTextBlurSize;
    case K::ShadowSoftness: return &kShadowSoftness;
    default: return nullptr;
  }
}

struct PairFormula {
  const NumberFormula* x;
  const NumberFormula* y;
};

std::optional<PairFormula> pair_formula(K kind) {
  if (kind == K::Origin) return PairFormula{&kOriginX, &kOriginY};
  if (kind == K::Translate) return PairFormula{&kTranslateX, &kTranslateY};
  return std::nullopt;
}

std::optional<double> convert_number(const NumberFormula& f, double e, const StoredValueContext& c) {
  return exact_convert(
      c.exact, e, [&](double v) { return f.forward(v, c); }, [&](double s) { return f.reverse(s, c); });
}

}  // namespace

std::optional<Json> value_to_stored(ConversionKind kind, const Json& value, const StoredValueContext& context) {
  if (kind == K::Gradient) return gradient_to_stored(value, context.exact);
  if (const auto* formula = single_formula(kind)) {
    if (!value.is_number()) return std::nullopt;
    const auto stored = convert_number(*formula, value.get<double>(), context);
    if (!stored) return std::nullopt;
    return Json(*stored);
  }
  if (const auto pair = pair_formula(kind)) {
    if (!is_number_pair(value)) return std::nullopt;
    const auto x = convert_number(*pair->x, value[0].get<double>(), context);
    if (!x) return std::nullopt;
    const auto y = convert_number(*pair->y, value[1].get<double>(), context);
    if (!y) return std::nullopt;
    return Json::array({*x, *y});
  }
  return std::nullopt;
}

std::optional<Json> value_from_stored(ConversionKind kind, const Json& value, const StoredValueContext& context) {
  if (kind == K::Gradient) return gradient_from_stored(value);
  if (const auto* formula = single_formula(kind)) {
    if (!value.is_number()) return std::nullopt;
    return json_number_of(formula->reverse(value.get<double>(), context));
  }
  if (const auto pair = pair_formula(kind)) {
    if (!is_number_pair(value)) return std::nullopt;
    return Json::array({json_number_of(pair->x->reverse(value[0].get<double>(), context)),
                        json_number_of(pair->y->reverse(value[1].get<double>(), context))});
  }
  return std::nullopt;
}

}  // namespace lt::units
