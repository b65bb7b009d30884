#pragma once
// The kinds of object a new clip can be made as; agent scene types and the object creation
// operations both speak in these.
#include <string_view>

namespace lt::units {

enum class ObjectKind { Rectangle, Ellipse, Polygon, Star, Text, Path, Background, Adjustment, Solid, Null };

}  // namespace lt::units
