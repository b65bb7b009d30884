#include "lt/app/export/link_curve.hpp"

#include <cmath>

#include "lt/engine/animation/sampling.hpp"

namespace lt::app {
namespace {

std::optional<double> number_in(const std::optional<Json>& value, std::optional<std::size_t> component) {
  if (!value) return std::nullopt;
  const Json* v = &*value;
  if (component) {
    if (!v->is_array() || *component >= v->size()) return std::nullopt;
    v = &(*v)[*component];
  }
  if (!v->is_number()) return std::nullopt;
  const double number = v->get<double>();
  return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

}  // namespace

std::optional<double> read_scalar_at_frame(const engine::ClipModel& clip, std::string_view key, double frame) {
  std::optional<std::size_t> component;
  auto property = clip.properties.find(std::string(key));
  if (property == clip.properties.end() && key.size() > 2 && key[key.size() - 2] == '.') {
    constexpr std::string_view kComponents = "xyzw";
    const auto at = kComponents.find(key.back());
    if (at != std::string_view::npos) {
      component = at;
      property = clip.properties.find(std::string(key.substr(0, key.size() - 2)));
    }
  }
  if (property == clip.properties.end()) return std::nullopt;
  const engine::PropertyModel& model = property->second;
  if (model.keyframes.empty()) return number_in(model.static_value, component);
  return number_in(engine::sample_keyframes_at(model.keyframes, frame), component);
}

std::vector<std::pair<double, double>> sample_link_curve(std::span<const double> frames, const engine::ClipModel& clip,
                                                         std::string_view key, double multiplier, double offset) {
  std::vector<std::pair<double, double>> points;
  for (const double t : frames) {
    if (auto v = read_scalar_at_frame(clip, key, t)) points.emplace_back(t, *v * multiplier + offset);
  }
  return points;
}

}  // namespace lt::app
