#include "lt/fusion/center_path.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "lt/fusion/colour_science.hpp"
#include "lt/fusion/keyframes.hpp"
#include "lt/fusion/number_format.hpp"
#include "lt/fusion/splines.hpp"

namespace lt::fusion {
namespace {

constexpr int kChords = 400;

std::optional<std::array<double, 2>> read_pair(const Json& key, const char* member) {
  const auto it = key.find(member);
  if (it == key.end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
    return std::nullopt;
  }
  return std::array<double, 2>{(*it)[0].get<double>(), (*it)[1].get<double>()};
}

std::optional<std::array<double, 4>> read_ease(const Json& key) {
  const Json* handles = nullptr;
  if (const auto unit = key.find("ease_unit"); unit != key.end()) {
    handles = &*unit;
  } else if (const auto listed = key.find("ease_handles"); listed != key.end()) {
    handles = &*listed;
  }
  if (handles == nullptr || !handles->is_array() || handles->size() != 4) return std::nullopt;
  return read_ease_numbers(*handles);
}

std::array<double, 2> bezier(const std::array<std::array<double, 2>, 4>& p, double t) {
  const double u = 1 - t;
  std::array<double, 2> out{};
  for (int axis = 0; axis < 2; ++axis) {
    out[axis] =
        u * u * u * p[0][axis] + 3 * u * u * t * p[1][axis] + 3 * u * t * t * p[2][axis] + t * t * t * p[3][axis];
  }
  return out;
}

bool is_zero(const std::array<double, 2>& v) { return v[0] == 0.0 && v[1] == 0.0; }

}  // namespace

std::optional<std::vector<PathKey>> write_center_path(const Json& object) {
  const auto list = object.is_object() ? object.find("center_path_keyframes") : object.end();
  if (list == object.end() || !list->is_array() || list->size() < 2) return std::nullopt;
  std::vector<PathKey> keys;
  for (const auto& entry : *list) {
    if (!entry.is_object()) return std::nullopt;
    const auto frame = entry.find("frame");
    const auto point = read_pair(entry, "value");
    if (frame == entry.end() || !frame->is_number() || !point) return std::nullopt;
    PathKey key;
    key.frame = frame->get<double>();
    key.x = (*point)[0] - 0.5;
    key.y = (*point)[1] - 0.5;
    key.spatial_in = read_pair(entry, "spatial_in").value_or(std::array<double, 2>{});
    key.spatial_out = read_pair(entry, "spatial_out").value_or(std::array<double, 2>{});
    if (const auto easing = entry.find("easing"); easing != entry.end() && easing->is_string())
      key.easing = easing->get<std::string>();
    key.ease_handles = read_ease(entry);
    keys.push_back(std::move(key));
  }
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
  return keys;
}

double path_segment_length(const PathKey& a, const PathKey& b) {
  const std::array<std::array<double, 2>, 4> p{{{a.x, a.y},
                                                {a.x + a.spatial_out[0], a.y + a.spatial_out[1]},
                                                {b.x + b.spatial_in[0], b.y + b.spatial_in[1]},
                                                {b.x, b.y}}};
  double length = 0.0;
  std::array<double, 2> previous = p[0];
  for (int k = 1; k <= kChords; ++k) {
    const auto next = bezier(p, static_cast<double>(k) / kChords);
    length += std::hypot(next[0] - previous[0], next[1] - previous[1]);
    previous = next;
  }
  return length;
}

std::vector<std::string> write_path_points(const std::vector<PathKey>& keys) {
  std::vector<std::string> rows;
  for (const auto& key : keys) {
    std::string point = fmt::format("X = {}, Y = {}", format_fusion_number(key.x), format_fusion_number(key.y));
    if (!is_zero(key.spatial_in)) {
      point += fmt::format(", LX = {}, LY = {}", format_fusion_number(key.spatial_in[0]),
                           format_fusion_number(key.spatial_in[1]));
    }
    if (!is_zero(key.spatial_out)) {
      point += fmt::format(", RX = {}, RY = {}", format_fusion_number(key.spatial_out[0]),
                           format_fusion_number(key.spatial_out[1]));
    }
    rows.push_back(fmt::format("\t\t\t\t\t\t\t{{ LockY = true, {} }},", point));
  }
  return rows;
}

std::optional<std::string> write_key_spline(const std::vector<PathKey>& keys, const std::string& path,
                                            const std::string& displacement) {
  if (keys.size() < 2) return std::nullopt;
  std::vector<double> lengths;
  double total = 0.0;
  for (size_t i = 1; i < keys.size(); ++i) {
    lengths.push_back(path_segment_length(keys[i - 1], keys[i]));
    total += lengths.back();
  }
  if (!(total > 1e-12)) return std::nullopt;
  Json progress = Json::array();
  double walked = 0.0;
  for (size_t i = 0; i < keys.size(); ++i) {
    Json key{
        {"frame", keys[i].frame}, {"value", i + 1 == keys.size() ? 1.0 : walked / total}, {"easing", keys[i].easing}};
    if (keys[i].ease_handles) key["ease_handles"] = *keys[i].ease_handles;
    progress.push_back(std::move(key));
    if (i < lengths.size()) walked += lengths[i];
  }
  const auto prepared = prepare_keyframes(progress);
  if (!prepared || !prepared->is_array()) return std::nullopt;
  return fmt::format(
      "\t\t{0} = PolyPath {{\n\t\t\tDrawMode = \"ModifyOnly\",\n\t\t\tCtrlWZoom = false,\n\t\t\tInputs = {{\n"
      "\t\t\t\tDisplacement = Input {{\n\t\t\t\t\tSourceOp = {1},\n\t\t\t\t\tSource = \"Value\",\n\t\t\t\t}},\n"
      "\t\t\t\tPolyLine = Input {{\n\t\t\t\t\tValue = Polyline {{\n\t\t\t\t\t\tPoints = {{\n{2}\n\t\t\t\t\t\t}},\n"
      "\t\t\t\t\t}},\n\t\t\t\t}},\n\t\t\t}},\n\t\t}},\n"
      "\t\t{3} = BezierSpline {{\n\t\t\tSplineColor = {{ Red = 255, Green = 0, Blue = 255 }},\n\t\t\tNameSet = true,\n"
      "\t\t\tKeyFrames = {{\n{4}\n\t\t\t}}\n\t\t}},",
      path, quote_fusion_text(displacement), fmt::join(write_path_points(keys), "\n"), displacement,
      write_spline_keyframes(collect_prepared_keys(*prepared), true));
}

}  // namespace lt::fusion
