#include "lt/app/ui_app/parent_space.hpp"

#include <cmath>
#include <numbers>

namespace lt::app {
namespace {

constexpr double kSmallestScale = 1e-6;

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// One step out of a parent's space into its own parent's.
Placement out_of(Placement placement, double aspect, const Placement& parent) {
  placement.rotation += parent.rotation;
  placement.scale_x *= parent.scale_x;
  placement.scale_y *= parent.scale_y;
  const double hx = parent.anchor_x + 0.5;
  const double hy = parent.anchor_y + 0.5;
  const double u = aspect * (placement.x - hx);
  const double v = placement.y - hy;
  const double c = std::cos(radians(parent.rotation));
  const double s = std::sin(radians(parent.rotation));
  placement.x = parent.x - 0.5 + (c * u - s * v) * parent.scale_x / aspect + hx;
  placement.y = parent.y - 0.5 + (c * v + s * u) * parent.scale_y + hy;
  return placement;
}

double at_least_small(double scale) { return std::abs(scale) < kSmallestScale ? kSmallestScale : scale; }

}  // namespace

std::optional<std::string> parent_id_of(const std::vector<const engine::ClipModel*>& objects, std::string_view id) {
  for (const engine::ClipModel* object : objects) {
    if (object->id == id) return object->parentId;
  }
  return std::nullopt;
}

Placement compose_parent_chain(Placement placement, double aspect, const std::vector<Placement>& ancestors) {
  for (const Placement& ancestor : ancestors) placement = out_of(placement, aspect, ancestor);
  return placement;
}

Placement into_parent_space(Placement placement, double aspect, const std::optional<Placement>& old_parent,
                            const Placement& new_parent) {
  if (old_parent) placement = out_of(placement, aspect, *old_parent);
  const double qx = at_least_small(new_parent.scale_x);
  const double qy = at_least_small(new_parent.scale_y);
  const double hx = new_parent.anchor_x + 0.5;
  const double hy = new_parent.anchor_y + 0.5;
  const double u = (placement.x - (new_parent.x - 0.5) - hx) * aspect / qx;
  const double v = (placement.y - (new_parent.y - 0.5) - hy) / qy;
  const double c = std::cos(radians(-new_parent.rotation));
  const double s = std::sin(radians(-new_parent.rotation));
  placement.x = (c * u - s * v) / aspect + hx;
  placement.y = c * v + s * u + hy;
  placement.scale_x /= qx;
  placement.scale_y /= qy;
  placement.rotation -= new_parent.rotation;
  return placement;
}

Result<void> release_operand_into_clip(Json& clip, std::string_view label, bool visible, const Json& geometry) {
  Json* params = json_at_pointer(clip, "/shape/params");
  if (params == nullptr) return failure("path geometry vanished");
  *params = geometry;
  Json* shape = json_at_pointer(clip, "/shape");
  if (shape == nullptr || !shape->is_object()) return failure("the released path has no shape");
  shape->erase("booleanTree");  // the other members keep their order
  clip["label"] = std::string(label);
  if (!visible) clip["hidden"] = true;
  return {};
}

}  // namespace lt::app
