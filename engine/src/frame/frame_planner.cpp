// The frame planner: item table in, tape of slot commands out.
#include <algorithm>
#include <cassert>
#include <optional>
#include <unordered_map>
#include <utility>

#include "frame/number_conversions.hpp"
#include "lt/engine/frame/tape.hpp"

namespace lt::engine {
namespace {

using detail::saturating_i32;
using detail::saturating_u32;
using detail::saturating_u64;

struct ItemRow {
  std::int32_t parent = 0;
  std::int32_t id = 0;
  std::uint32_t flags = 0;
  float opacity = 1.0f;
  std::int32_t blend = 0;
  std::uint64_t targets_start = 0;
  std::uint64_t targets_count = 0;

  [[nodiscard]] bool is_mask() const { return (flags & kPlanItemIsMask) != 0; }
  [[nodiscard]] bool has_effects() const { return (flags & kPlanItemHasEffects) != 0; }
  [[nodiscard]] bool crops() const { return (flags & kPlanItemCropsChildren) != 0; }
  [[nodiscard]] bool inverted() const { return (flags & kPlanItemMaskInverted) != 0; }
};

struct MaskRef {
  std::int32_t target_id;
  std::uint32_t slot;
  bool inverted;
};

// A scope's mask references, ordered by target id and, within one id, as the masks listed them: an
// item finds its own by binary search instead of scanning every reference of the scope.
using ScopeRefs = std::vector<MaskRef>;

// What an item with a layer still has to do once its children (if any) are planned.
struct PendingItem {
  std::uint32_t row = 0;
  std::uint32_t parent_slot = 0;
  std::uint32_t layer = 0;
  bool is_group = false;
  std::size_t skip_command = 0;  // leaf only: index of the Skip whose count is filled in at the end
  std::vector<MaskRef> collected;
  ScopeRefs outer_refs;  // group only: the enclosing scope's references
};

class TapeBuilder {
 public:
  TapeBuilder(std::vector<ItemRow> rows, std::span<const float> floats) : rows_(std::move(rows)), floats_(floats) {
    const auto n = static_cast<std::int64_t>(rows_.size());
    children_.resize(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const ItemRow& row = rows_[i];
      if (row.is_mask()) {
        add_mask_row(row.parent >= 0 ? row.parent : -1, static_cast<std::uint32_t>(i));
      } else if (row.parent >= 0 && row.parent < n) {
        children_[static_cast<std::size_t>(row.parent)].push_back(static_cast<std::uint32_t>(i));
      } else {
        top_level_.push_back(static_cast<std::uint32_t>(i));
      }
    }
  }

  // nullopt when the items would collect more than kMaxMaskPairs mask pairs in all.
  std::optional<PlannedFrame> plan() {
    write(TapeOp::Alloc, 0, 0, 1);
    plan_scope_masks(-1, 0);
    for (std::uint32_t row : top_level_) {
      if (!plan_subtree(0, row)) return std::nullopt;
    }
    for (std::uint32_t slot : mask_slots_) write(TapeOp::Free, slot);
    write(TapeOp::Present, 0);
    write(TapeOp::End);
    return PlannedFrame{std::move(tape_), std::move(mask_pairs_), static_cast<std::int32_t>(peak_)};
  }

 private:
  void add_mask_row(std::int64_t key, std::uint32_t row) { mask_map_[key].push_back(row); }

  std::size_t write(TapeOp op, std::uint32_t a = 0, std::uint32_t b = 0, std::uint32_t c = 0, std::uint32_t d = 0,
                    std::uint32_t e = 0) {
    tape_.insert(tape_.end(), {static_cast<std::uint32_t>(op), a, b, c, d, e});
    return tape_.size() / kTapeWordsPerCommand - 1;
  }
  [[nodiscard]] std::size_t command_count() const { return tape_.size() / kTapeWordsPerCommand; }

  std::uint32_t allocate_slot() {
    if (!free_slots_.empty()) {
      const std::uint32_t slot = free_slots_.back();
      free_slots_.pop_back();
      return slot;
    }
    const std::uint32_t slot = counter_++;
    peak_ = std::max(peak_, counter_);
    return slot;
  }
  void release_slot(std::uint32_t slot) { free_slots_.push_back(slot); }

  // Draws the scope's masks once, up front, and makes their references the current list.
  void plan_scope_masks(std::int64_t key, std::uint32_t crop_space) {
    current_refs_.clear();
    if (const auto at = mask_map_.find(key); at != mask_map_.end()) {
      for (std::uint32_t mask_row : at->second) {
        const ItemRow& mask = rows_[mask_row];
        if (mask.targets_count == 0) continue;
        const std::uint32_t slot = allocate_slot();
        write(TapeOp::Alloc, slot, crop_space, 1);
        write(TapeOp::Draw, slot, mask_row);
        mask_slots_.push_back(slot);
        for (std::uint64_t t = 0; t < mask.targets_count; ++t) {
          const float element = floats_[static_cast<std::size_t>(mask.targets_start + t)];
          current_refs_.push_back({saturating_i32(element), slot, mask.inverted()});
        }
      }
    }
    std::stable_sort(current_refs_.begin(), current_refs_.end(),
                     [](const MaskRef& a, const MaskRef& b) { return a.target_id < b.target_id; });
  }

  // Plans one item and everything under it; an explicit stack keeps deep nesting off the call stack.
  // False when the mask pairs would pass their bound.
  bool plan_subtree(std::uint32_t parent_slot, std::uint32_t root_row) {
    struct Step {
      bool finish;
      std::uint32_t parent_slot;
      std::uint32_t row;
      std::size_t pending;  // index into pending_ for finish steps
    };
    std::vector<Step> steps{{false, parent_slot, root_row, 0}};
    while (!steps.empty()) {
      const Step step = steps.back();
      steps.pop_back();
      if (step.finish) {
        finish_item(step.pending);
        continue;
      }
      std::optional<std::size_t> group = begin_item(step.parent_slot, step.row);
      if (refused_) return false;
      if (!group) continue;
      const PendingItem& item = pending_[*group];
      if (item.is_group) {
        steps.push_back({true, 0, 0, *group});
        const auto& kids = children_[step.row];
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) steps.push_back({false, item.layer, *it, 0});
      } else {
        finish_item(*group);
      }
    }
    return true;
  }

  // Writes an item's opening commands. Gives the index of its pending record when it has a layer.
  std::optional<std::size_t> begin_item(std::uint32_t parent_slot, std::uint32_t n) {
    const ItemRow& row = rows_[n];
    if (row.opacity == 0.0f) {
      write(TapeOp::CountSkipped, 1);
      return std::nullopt;
    }
    const auto [first, last] =
        std::equal_range(current_refs_.begin(), current_refs_.end(), MaskRef{row.id, 0, false},
                         [](const MaskRef& a, const MaskRef& b) { return a.target_id < b.target_id; });
    pair_count_ += static_cast<std::uint64_t>(last - first);
    if (pair_count_ > kMaxMaskPairs) {
      refused_ = true;
      return std::nullopt;
    }
    std::vector<MaskRef> collected(first, last);
    const bool is_group = !children_[n].empty();
    const bool needs_layer = row.has_effects() || is_group || row.blend != 0 || !collected.empty();
    if (!needs_layer) {
      write(TapeOp::Draw, parent_slot, n);
      write(TapeOp::SkipIfDrawn, 2);
      write(TapeOp::CountSkipped, 1);
      write(TapeOp::Skip, 1);
      write(TapeOp::CountDrawn, 1);
      return std::nullopt;
    }
    PendingItem item;
    item.row = n;
    item.parent_slot = parent_slot;
    item.layer = allocate_slot();
    item.is_group = is_group;
    item.collected = std::move(collected);
    if (is_group) {
      const std::uint32_t crop = row.crops() ? 1 : 0;
      write(TapeOp::Alloc, item.layer, crop, 1);
      write(TapeOp::PushTransform, n, crop);
      item.outer_refs = std::move(current_refs_);
      plan_scope_masks(n, crop);
    } else {
      write(TapeOp::Alloc, item.layer, 0, 1);
      write(TapeOp::Draw, item.layer, n);
      write(TapeOp::SkipIfDrawn, 3);
      write(TapeOp::Free, item.layer);
      write(TapeOp::CountSkipped, 1);
      item.skip_command = write(TapeOp::Skip, 0);
      write(TapeOp::CountDrawn, 1);
    }
    pending_.push_back(std::move(item));
    return pending_.size() - 1;
  }

  void finish_item(std::size_t index) {
    assert(index + 1 == pending_.size() && "items finish in reverse order of their beginnings");
    PendingItem item = std::move(pending_[index]);
    pending_.pop_back();
    const ItemRow& row = rows_[item.row];
    std::uint32_t layer = item.layer;
    bool opacity_pending = false;
    if (item.is_group) {
      current_refs_ = std::move(item.outer_refs);
      write(TapeOp::PopTransform);
      // A cropping group is placed into a fresh layer; its opacity still applies when compositing.
      opacity_pending = true;
      if (row.crops()) {
        const std::uint32_t placed = allocate_slot();
        write(TapeOp::Alloc, placed, 0, 1);
        write(TapeOp::Place, placed, layer, item.row);
        write(TapeOp::Free, layer);
        release_slot(layer);
        layer = placed;
      }
      write(TapeOp::CountDrawn, 1);
    }
    if (row.has_effects()) write(TapeOp::Graph, layer, layer, item.row);
    if (!item.collected.empty()) {
      const auto first_pair = static_cast<std::uint32_t>(mask_pairs_.size() / 2);
      for (const MaskRef& ref : item.collected)
        mask_pairs_.insert(mask_pairs_.end(), {ref.slot, ref.inverted ? 1u : 0u});
      write(TapeOp::Mask, layer, layer, layer, first_pair, static_cast<std::uint32_t>(item.collected.size()));
    }
    if (row.blend != 0) {
      std::uint32_t faded = layer;
      if (row.opacity < 1.0f && opacity_pending) {
        faded = allocate_slot();
        write(TapeOp::Alloc, faded, 0, 1);
        write(TapeOp::Composite, faded, layer, 1, item.row);
      }
      const std::uint32_t result = allocate_slot();
      write(TapeOp::Alloc, result, 0, 0);
      write(TapeOp::Blend, result, item.parent_slot, faded, item.row);
      if (faded != layer) {
        write(TapeOp::Free, faded);
        release_slot(faded);
      }
      write(TapeOp::Free, layer);
      release_slot(layer);
      write(TapeOp::Free, item.parent_slot);
      write(TapeOp::Move, item.parent_slot, result);
      release_slot(result);
    } else {
      write(TapeOp::Composite, item.parent_slot, layer, opacity_pending ? 1 : 0, item.row);
      write(TapeOp::Free, layer);
      release_slot(layer);
    }
    if (!item.is_group) {
      const std::size_t after = command_count() - item.skip_command - 1;
      tape_[item.skip_command * kTapeWordsPerCommand + 1] = static_cast<std::uint32_t>(after);
    }
  }

  std::vector<ItemRow> rows_;
  std::span<const float> floats_;
  std::vector<std::vector<std::uint32_t>> children_;
  std::vector<std::uint32_t> top_level_;
  std::unordered_map<std::int64_t, std::vector<std::uint32_t>> mask_map_;  // key to its mask rows, in table order
  std::vector<std::uint32_t> tape_;
  std::vector<std::uint32_t> mask_pairs_;
  std::vector<std::uint32_t> free_slots_;
  std::uint32_t counter_ = 1;
  std::uint32_t peak_ = 1;
  ScopeRefs current_refs_;
  std::uint64_t pair_count_ = 0;  // mask pairs the items have collected so far
  bool refused_ = false;
  std::vector<std::uint32_t> mask_slots_;
  std::vector<PendingItem> pending_;
};

ItemRow read_item_row(std::span<const float> words) {
  ItemRow row;
  row.parent = saturating_i32(words[0]);
  row.id = saturating_i32(words[1]);
  row.flags = saturating_u32(words[2]);
  row.opacity = words[3];
  row.blend = saturating_i32(words[4]);
  row.targets_start = saturating_u64(words[5]);
  row.targets_count = saturating_u64(words[6]);
  return row;
}

}  // namespace

bool plan_frame_tables(std::span<const float> items, std::uint64_t item_count, std::span<const float> floats,
                       PlannedFrame& out) {
  if (item_count > items.size() / kPlanWordsPerItem) return false;
  std::uint64_t references = 0;
  std::vector<ItemRow> rows;
  rows.reserve(static_cast<std::size_t>(item_count));
  for (std::uint64_t i = 0; i < item_count; ++i) {
    rows.push_back(read_item_row(items.subspan(static_cast<std::size_t>(i) * kPlanWordsPerItem, kPlanWordsPerItem)));
    const ItemRow& row = rows.back();
    // A mask's target list must lie inside the float array; reading past it is refused.
    if (row.is_mask() && row.targets_count != 0 &&
        (row.targets_count > floats.size() || row.targets_start > floats.size() - row.targets_count)) {
      return false;
    }
    if (row.is_mask()) {
      references += row.targets_count;
      if (references > kMaxMaskReferences) return false;
    }
  }
  std::optional<PlannedFrame> planned = TapeBuilder(std::move(rows), floats).plan();
  if (!planned) return false;
  out = std::move(*planned);
  return true;
}

std::vector<TapeCommand> tape_commands(std::span<const std::uint32_t> tape) {
  std::vector<TapeCommand> commands;
  commands.reserve(tape.size() / kTapeWordsPerCommand);
  for (std::size_t i = 0; i + kTapeWordsPerCommand <= tape.size(); i += kTapeWordsPerCommand) {
    commands.push_back({tape[i], tape[i + 1], tape[i + 2], tape[i + 3], tape[i + 4], tape[i + 5]});
  }
  return commands;
}

}  // namespace lt::engine
