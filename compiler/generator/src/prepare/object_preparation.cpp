#include "lt/fusion/object_preparation.hpp"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <limits>

#include "lt/fusion/keyframes.hpp"

namespace lt::fusion {
namespace {

constexpr std::array<const char*, 32> kKeyedMembers{
    "angle_keyframes",        "blend_keyframes",        "text_size_keyframes",      "tracking_keyframes",
    "word_spacing_keyframes", "line_spacing_keyframes", "char_angle_x_keyframes",   "char_angle_y_keyframes",
    "char_size_x_keyframes",  "char_size_y_keyframes",  "word_angle_x_keyframes",   "word_angle_y_keyframes",
    "word_size_x_keyframes",  "word_size_y_keyframes",  "line_angle_x_keyframes",   "line_angle_y_keyframes",
    "line_size_x_keyframes",  "line_size_y_keyframes",  "write_on_start_keyframes", "write_on_end_keyframes",
    "shape_width_keyframes",  "shape_height_keyframes", "shape_corner_keyframes",   "shape_sides_keyframes",
    "shape_depth_keyframes",  "center_x_keyframes",     "center_y_keyframes",       "scale_x_keyframes",
    "scale_y_keyframes",      "anchor_x_keyframes",     "anchor_y_keyframes",       "size_keyframes"};

constexpr std::array<const char*, 7> kPaintKeyLists{
    "fill_color_keyframes",     "stroke_color_keyframes",   "stroke_width_keyframes",    "fill_opacity_keyframes",
    "stroke_opacity_keyframes", "fill_soft_edge_keyframes", "stroke_soft_edge_keyframes"};

bool is_key_list(const Json& object, const char* member) {
  const auto it = object.find(member);
  return it != object.end() && it->is_array() && !it->empty();
}

int64_t saturated(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (value <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

// Integers as they are; floats to the nearest whole number, halves away from zero.
int64_t rounded_whole(const Json& object, const char* member) {
  const auto it = object.find(member);
  if (it == object.end() || !it->is_number()) return 0;
  if (it->is_number_unsigned()) return saturated(static_cast<double>(it->get<uint64_t>()));
  if (it->is_number_integer()) return it->get<int64_t>();
  return saturated(std::round(it->get<double>()));
}

int64_t sum(int64_t a, int64_t b) {
  int64_t out = 0;
  if (__builtin_add_overflow(a, b, &out))
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return out;
}

void prepare_stagger_keys(Json& value, int64_t delta, std::vector<std::string>& warnings) {
  if (!value.is_array() || value.empty()) return;
  if (delta != 0) value = shift_value_keys(value, static_cast<double>(delta));
  auto prepared = prepare_keyframes(value);
  if (prepared) {
    value = std::move(*prepared);
  } else {
    warnings.push_back("stagger: " + prepared.error());
    value = Json::array();
  }
}

void prepare_stagger(Json& stagger, int64_t delta, std::vector<std::string>& warnings) {
  if (!stagger.is_object()) return;
  if (auto followers = stagger.find("followers"); followers != stagger.end() && followers->is_array()) {
    for (auto& follower : *followers) {
      if (!follower.is_object()) continue;
      if (auto scalars = follower.find("scalars"); scalars != follower.end() && scalars->is_object()) {
        for (auto& list : *scalars) prepare_stagger_keys(list, delta, warnings);
      }
      if (auto points = follower.find("points"); points != follower.end() && points->is_object()) {
        for (auto& point : *points) {
          if (!point.is_object()) continue;
          for (const char* axis : {"x", "y"}) {
            if (auto it = point.find(axis); it != point.end()) prepare_stagger_keys(*it, delta, warnings);
          }
        }
      }
    }
  }
  if (auto copies = stagger.find("copies"); copies != stagger.end() && copies->is_object()) {
    if (auto parts = copies->find("parts"); parts != copies->end() && parts->is_array()) {
      for (auto& part : *parts) {
        if (!part.is_object()) continue;
        if (auto blur = part.find("blur_keyframes"); blur != part.end()) prepare_stagger_keys(*blur, delta, warnings);
      }
    }
  }
  if (auto card = stagger.find("card_transform"); card != stagger.end() && card->is_object()) {
    for (auto& list : *card) prepare_stagger_keys(list, delta, warnings);
  }
}

Json prepare_one(const Json& source, int64_t parent_offset, int64_t trim_start, std::vector<std::string>& warnings) {
  Json object = source;
  const int64_t start = rounded_whole(object, "start_frame");
  const int64_t source_in = rounded_whole(object, "source_in");
  object.erase("start_frame");
  object.erase("source_in");
  const int64_t gate =
      sum(sum(start, parent_offset), trim_start == std::numeric_limits<int64_t>::min() ? 0 : -trim_start);
  const int64_t delta = sum(gate, source_in == std::numeric_limits<int64_t>::min() ? 0 : -source_in);
  const double shift = static_cast<double>(delta);
  if (delta != 0) {
    for (const char* member : kKeyedMembers) {
      if (is_key_list(object, member)) object[member] = shift_key_frames(object[member], shift);
    }
    for (const char* member : kPaintKeyLists) {
      if (is_key_list(object, member)) object[member] = shift_value_keys(object[member], shift);
    }
    if (auto trim = object.find("stroke_trim_keyframes"); trim != object.end() && trim->is_object()) {
      for (auto& list : *trim) {
        if (list.is_array() && !list.empty()) list = shift_key_frames(list, shift);
      }
    }
    for (const char* member : {"path_keyframes", "center_path_keyframes"}) {
      if (is_key_list(object, member)) object[member] = shift_value_keys(object[member], shift);
    }
    for (const char* member : {"node_graph", "shape", "text_layers"}) {
      if (auto it = object.find(member); it != object.end()) shift_param_keyframes(*it, shift);
    }
  }
  for (const char* member : kKeyedMembers) {
    if (!is_key_list(object, member)) continue;
    auto prepared = prepare_keyframes(object[member]);
    if (prepared) {
      object[member] = std::move(*prepared);
    } else {
      warnings.push_back(fmt::format("{}: {}", member, prepared.error()));
      object.erase(member);
    }
  }
  if (auto stagger = object.find("stagger"); stagger != object.end()) prepare_stagger(*stagger, delta, warnings);
  object["_gate_start"] = gate;
  const auto duration = object.find("duration_frames");
  if (duration != object.end() && duration->is_number() && duration->get<double>() != 0.0) {
    const int64_t length = duration->is_number_float() ? saturated(std::trunc(duration->get<double>()))
                                                       : rounded_whole(object, "duration_frames");
    object["_gate_end"] = sum(gate, length);
  } else {
    object["_gate_end"] = nullptr;
  }
  if (object.contains("kind") && object["kind"] == "group") {
    const auto children = object.find("children");
    const Json list = children != object.end() && children->is_array() ? *children : Json::array();
    object["children"] = prepare_scene_objects(list, sum(sum(start, parent_offset), -source_in), trim_start, warnings);
  }
  return object;
}

}  // namespace

std::span<const char* const> keyed_members() { return kKeyedMembers; }

void shift_param_keyframes(Json& value, double delta) {
  if (value.is_array()) {
    for (auto& item : value) shift_param_keyframes(item, delta);
    return;
  }
  if (!value.is_object()) return;
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string& name = it.key();
    if (name == "paramKeyframes" || name == "param_keyframes" || name == "endpoint_keyframes") {
      if (!it->is_object()) continue;
      for (auto& list : *it) {
        if (list.is_array()) list = shift_key_frames(list, delta);
      }
      continue;
    }
    shift_param_keyframes(*it, delta);
  }
}

Json prepare_scene_objects(const Json& objects, int64_t parent_offset, int64_t trim_start,
                           std::vector<std::string>& warnings) {
  Json out = Json::array();
  if (!objects.is_array()) return out;
  for (const auto& object : objects) {
    if (object.is_object()) out.push_back(prepare_one(object, parent_offset, trim_start, warnings));
  }
  return out;
}

}  // namespace lt::fusion
