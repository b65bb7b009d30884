#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>

#include "lt/engine/frame/engine_abi.hpp"
#include "lt/engine/frame/tape.hpp"

namespace lt::engine {
namespace {

using Op = TapeOp;

struct Item {
  float parent = -1, id = 0, flags = 0, opacity = 1, blend = 0, start = 0, count = 0;
};

TapeCommand cmd(Op op, std::uint32_t a = 0, std::uint32_t b = 0, std::uint32_t c = 0, std::uint32_t d = 0,
                std::uint32_t e = 0) {
  return {static_cast<std::uint32_t>(op), a, b, c, d, e};
}

struct Plan {
  std::int32_t result;
  std::vector<TapeCommand> tape;
  std::vector<std::uint32_t> pairs;
};

Plan plan(const std::vector<Item>& items, const std::vector<float>& floats = {}) {
  float* words = plan_items_buffer(items.size() * 8);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    const float row[8] = {it.parent, it.id, it.flags, it.opacity, it.blend, it.start, it.count, 0};
    std::memcpy(words + i * 8, row, sizeof row);
  }
  float* f = plan_floats_buffer(floats.size());
  if (!floats.empty()) std::memcpy(f, floats.data(), floats.size() * sizeof(float));
  Plan p;
  p.result = plan_frame(items.size());
  p.tape = tape_commands({tape_ptr(), tape_len()});
  p.pairs.assign(mask_pairs_ptr(), mask_pairs_ptr() + mask_pairs_len());
  return p;
}

TEST(FramePlanner, EmptyFrameAllocatesPresentsAndEnds) {
  const Plan p = plan({});
  EXPECT_EQ(p.result, 1);
  EXPECT_EQ(p.tape, (std::vector{cmd(Op::Alloc, 0, 0, 1), cmd(Op::Present), cmd(Op::End)}));
  EXPECT_TRUE(p.pairs.empty());
}

TEST(FramePlanner, PlainLeafDrawsStraightIntoTheFrame) {
  const Plan p = plan({Item{}});
  EXPECT_EQ(p.result, 1);
  EXPECT_EQ(p.tape, (std::vector{cmd(Op::Alloc, 0, 0, 1), cmd(Op::Draw, 0, 0), cmd(Op::SkipIfDrawn, 2),
                                 cmd(Op::CountSkipped, 1), cmd(Op::Skip, 1), cmd(Op::CountDrawn, 1), cmd(Op::Present),
                                 cmd(Op::End)}));
}

TEST(FramePlanner, TransparentItemIsOnlyCounted) {
  Item hidden;
  hidden.opacity = 0;
  EXPECT_EQ(plan({hidden}).tape,
            (std::vector{cmd(Op::Alloc, 0, 0, 1), cmd(Op::CountSkipped, 1), cmd(Op::Present), cmd(Op::End)}));
  hidden.opacity = NAN;  // NaN is not zero: planned
  EXPECT_EQ(plan({hidden}).tape.size(), 8u);
}

TEST(FramePlanner, LeafWithEffectsGetsALayer) {
  Item fx;
  fx.flags = kPlanItemHasEffects;
  const Plan p = plan({fx});
  EXPECT_EQ(p.result, 2);
  EXPECT_EQ(p.tape, (std::vector{cmd(Op::Alloc, 0, 0, 1), cmd(Op::Alloc, 1, 0, 1), cmd(Op::Draw, 1, 0),
                                 cmd(Op::SkipIfDrawn, 3), cmd(Op::Free, 1), cmd(Op::CountSkipped, 1), cmd(Op::Skip, 4),
                                 cmd(Op::CountDrawn, 1), cmd(Op::Graph, 1, 1, 0), cmd(Op::Composite, 0, 1, 0, 0),
                                 cmd(Op::Free, 1), cmd(Op::Present), cmd(Op::End)}));
}

TEST(FramePlanner, BlendedLeafAndGroupFadeOnlyWhenOpacityIsStillToApply) {
  Item leaf;
  leaf.blend = 3;
  leaf.opacity = 0.5f;
  const Plan l = plan({leaf});
  EXPECT_EQ(l.result, 3);
  EXPECT_EQ(std::vector(l.tape.begin() + 7, l.tape.end()),
            (std::vector{cmd(Op::CountDrawn, 1), cmd(Op::Alloc, 2, 0, 0), cmd(Op::Blend, 2, 0, 1, 0), cmd(Op::Free, 1),
                         cmd(Op::Free, 0), cmd(Op::Move, 0, 2), cmd(Op::Present), cmd(Op::End)}));

  Item group = leaf;
  Item child;
  child.parent = 0;
  const Plan g = plan({group, child});
  EXPECT_EQ(g.result, 4);
  EXPECT_EQ(g.tape, (std::vector{cmd(Op::Alloc, 0, 0, 1),
                                 cmd(Op::Alloc, 1, 0, 1),
                                 cmd(Op::PushTransform, 0, 0),
                                 cmd(Op::Draw, 1, 1),
                                 cmd(Op::SkipIfDrawn, 2),
                                 cmd(Op::CountSkipped, 1),
                                 cmd(Op::Skip, 1),
                                 cmd(Op::CountDrawn, 1),
                                 cmd(Op::PopTransform),
                                 cmd(Op::CountDrawn, 1),
                                 cmd(Op::Alloc, 2, 0, 1),
                                 cmd(Op::Composite, 2, 1, 1, 0),
                                 cmd(Op::Alloc, 3, 0, 0),
                                 cmd(Op::Blend, 3, 0, 2, 0),
                                 cmd(Op::Free, 2),
                                 cmd(Op::Free, 1),
                                 cmd(Op::Free, 0),
                                 cmd(Op::Move, 0, 3),
                                 cmd(Op::Present),
                                 cmd(Op::End)}));
}

TEST(FramePlanner, CroppingGroupIsPlacedAndKeepsItsOpacity) {
  Item group;
  group.flags = kPlanItemCropsChildren;
  group.opacity = 0.25f;
  Item child;
  child.parent = 0;
  const Plan p = plan({group, child});
  EXPECT_EQ(p.result, 3);
  EXPECT_EQ(p.tape,
            (std::vector{cmd(Op::Alloc, 0, 0, 1), cmd(Op::Alloc, 1, 1, 1), cmd(Op::PushTransform, 0, 1),
                         cmd(Op::Draw, 1, 1), cmd(Op::SkipIfDrawn, 2), cmd(Op::CountSkipped, 1), cmd(Op::Skip, 1),
                         cmd(Op::CountDrawn, 1), cmd(Op::PopTransform), cmd(Op::Alloc, 2, 0, 1),
                         cmd(Op::Place, 2, 1, 0), cmd(Op::Free, 1), cmd(Op::CountDrawn, 1),
                         cmd(Op::Composite, 0, 2, 1, 0), cmd(Op::Free, 2), cmd(Op::Present), cmd(Op::End)}));
}

TEST(FramePlanner, TopLevelMaskIsDrawnFirstAndNamedByItsTarget) {
  Item mask;
  mask.flags = kPlanItemIsMask;
  mask.start = 0;
  mask.count = 1;
  Item target;
  target.id = 5;
  const Plan p = plan({mask, target}, {5.0f});
  EXPECT_EQ(p.result, 3);
  EXPECT_EQ(p.tape, (std::vector{cmd(Op::Alloc, 0, 0, 1), cmd(Op::Alloc, 1, 0, 1), cmd(Op::Draw, 1, 0),
                                 cmd(Op::Alloc, 2, 0, 1), cmd(Op::Draw, 2, 1), cmd(Op::SkipIfDrawn, 3),
                                 cmd(Op::Free, 2), cmd(Op::CountSkipped, 1), cmd(Op::Skip, 4), cmd(Op::CountDrawn, 1),
                                 cmd(Op::Mask, 2, 2, 2, 0, 1), cmd(Op::Composite, 0, 2, 0, 1), cmd(Op::Free, 2),
                                 cmd(Op::Free, 1), cmd(Op::Present), cmd(Op::End)}));
  EXPECT_EQ(p.pairs, (std::vector<std::uint32_t>{1, 0}));

  mask.flags = kPlanItemIsMask | kPlanItemMaskInverted;
  EXPECT_EQ(plan({mask, target}, {5.0f}).pairs, (std::vector<std::uint32_t>{1, 1}));
}

TEST(FramePlanner, MasksOutsideAGroupNeverReachItsChildren) {
  Item mask;
  mask.flags = kPlanItemIsMask;
  mask.count = 1;
  Item group;
  group.id = 9;
  Item child;
  child.parent = 1;
  child.id = 5;
  const Plan p = plan({mask, group, child}, {5.0f});
  for (const TapeCommand& c : p.tape) EXPECT_NE(c.opcode(), Op::Mask);
}

TEST(FramePlanner, EmptyMaskAndSiblingSlotReuse) {
  Item mask;
  mask.flags = kPlanItemIsMask;
  const Plan empty_mask = plan({mask});
  EXPECT_EQ(empty_mask.result, 1);
  EXPECT_EQ(empty_mask.tape.size(), 3u);

  Item fx;
  fx.flags = kPlanItemHasEffects;
  EXPECT_EQ(plan({fx, fx}).result, 2);
}

TEST(FramePlanner, RefusalsLeaveOutputsAsTheyWere) {
  const Plan before = plan({Item{}});
  float* words = plan_items_buffer(8);
  (void)words;
  EXPECT_EQ(plan_frame(2), -1);
  EXPECT_EQ(tape_commands({tape_ptr(), tape_len()}), before.tape);

  Item mask;
  mask.flags = kPlanItemIsMask;
  mask.start = 1;
  mask.count = 1;  // reaches past the one-element float array
  EXPECT_EQ(plan({mask}, {5.0f}).result, -1);
  mask.start = 1e30f;
  mask.count = 1e30f;
  EXPECT_EQ(plan({mask}, {5.0f}).result, -1);
}

TEST(FramePlanner, ItemsCollectTheirMaskReferencesInListOrder) {
  // Mask A (slot 1) names 5, 6, 5; mask B (slot 2, inverted) names 6, 5; nothing names 7.
  Item a;
  a.flags = kPlanItemIsMask;
  a.count = 3;
  Item b;
  b.flags = kPlanItemIsMask | kPlanItemMaskInverted;
  b.start = 3;
  b.count = 2;
  Item five, six, seven;
  five.id = 5;
  six.id = 6;
  seven.id = 7;
  const Plan p = plan({a, b, five, six, seven}, {5, 6, 5, 6, 5});
  ASSERT_EQ(p.result, 4);
  EXPECT_EQ(p.pairs, (std::vector<std::uint32_t>{1, 0, 1, 0, 2, 1, 1, 0, 2, 1}));
  std::vector<std::pair<std::uint32_t, std::uint32_t>> masks;  // (first pair, count) of each Mask command
  for (const TapeCommand& c : p.tape) {
    if (c.opcode() == Op::Mask) masks.emplace_back(c.d, c.e);
  }
  EXPECT_EQ(masks, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0, 3}, {3, 2}}));
}

TEST(FramePlanner, MaskReferencesPastTheirBoundsAreRefused) {
  const auto half = static_cast<std::size_t>(kMaxMaskReferences / 2 + 1);
  Item wide_mask;
  wide_mask.flags = kPlanItemIsMask;
  wide_mask.count = static_cast<float>(half);
  Item few_mask = wide_mask;
  few_mask.count = 4096;
  Item target;
  target.id = 7;
  struct Case {
    const char* what;
    std::vector<Item> items;
    std::size_t floats;
    bool accepted;
  };
  const std::vector<Case> cases{
      {"one mask under the bound", {wide_mask}, half, true},
      {"two masks past it together", {wide_mask, wide_mask}, half, false},
      {"a mask every item collects 4096 times", {few_mask}, 4096, true},
  };
  for (const Case& c : cases) {
    const Plan before = plan({Item{}});
    EXPECT_EQ(plan(c.items, std::vector<float>(c.floats, 7.0f)).result >= 0, c.accepted) << c.what;
    if (!c.accepted) {
      EXPECT_EQ(tape_commands({tape_ptr(), tape_len()}), before.tape) << c.what;
    }
  }
  // 4097 items collecting 4096 pairs each pass the bound on mask pairs.
  std::vector<Item> items{few_mask};
  items.resize(4098, target);
  const Plan before = plan({Item{}});
  EXPECT_EQ(plan(items, std::vector<float>(4096, 7.0f)).result, -1);
  EXPECT_EQ(tape_commands({tape_ptr(), tape_len()}), before.tape);
  EXPECT_TRUE(std::vector<std::uint32_t>(mask_pairs_ptr(), mask_pairs_ptr() + mask_pairs_len()).empty());
}

TEST(FramePlanner, CyclesAndMaskChildrenAreNotPlanned) {
  Item self;
  self.parent = 0;
  Item under_mask;
  under_mask.parent = 2;
  Item mask;
  mask.flags = kPlanItemIsMask;
  const Plan p = plan({self, under_mask, mask});
  EXPECT_EQ(p.tape.size(), 3u);
}

TEST(FramePlanner, DeepNestingDoesNotExhaustTheStack) {
  std::vector<Item> chain(200000);
  for (std::size_t i = 1; i < chain.size(); ++i) chain[i].parent = static_cast<float>(i - 1);
  const Plan p = plan(chain);
  EXPECT_EQ(p.result, static_cast<std::int32_t>(chain.size()));
  EXPECT_EQ(p.tape.back(), cmd(Op::End));
}

TEST(FramePlanner, ThreadsKeepTheirOwnTapes) {
  const Plan mine = plan({Item{}});
  std::thread other([] { (void)plan({}); });
  other.join();
  EXPECT_EQ(tape_commands({tape_ptr(), tape_len()}), mine.tape);
}

}  // namespace
}  // namespace lt::engine

namespace lt::engine {
namespace {

static_assert(engine_abi_version() == 11);
static_assert(bytes_per_pixel(2) == 8 && bytes_per_pixel(0x102) == 8);
static_assert(bytes_per_pixel(0) == 4 && bytes_per_pixel(1) == 4 && bytes_per_pixel(3) == 4);

}  // namespace
}  // namespace lt::engine
