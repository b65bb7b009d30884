#include "lt/app/path_tools/path_parts.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace lt::app::path_tools {
namespace {

double number_member(const Json& object, const char* name) {
  const auto it = object.find(name);
  return it != object.end() && it->is_number() ? it->get<double>() : 0.0;
}

bool points_equal(const Pt& p, const Pt& q) {
  return p.x == q.x && p.y == q.y && p.in_x == q.in_x && p.in_y == q.in_y && p.out_x == q.out_x && p.out_y == q.out_y &&
         p.corner == q.corner;
}

bool parts_equal(const PathPart& p, const PathPart& q) {
  return p.visible == q.visible && p.locked == q.locked && p.closed == q.closed && p.id == q.id && p.name == q.name &&
         std::equal(p.points.begin(), p.points.end(), q.points.begin(), q.points.end(), points_equal);
}

}  // namespace

Pt read_path_point(const Json& value) {
  if (!value.is_object()) return {};
  const auto corner = value.find("corner");
  return {number_member(value, "x"),
          number_member(value, "y"),
          number_member(value, "inX"),
          number_member(value, "inY"),
          number_member(value, "outX"),
          number_member(value, "outY"),
          corner != value.end() && corner->is_boolean() && corner->get<bool>()};
}

std::optional<PathPart> read_path_part(const Json& value, std::size_t position) {
  if (!value.is_object()) return std::nullopt;
  const auto points = value.find("points");
  if (points == value.end() || !points->is_array() || points->empty()) return std::nullopt;
  PathPart part;
  part.points.reserve(points->size());
  for (const Json& point : *points) part.points.push_back(read_path_point(point));
  const auto text = [&](const char* name) -> const std::string* {
    const auto it = value.find(name);
    return it != value.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
  };
  const auto is_bool = [&](const char* name, bool wanted) {
    const auto it = value.find(name);
    return it != value.end() && it->is_boolean() && it->get<bool>() == wanted;
  };
  const std::string* id = text("id");
  part.id = id ? *id : fmt::format("part-{}", position + 1);
  const std::string* name = text("name");
  part.name = name ? *name : position == 0 ? std::string("Main Path") : fmt::format("Path {}", position + 1);
  part.visible = !is_bool("visible", false);
  part.locked = is_bool("locked", true);
  part.closed = !is_bool("closed", false);
  return part;
}

bool path_parts_equal(std::span<const PathPart> a, std::span<const PathPart> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), parts_equal);
}

}  // namespace lt::app::path_tools
