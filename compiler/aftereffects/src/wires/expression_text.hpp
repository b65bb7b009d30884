#pragma once
// The vocabulary of wire expressions: numbers, quoted document text, reads of a param's current
// value on a layer, conversions into the driven property's units and the sender-layer lookup.
//
// Every number goes through format_expr_number and every text taken from the document (clip ids,
// control and effect names) through js_string_literal, so no document text can change what an
// expression does and no "inf" or "NaN" reaches After Effects.
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lt::ae {

// Fixed point with nine decimals, trailing zeros and point removed, never an exponent.
// A value that is not finite is written 0 and trips the current NonFiniteGuard.
[[nodiscard]] std::string format_expr_number(double value);

// Counts the non-finite numbers offered to format_expr_number while it lives on this thread; a
// writer that sees any drops its expression (the wire is baked instead).
class NonFiniteGuard {
 public:
  NonFiniteGuard();
  ~NonFiniteGuard();
  NonFiniteGuard(const NonFiniteGuard&) = delete;
  NonFiniteGuard& operator=(const NonFiniteGuard&) = delete;
  [[nodiscard]] bool tripped() const;

 private:
  int previous_;
};

// A JavaScript string literal in double quotes: backslash, quote, control characters, U+2028 and
// U+2029 escaped, so the text stays one string whatever it holds.
[[nodiscard]] std::string js_string_literal(std::string_view text);

struct WireContext {
  std::string shape_kind;
  std::array<std::optional<std::string>, 2> anchor_offset_expr;
  std::array<double, 2> anchor_offset{0.0, 0.0};
  std::array<double, 2> anchor_origin{0.0, 0.0};
  double frame_width = 1920.0;
  double frame_height = 1080.0;
  double scale_factor = 1.0;
  double text_size_px = 1.0;
  double leading_factor = 1.0;
  double line_spacing = 1.0;
  double space_advance_em = 0.25;
  double text_size_value = 0.0;
  bool text_size_animated = false;
  bool text_tracking_animated = false;
  bool text_leading_animated = false;
  std::optional<std::string> text_size_control;
  std::optional<std::string> text_tracking_control;
  std::optional<std::string> text_leading_control;
  int polygon_kind = 2;  // 0 polygon, 1 star, 2 none
  double polygon_points = 5.0;
  double polygon_inner_ratio = 0.37;
  double polygon_width = 0.0;
  double polygon_height = 0.0;
  std::map<std::string, std::string, std::less<>> effect_paths;
};

struct WireSender {
  std::string clip_id;
  std::shared_ptr<const WireContext> context;
};

struct LayerWireLink {
  std::string to;
  std::string from;
  double mul = 1.0;
  double add = 0.0;
  double to_k = 1.0;
  double from_k = 1.0;
  std::optional<WireSender> sender;
};

// Asked first for a driving param's read: the value a statement of the same expression holds.
using LocalRead = std::function<std::optional<std::string>(std::string_view param, double k)>;

[[nodiscard]] std::string write_anchor_offset_term(const WireContext& ctx, int axis);
[[nodiscard]] std::optional<std::string> find_ae_property_for_param(std::string_view param);
[[nodiscard]] std::string write_expression_property_path(std::string_view param, double k, const WireContext& ctx,
                                                         const LocalRead& local);
[[nodiscard]] std::string write_driven_conversion(std::string_view param, std::string_view e, double k,
                                                  const WireContext& ctx);
[[nodiscard]] std::string write_sender_layer_lookup(std::string_view clip_id);
[[nodiscard]] std::string write_driving_expression(std::string_view param, double k, const WireContext& ctx,
                                                   const LocalRead& local, const std::optional<WireSender>& sender);
[[nodiscard]] std::string write_link_driving_value(const WireContext& ctx, std::string_view from, double from_k,
                                                   double mul, double add, const std::optional<WireSender>& sender);
[[nodiscard]] WireContext prepare_wire_context(const WireContext& ctx, const std::vector<LayerWireLink>& links);

// Whether `value` is one of `names` (whole, case-sensitive).
[[nodiscard]] bool is_one_of(std::string_view value, std::initializer_list<std::string_view> names);
// `text` with every `from` replaced by `to`.
[[nodiscard]] std::string replace_all(std::string text, std::string_view from, std::string_view to);

// A slider control read: thisLayer.effect("<name>")(1) with the name quoted.
[[nodiscard]] std::string write_control_read(std::string_view layer, std::string_view control);

}  // namespace lt::ae
