#include "lt/units/stored/exact_numbers.hpp"
#include "lt/units/stored/stored_parts.hpp"

namespace lt::units {
namespace {

constexpr std::array<std::string_view, 7> kPointMembers{"x", "y", "inX", "inY", "outX", "outY", "corner"};

using PointsConverter = std::optional<Json> (*)(const Json&, const StoredValueContext&);

bool is_editing_point(const Json& point) {
  if (!point.is_object() || point.size() != kPointMembers.size()) return false;
  auto member = point.begin();
  for (std::size_t i = 0; i < kPointMembers.size(); ++i, ++member) {
    if (member.key() != kPointMembers[i]) return false;
    if (i < 6 && !member->is_number()) return false;
  }
  return true;
}

bool is_number_list(const Json& value) {
  return value.is_array() && value.size() >= 2 && value[0].is_number() && value[1].is_number();
}

std::optional<Json> map_path_points(const Json& params, const StoredValueContext& context, PointsConverter convert) {
  if (!params.is_object()) return std::nullopt;
  Json out = Json::object();
  for (auto member = params.begin(); member != params.end(); ++member) {
    if (member.key() == "points") {
      auto points = convert(*member, context);
      if (!points) return std::nullopt;
      out[member.key()] = std::move(*points);
    } else if (member.key() == "contours") {
      if (!member->is_array()) return std::nullopt;
      Json contours = Json::array();
      for (const auto& contour : *member) {
        if (!contour.is_object()) return std::nullopt;
        Json copy = Json::object();
        for (auto it = contour.begin(); it != contour.end(); ++it) {
          if (it.key() == "points") {
            auto points = convert(*it, context);
            if (!points) return std::nullopt;
            copy[it.key()] = std::move(*points);
          } else {
            copy[it.key()] = *it;
          }
        }
        contours.push_back(std::move(copy));
      }
      out[member.key()] = std::move(contours);
    } else {
      out[member.key()] = *member;
    }
  }
  return out;
}

bool is_path_shape(const Json& shape) {
  if (!shape.is_object() || !shape.contains("params")) return false;
  const auto kind = shape.find("kind");
  return kind != shape.end() && kind->is_string() && kind->get_ref<const std::string&>() == "path";
}

// Copies a shape-like object with its "params" passed through `convert`, leaving out "x-raw".
std::optional<Json> map_shape_params(const Json& shape, const StoredValueContext& context, PointsConverter convert) {
  Json out = Json::object();
  for (auto member = shape.begin(); member != shape.end(); ++member) {
    if (member.key() == "x-raw") continue;
    if (member.key() == "params") {
      auto params = map_path_points(*member, context, convert);
      if (!params) return std::nullopt;
      out["params"] = std::move(*params);
    } else {
      out[member.key()] = *member;
    }
  }
  return out;
}

StoredValueContext with_exact(StoredValueContext context, bool exact) {
  context.exact = exact;
  return context;
}

}  // namespace

std::optional<Json> stored_points_from_points(const Json& points, const StoredValueContext& context) {
  if (!points.is_array()) return std::nullopt;
  Json out = Json::array();
  for (const auto& point : points) {
    if (!is_editing_point(point)) return std::nullopt;
    std::array<double, 6> pixels{};
    for (std::size_t i = 0; i < 6; ++i) {
      const double factor = (i % 2 == 0) ? context.width : context.height;
      const auto scaled = exact_multiply(context.exact, point[kPointMembers[i]].get<double>(), factor);
      if (!scaled) return std::nullopt;
      pixels[i] = *scaled;
    }
    Json stored = Json::object();
    stored["x"] = pixels[0];
    stored["y"] = pixels[1];
    stored["in"] = Json::array({pixels[2], pixels[3]});
    stored["out"] = Json::array({pixels[4], pixels[5]});
    stored["corner"] = point["corner"];
    out.push_back(std::move(stored));
  }
  return out;
}

std::optional<Json> read_stored_points(const Json& points, const StoredValueContext& context) {
  if (!points.is_array()) return std::nullopt;
  Json out = Json::array();
  for (const auto& point : points) {
    if (!point.is_object()) return std::nullopt;
    const auto x = point.find("x");
    const auto y = point.find("y");
    const auto in = point.find("in");
    const auto out_handle = point.find("out");
    const auto corner = point.find("corner");
    if (x == point.end() || !x->is_number() || y == point.end() || !y->is_number()) return std::nullopt;
    if (in == point.end() || !is_number_list(*in) || out_handle == point.end() || !is_number_list(*out_handle)) return std::nullopt;
    if (corner == point.end()) return std::nullopt;
    Json editing = Json::object();
    editing["x"] = json_number_of(x->get<double>() / context.width);
    editing["y"] = json_number_of(y->get<double>() / context.height);
    editing["inX"] = json_number_of((*in)[0].get<double>() / context.width);
    editing["inY"] = json_number_of((*in)[1].get<double>() / context.height);
    editing["outX"] = json_number_of((*out_handle)[0].get<double>() / context.width);
    editing["outY"] = json_number_of((*out_handle)[1].get<double>() / context.height);
    editing["corner"] = *corner;
    out.push_back(std::move(editing));
  }
  return out;
}

std::optional<Json> scale_path_shape(const Json& shape, const StoredValueContext& context) {
  if (!is_path_shape(shape)) return std::nullopt;
  return map_shape_params(shape, context, stored_points_from_points);
}

std::optional<Json> stored_path_from_shape(const Json& shape, const StoredValueContext& context) {
  if (auto exact = scale_path_shape(shape, with_exact(context, true))) {
    const auto back = read_stored_path(*exact, context);
    if (back && compact_json_text(*back) == compact_json_text(shape)) return exact;
  }
  auto plain = scale_path_shape(shape, with_exact(context, false));
  if (!plain) return std::nullopt;
  (*plain)["x-raw"] = shape;
  return plain;
}

std::optional<Json> read_stored_path(const Json& stored, const StoredValueContext& context) {
  if (!stored.is_object()) return std::nullopt;
  if (const auto raw = stored.find("x-raw"); raw != stored.end()) {
    Json without_raw = stored;
    without_raw.erase("x-raw");
    const auto rescaled = scale_path_shape(*raw, with_exact(context, false));
    if (rescaled && compact_json_text(*rescaled) == compact_json_text(without_raw)) return *raw;
  }
  return map_shape_params(stored, context, read_stored_points);
}

}  // namespace lt::units
