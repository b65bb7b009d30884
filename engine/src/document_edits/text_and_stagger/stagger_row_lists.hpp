#pragma once
// Which of a Stagger card's candidate rows apply to one text clip.
#include <optional>
#include <string>
#include <vector>

#include "lt/engine/read_model/clip_model.hpp"
#include "lt/engine/stagger/stagger_rows.hpp"

namespace lt::engine {

struct ResolvedStaggerRow {
  std::string property_key;  // the clip property the row drives
  std::string slot_key;      // the key the card's slot stores for the row
  StaggerRow row;
  friend bool operator==(const ResolvedStaggerRow&, const ResolvedStaggerRow&) = default;
};

// None when the clip has nothing the row could drive (a Fill row on a text without a fill entry).
[[nodiscard]] std::optional<ResolvedStaggerRow> resolve_stagger_row(const StaggerRow& row, const ClipModel& clip);
// The rows that apply, in the given order; the others are left out.
[[nodiscard]] std::vector<ResolvedStaggerRow> resolve_stagger_rows(const std::vector<StaggerRow>& rows,
                                                                   const ClipModel& clip);

}  // namespace lt::engine
