#include <cstring>

#include <gtest/gtest.h>

#include "lt/engine/frame/scene_time_walk.hpp"

namespace lt::engine {
namespace {

struct Item {
  double parent = -1, start = 0, duration = 1, offset = 0, flags = 0;
};

void load(const std::vector<Item>& items) {
  double* w = eval_input_buffer(items.size() * 8);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const double row[8] = {items[i].parent, 0, items[i].start, items[i].duration, items[i].offset, items[i].flags, 0, 0};
    std::memcpy(w + i * 8, row, sizeof row);
  }
}

std::vector<double> rows() { return {eval_output_ptr(), eval_output_ptr() + eval_output_len()}; }
std::vector<std::uint32_t> spans() { return {eval_spans_ptr(), eval_spans_ptr() + eval_spans_len()}; }

TEST(SceneTimeWalk, ItemIsActiveOnAHalfOpenSpan) {
  load({{-1, 10, 5, 0.5, 0}});
  EXPECT_EQ(walk_scene_at(1, 9), 0);
  EXPECT_EQ(walk_scene_at(1, 10), 1);
  EXPECT_EQ(rows(), (std::vector<double>{0, -1, 1, 0}));
  EXPECT_EQ(walk_scene_at(1, 15), 0);
}

TEST(SceneTimeWalk, GroupsWalkChildrenInLocalTime) {
  load({{-1, 10, 10, 0, 1}, {0, 2, 3, 0, 0}});
  EXPECT_EQ(walk_scene_at(2, 13), 2);
  EXPECT_EQ(rows(), (std::vector<double>{0, -1, 3, 1, 1, 0, 1, 0}));
  load({{-1, 10, 10, 0, 0}, {0, 2, 3, 0, 0}});
  EXPECT_EQ(walk_scene_at(2, 13), 1);
  load({{-1, 10, 10, 0, 5}, {0, 2, 3, 0, 0}});  // disabled group: nothing under it either
  EXPECT_EQ(walk_scene_at(2, 13), 0);
}

TEST(SceneTimeWalk, SpansPerTimeAndOffsetRounding) {
  load({{-1, 0, 1, -0.5, 0}, {-1, 0, 1, 2.5, 0}});
  EXPECT_EQ(walk_scene_times(2, 0, 2, 1), 2);
  EXPECT_EQ(spans(), (std::vector<std::uint32_t>{0, 2, 2, 0}));
  EXPECT_EQ(rows()[2], 0);
  EXPECT_EQ(rows()[6], 3);
}

TEST(SceneTimeWalk, RefusalsKeepOutputs) {
  load({{-1, 0, 1, 0, 0}});
  ASSERT_EQ(walk_scene_at(1, 0), 1);
  EXPECT_EQ(walk_scene_times(1, 0, 0, 1), -1);
  EXPECT_EQ(walk_scene_at(2, 0), -1);
  load({{0, 0, 1, 0, 0}});
  EXPECT_EQ(walk_scene_at(1, 0), -1);
  load({{1, 0, 1, 0, 0}, {-1, 0, 1, 0, 0}});
  EXPECT_EQ(walk_scene_at(2, 0), -1);
  EXPECT_EQ(rows(), (std::vector<double>{0, -1, 0, 0}));
}

TEST(SceneTimeWalk, DeepNestingIsWalkedWithoutRecursion) {
  std::vector<Item> chain(100000, Item{-1, 0, 1e9, 0, 1});
  for (std::size_t i = 1; i < chain.size(); ++i) chain[i].parent = static_cast<double>(i - 1);
  load(chain);
  EXPECT_EQ(walk_scene_at(chain.size(), 0), 100000);
}

}  // namespace
}  // namespace lt::engine
