#include <gtest/gtest.h>

#include "document_edits/edit_test_support.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"
#include "lt/engine/document_edits/reading/clip_location.hpp"

namespace lt::engine {
namespace {

using testing::doc;

const Json kText = doc(R"({"id": "clip_3",
  "containers": {
    "transform": {"entries": [{"id": "e_tr_placement_3", "cap": "transform.placement"}]},
    "source": {"entries": [{"id": "e_src_text_font_1", "cap": "text.font"},
                           {"id": "f1", "cap": "shape.fill"}, {"id": "f2", "cap": "shape.fill"}]}},
  "properties": {"src.e_src_text_font_1.size": {"keyframes": [], "static": 0.1}}})");

TEST(PropertyKeys, ShortNamesDesignKeysAndFallThrough) {
  struct Case {
    const char* name;
    const char* key;
  };
  const Case cases[] = {
      {"angle", "tr.e_tr_placement_3.rotation"},
      {"size", "tr.e_tr_placement_3.scaleUniform"},
      {"textSize", "src.e_src_text_font_1.size"},
      {"tracking", "tracking"},  // not stored: the name itself
      {"text.font.size", "src.e_src_text_font_1.size"},
      {"shape.fill.color", "shape.fill.color"},  // two entries answer: unchanged
      {"Angle", "Angle"},
      {"center ", "center "},
  };
  for (const Case& c : cases) EXPECT_EQ(clip_param_key(kText, c.name), c.key) << c.name;
  EXPECT_EQ(clip_param_key(doc(R"({"id": "x"})"), "angle"), "angle");

  auto ambiguous = property_key_for(kText, "shape.fill.color");
  ASSERT_FALSE(ambiguous);
  EXPECT_EQ(ambiguous.error(), kAmbiguousCapName);
  EXPECT_FALSE(*entry_key_by_cap_name(kText, "shape.fill."));
}

TEST(PropertyKeys, RenameKeyEntry) {
  const std::vector<std::pair<std::string, std::string>> renames{{"e_fx_blur_2", "e_fx_blur_clip_3"}};
  EXPECT_EQ(rename_key_entry("fx.e_fx_blur_2.radius.x", renames), "fx.e_fx_blur_clip_3.radius.x");
  EXPECT_FALSE(rename_key_entry("size", renames));
  EXPECT_FALSE(rename_key_entry("fx.other.size", renames));
}

TEST(PropertyKeys, ScaleAxisKeyOnlyWhenTheAxisIsUnused) {
  Json clip = doc(R"({"containers": {"transform": {"entries": [{"id": "p", "cap": "transform.placement"}]}},
    "properties": {"tr.p.scale": {"static": [1, 1]}, "tr.p.scaleY": {"keyframes": [], "static": 1}}})");
  EXPECT_EQ(scale_axis_key(clip, "scaleY"), (std::pair<std::string, int>{"tr.p.scale", 1}));
  EXPECT_EQ(scale_axis_key(clip, "scaleX"), (std::pair<std::string, int>{"tr.p.scale", 0}));
  clip["properties"]["tr.p.scaleY"]["static"] = 2;
  EXPECT_FALSE(scale_axis_key(clip, "scaleY"));
  EXPECT_FALSE(scale_axis_key(clip, "size"));
}

TEST(PropertyKeys, CenterAxisKeysNeedBothAxes) {
  Json clip = doc(R"({"containers": {"transform": {"entries": [{"id": "p", "cap": "transform.placement"}]}},
    "properties": {"tr.p.positionX": {"static": 0.2}}})");
  EXPECT_FALSE(center_axis_keys(clip, "center"));
  clip["properties"]["tr.p.positionY"] = doc(R"({"static": 0.4})");
  EXPECT_TRUE(center_axis_keys(clip, "center"));
  EXPECT_FALSE(center_axis_keys(clip, "centerX"));
  EXPECT_EQ(clip_center_pair_keys(clip)->first, "tr.p.positionX");
}

}  // namespace
}  // namespace lt::engine
