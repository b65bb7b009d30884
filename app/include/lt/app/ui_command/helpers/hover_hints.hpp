#pragma once
// Helpers of the hover hint: which bin or breadcrumb is hovered and what it is called, and which small
// button of a timeline track header is under the pointer.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/app/ui_command/helpers/pointer_helpers.hpp"

namespace lt::app {

struct ProjectBin {
  std::string id;
  std::string name;
};

// The name, or "Project root".
[[nodiscard]] std::string bin_hint_name(const std::optional<std::string>& name);
[[nodiscard]] std::optional<std::size_t> bin_index_by_id(const std::optional<std::string>& id,
                                                         const std::vector<ProjectBin>& bins);
// The first segment with that bin id; for none, the first segment without one (the root).
[[nodiscard]] std::optional<std::string> breadcrumb_name(const std::optional<std::string>& bin,
                                                         const std::vector<BreadcrumbSegment>& crumbs);
[[nodiscard]] std::optional<std::string> optional_text(const std::optional<std::string>& text);

// One track row of the timeline header.
struct TrackHeaderRow {
  std::size_t track = 0;
  ScreenRect name;
  ScreenPoint enable_centre;
  ScreenPoint lock_centre;
  ScreenRect strip;
  std::uint8_t strip_button = 2;  // 0 the level button, 1 "More", 2 none
};
struct TrackHit {
  bool hit = false;
  std::size_t track = 0;
};
// The earlier hit when there was one; else a hit on the row's track within 10 px of the toggle on both axes.
[[nodiscard]] TrackHit track_enable_hit(TrackHit earlier, const TrackHeaderRow* row, ScreenPoint pointer);
[[nodiscard]] TrackHit track_lock_hit(TrackHit earlier, const TrackHeaderRow* row, ScreenPoint pointer);
struct StripButton {
  std::uint8_t code = 2;  // 2: nothing found yet
  std::size_t track = 0;
};
[[nodiscard]] StripButton track_strip_button(StripButton found, const TrackHeaderRow* row, ScreenPoint pointer);
// Never hits a name rectangle of zero width.
[[nodiscard]] bool track_name_hit(const TrackHeaderRow* row, ScreenPoint pointer);

}  // namespace lt::app
