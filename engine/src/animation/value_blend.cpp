#include "lt/engine/animation/value_blend.hpp"

#include <vector>

#include "animation/key_access.hpp"
#include "lt/engine/animation/keyframe.hpp"

namespace lt::engine {
namespace {

using detail::find_member;

double blend(double a, double b, double t) { return (b - a) * t + a; }

std::vector<double> color_channels(const Json* color) {
  std::vector<double> channels;
  if (!color || !color->is_array()) return {0.0, 0.0, 0.0};
  channels.reserve(color->size());
  for (const Json& channel : *color) channels.push_back(channel.is_number() ? channel.get<double>() : 0.0);
  return channels;
}

bool either_has(const Json& a, const Json& b, std::string_view name) {
  return find_member(a, name) != nullptr || find_member(b, name) != nullptr;
}

Json blend_stop(const Json& a, const Json& b, double t) {
  Json stop = a;
  std::string_view position_name = either_has(a, b, "pos") ? "pos" : "p";
  std::string_view alpha_name = either_has(a, b, "alpha") ? "alpha" : "a";
  double position = blend(detail::number_or(find_member(a, position_name), 0.0),
                          detail::number_or(find_member(b, position_name), 0.0), t);
  double alpha = blend(detail::number_or(find_member(a, alpha_name), 1.0),
                       detail::number_or(find_member(b, alpha_name), 1.0), t);
  std::vector<double> color_a = color_channels(find_member(a, "color"));
  const Json* b_color = find_member(b, "color");
  std::vector<double> color_b = b_color && b_color->is_array() ? color_channels(b_color) : color_a;
  detail::set_member(stop, position_name, number_json(position));
  detail::set_member(stop, alpha_name, number_json(alpha));
  detail::set_member(stop, "color", interpolate_color_channels(color_a, color_b, t));
  return stop;
}

}  // namespace

Json interpolate_stop_list(std::span<const Json> a, std::span<const Json> b, double t) {
  Json out = Json::array();
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!a[i].is_object()) {
      out.push_back(a[i]);
      continue;
    }
    out.push_back(blend_stop(a[i], i < b.size() ? b[i] : a[i], t));
  }
  return out;
}

Json interpolate_color_channels(std::span<const double> a, std::span<const double> b, double t) {
  Json out = Json::array();
  for (std::size_t i = 0; i < a.size(); ++i) {
    double target = i < b.size() ? b[i] : a[i];
    out.push_back(number_json(blend(a[i], target, t)));
  }
  return out;
}

Json interpolate_number_list(std::span<const Json> a, std::span<const Json> b, std::size_t count, bool alpha_rule,
                             double t) {
  Json out = Json::array();
  for (std::size_t i = 0; i < count; ++i) {
    double fallback = alpha_rule && i == 3 ? 1.0 : 0.0;
    double ai = i < a.size() && a[i].is_number() ? a[i].get<double>() : fallback;
    double bi = i < b.size() && b[i].is_number() ? b[i].get<double>() : fallback;
    out.push_back(number_json(blend(ai, bi, t)));
  }
  return out;
}

}  // namespace lt::engine
