// The fixed orders of the navigator map's links and of a font family's style names.
#include <gtest/gtest.h>

#include <algorithm>

#include "lt/app/fonts/font_face_order.hpp"
#include "lt/app/ui_navigator/map_link_order.hpp"

namespace lt::app {
namespace {

using navigator::MapLink;
using navigator::MapNode;

TEST(MapLinkOrder, ChildrenByEarliestStartThenName) {
  const std::vector<MapNode> nodes{{"root"}, {"b"}, {"a"}, {"c"}, {"d"}};
  const float nan = std::nanf("");
  std::vector<MapLink> links{{0, 4, {}}, {0, 1, {30, 10}}, {0, 2, {10, nan}}, {0, 3, {nan, 5}}};
  std::stable_sort(links.begin(), links.end(),
                   [&](const MapLink& x, const MapLink& y) { return navigator::child_link_order(x, y, nodes); });
  std::vector<std::size_t> children;
  for (const auto& link : links) children.push_back(link.child);
  EXPECT_EQ(children, (std::vector<std::size_t>{3, 2, 1, 4}));  // c at 5; a and b tie at 10; d has none

  std::vector<MapLink> parents{{1, 0, {}}, {3, 0, {}}, {2, 0, {}}};
  std::stable_sort(parents.begin(), parents.end(),
                   [&](const MapLink& x, const MapLink& y) { return navigator::parent_link_order(x, y, nodes); });
  EXPECT_EQ(parents[0].parent, 2u);
  const std::set<std::size_t> chosen{3, 1};
  std::vector<MapLink> upward{{2, 0, {}}, {3, 0, {}}, {4, 0, {}}, {1, 0, {}}};
  std::stable_sort(upward.begin(), upward.end(),
                   [&](const MapLink& x, const MapLink& y) { return navigator::upward_parent_order(x, y, chosen); });
  std::vector<std::size_t> order;
  for (const auto& link : upward) order.push_back(link.parent);
  EXPECT_EQ(order, (std::vector<std::size_t>{3, 1, 2, 4}));
}

TEST(FontFaceOrder, SlantWeightThenName) {
  EXPECT_EQ(std::get<1>(font_face_sort_key("semibold")), 3);
  EXPECT_EQ(std::get<1>(font_face_sort_key("extralight")), 1);
  EXPECT_EQ(std::get<1>(font_face_sort_key("thin")), 6);
  EXPECT_EQ(std::get<1>(font_face_sort_key("Regular")), 6);
  EXPECT_EQ(std::get<1>(font_face_sort_key("regular")), 0);
  std::vector<std::string> styles{"bold italic", "heavy", "regular", "light", "italic", "bold"};
  std::stable_sort(styles.begin(), styles.end(), [](const std::string& a, const std::string& b) {
    return font_face_sort_key(a) < font_face_sort_key(b);
  });
  EXPECT_EQ(styles, (std::vector<std::string>{"regular", "light", "bold", "heavy", "bold italic", "italic"}));
}

}  // namespace
}  // namespace lt::app
