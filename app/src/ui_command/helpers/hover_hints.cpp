#include "lt/app/ui_command/helpers/hover_hints.hpp"

#include <cmath>

namespace lt::app {
namespace {

bool near_centre(ScreenPoint centre, ScreenPoint pointer) {
  return std::abs(pointer.x - centre.x) <= 10.0F && std::abs(pointer.y - centre.y) <= 10.0F;
}

}  // namespace

std::string bin_hint_name(const std::optional<std::string>& name) { return name.value_or("Project root"); }

std::optional<std::size_t> bin_index_by_id(const std::optional<std::string>& id, const std::vector<ProjectBin>& bins) {
  if (!id) return std::nullopt;
  for (std::size_t k = 0; k < bins.size(); ++k) {
    if (bins[k].id == *id) return k;
  }
  return std::nullopt;
}

std::optional<std::string> breadcrumb_name(const std::optional<std::string>& bin,
                                           const std::vector<BreadcrumbSegment>& crumbs) {
  for (const BreadcrumbSegment& segment : crumbs) {
    if (segment.bin == bin) return segment.name;
  }
  return std::nullopt;
}

std::optional<std::string> optional_text(const std::optional<std::string>& text) { return text; }

TrackHit track_enable_hit(TrackHit earlier, const TrackHeaderRow* row, ScreenPoint pointer) {
  if (earlier.hit) return earlier;
  if (row != nullptr && near_centre(row->enable_centre, pointer)) return TrackHit{true, row->track};
  return earlier;
}

TrackHit track_lock_hit(TrackHit earlier, const TrackHeaderRow* row, ScreenPoint pointer) {
  if (earlier.hit) return earlier;
  if (row != nullptr && near_centre(row->lock_centre, pointer)) return TrackHit{true, row->track};
  return earlier;
}

StripButton track_strip_button(StripButton found, const TrackHeaderRow* row, ScreenPoint pointer) {
  if (found.code != 2 || row == nullptr || !row->strip.holds(pointer)) return found;
  return StripButton{row->strip_button, row->track};
}

bool track_name_hit(const TrackHeaderRow* row, ScreenPoint pointer) {
  return row != nullptr && row->name.w > 0 && row->name.holds(pointer);
}

}  // namespace lt::app
