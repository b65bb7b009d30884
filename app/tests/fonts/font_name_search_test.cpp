// Family name suggestions: containment first, then edit distance, at most five.
#include "lt/app/fonts/font_name_search.hpp"

#include <gtest/gtest.h>

namespace lt::app {
namespace {

TEST(FontNameSearch, DistancesAndSuggestions) {
  EXPECT_EQ(font_name_distance("Arial", "arail"), 2u);
  EXPECT_EQ(font_name_distance("", "abc"), 3u);
  EXPECT_EQ(font_name_distance("Ünï", "ünï"), 0u);
  FontFamilies families;
  for (const char* name : {"Arial", "Arial Black", "Inter", "Noto Sans", "Tahoma", "Verdana", "Zed"}) {
    families[name] = {};
  }
  EXPECT_EQ(nearest_families(families, "  black "),
            (std::vector<std::string>{"Arial Black", "Arial", "Inter", "Zed", "Tahoma"}));
  FontFamilies few{{"Inter", {}}, {"Arial", {}}};
  EXPECT_EQ(nearest_families(few, "x").size(), 2u);
}

}  // namespace
}  // namespace lt::app
