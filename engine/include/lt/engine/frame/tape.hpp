#pragma once
// The tape: the frame planner's linear program of slot commands that a renderer executes to
// composite one frame.
//
// The planner reads a flat table of drawable items (8 floats per item) and writes fixed-size
// commands (6 words each: opcode, then operands a..e; unused operands are 0) over numbered slots.
// Slot 0 is the frame itself; every other slot holds at most one render target of the frame's size
// and a "drawn" flag. Items are named by their row index in the caller's own table.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace lt::engine {

// Opcodes; D destination slot, S source slot, N item row, n a count.
enum class TapeOp : std::uint32_t {
  End = 0,             // stop executing
  Alloc = 1,           // a=S b=crop space c=clear: fresh target in S (drawn flag set); clear to transparent if c != 0
  Free = 2,            // a=S: release S's target; drawn flag clear
  Draw = 3,            // a=S b=N: draw item N at its opacity under the current transform; drawn condition and
                       //          S's drawn flag = whether anything was drawn
  SkipIfDrawn = 4,     // a=n: if the drawn condition is set skip n commands (it stays set); otherwise clear it
  Skip = 5,            // a=n: skip the next n commands
  Composite = 6,       // a=D b=S c=use opacity d=N: S over D, at N's opacity when c == 1; S keeps its target
  Place = 7,           // a=D b=S c=N: S over D transformed by N's own transform; S keeps its target
  Blend = 8,           // a=D b=backdrop c=source d=N: D = blend(backdrop, source) with N's blend mode
  Graph = 9,           // a=D b=S c=N: N's effect chain applied to S, result in D (unchanged without effects)
  Mask = 10,           // a=D b=S c=S d=first pair e=n: S times each listed mask (pairs with an empty or undrawn
                       //          mask slot are ignored), result in D
  PushTransform = 11,  // a=N b=no compose: push; unless b == 1 the current transform is composed with N's
  PopTransform = 12,   // restore the last pushed transform (nothing when none is pushed)
  Unsupported = 13,    // never written by the planner; readers report it
  Present = 14,        // a=S: S's target becomes the frame's output; S becomes empty
  CountDrawn = 15,     // a=n: statistics only
  CountSkipped = 16,   // a=n: statistics only
  Move = 17,           // a=D b=S: D releases its target and takes S's target and drawn flag; S becomes empty
};

inline constexpr std::uint32_t kTapeOpCount = 18;
inline constexpr std::size_t kTapeWordsPerCommand = 6;
inline constexpr std::size_t kPlanWordsPerItem = 8;

// One tape command as the six words it is stored as.
struct TapeCommand {
  std::uint32_t op = 0;
  std::uint32_t a = 0, b = 0, c = 0, d = 0, e = 0;

  [[nodiscard]] TapeOp opcode() const { return static_cast<TapeOp>(op); }
  friend bool operator==(const TapeCommand&, const TapeCommand&) = default;
};
static_assert(sizeof(TapeCommand) == kTapeWordsPerCommand * sizeof(std::uint32_t));

// Item table words (all floats): parent, id, flags, opacity, blend mode, targets start, targets count, unused.
inline constexpr std::uint32_t kPlanItemIsMask = 1u << 0;
inline constexpr std::uint32_t kPlanItemHasEffects = 1u << 1;
inline constexpr std::uint32_t kPlanItemCropsChildren = 1u << 2;
inline constexpr std::uint32_t kPlanItemMaskInverted = 1u << 3;

// Blend modes 16 and 17 are the Mask command's own use of the blend pass; items never carry them.
inline constexpr std::uint32_t kBlendModeMask = 16;
inline constexpr std::uint32_t kBlendModeInvertedMask = 17;

// A planned frame: the tape (6 words per command, no header), the mask pairs (mask slot, inverted 0/1)
// and the peak number of slots the tape uses, slot 0 included.
struct PlannedFrame {
  std::vector<std::uint32_t> tape;
  std::vector<std::uint32_t> mask_pairs;
  std::int32_t peak_slots = 1;
};

// Bounds on what masks may ask of one plan: target list elements over all mask rows, and mask pairs
// the items collect. Real compositions stay far below; past them a plan would only exhaust memory.
inline constexpr std::uint64_t kMaxMaskReferences = std::uint64_t{1} << 22;
inline constexpr std::uint64_t kMaxMaskPairs = std::uint64_t{1} << 24;

// Plans `item_count` items of `items` (8 words each) with the mask target lists in `floats`.
// Refuses (gives false, `out` untouched) when `items` is shorter than 8 * item_count, a mask's
// target range reaches past the end of `floats`, or the masks pass one of the bounds above.
[[nodiscard]] bool plan_frame_tables(std::span<const float> items, std::uint64_t item_count,
                                     std::span<const float> floats, PlannedFrame& out);

// Reads the tape words as commands; a trailing partial command is ignored.
[[nodiscard]] std::vector<TapeCommand> tape_commands(std::span<const std::uint32_t> tape);

// ---- Flat entry points on the calling thread's buffers ----
// Size the item table / float array to n zeroed floats and give their address (nullptr only when n
// is unreasonably large). Fill them, call plan_frame, then read tape and mask pairs before the next
// plan_frame on this thread.
[[nodiscard]] float* plan_items_buffer(std::uint64_t n);
[[nodiscard]] float* plan_floats_buffer(std::uint64_t n);
// The peak slot count (at least 1), or -1 when refused (outputs then keep what they held).
[[nodiscard]] std::int32_t plan_frame(std::uint64_t item_count);
[[nodiscard]] std::uint64_t tape_len();
[[nodiscard]] const std::uint32_t* tape_ptr();
[[nodiscard]] std::uint64_t mask_pairs_len();
[[nodiscard]] const std::uint32_t* mask_pairs_ptr();

}  // namespace lt::engine
