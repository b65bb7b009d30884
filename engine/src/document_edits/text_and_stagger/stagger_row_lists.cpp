#include "document_edits/text_and_stagger/stagger_row_lists.hpp"

namespace lt::engine {

std::optional<ResolvedStaggerRow> resolve_stagger_row(const StaggerRow& row, const ClipModel& clip) {
  auto property = stagger_slot_model_key(clip, row);
  if (!property) return std::nullopt;
  return ResolvedStaggerRow{std::move(*property), stagger_slot_design_key(clip, row), row};
}

std::vector<ResolvedStaggerRow> resolve_stagger_rows(const std::vector<StaggerRow>& rows, const ClipModel& clip) {
  std::vector<ResolvedStaggerRow> resolved;
  for (const StaggerRow& row : rows) {
    if (auto one = resolve_stagger_row(row, clip)) resolved.push_back(std::move(*one));
  }
  return resolved;
}

}  // namespace lt::engine
