#include <gtest/gtest.h>

#include "document_edits/edit_test_support.hpp"
#include "lt/engine/document_edits/bins_and_pool.hpp"
#include "lt/engine/document_edits/compositions.hpp"
#include "lt/engine/document_edits/text_and_stagger.hpp"

namespace lt::engine {
namespace {

using testing::doc;

TEST(CompFormat, RoundsClampsAndRefusesTheSame) {
  Json scene = doc(R"({"timelineWidth": 1920, "timelineHeight": 1080, "sceneFps": 30})");
  EXPECT_EQ(set_scene_format(scene, 1920, 1080, 30 + 1e-10).message, "already that format");
  ASSERT_TRUE(set_scene_format(scene, 1919.5, 8, 0.5).done());
  EXPECT_EQ(compact_json_text(scene),
            R"({"timelineWidth":1920.0,"timelineHeight":16.0,"sceneFps":1.0,"width":1920.0,"height":16.0})");
  ASSERT_TRUE(set_scene_format(scene, 20000, 1080, NAN).done());
  EXPECT_EQ(scene["timelineWidth"], 16384.0);
  EXPECT_EQ(scene["sceneFps"], 30.0);
  EXPECT_EQ(set_scene_format(scene, NAN, 1080, 30).message, "a frame size is a number of pixels");
}

TEST(CompFormat, DurationAndMarks) {
  Json scene = Json::object();
  EXPECT_TRUE(set_comp_duration(scene, 0).done());
  EXPECT_EQ(scene["duration"], 1.0);
  EXPECT_TRUE(set_comp_duration(scene, 2.5).done());
  EXPECT_EQ(scene["duration"], 3.0);
  EXPECT_TRUE(set_comp_duration(scene, 5000000).done());
  EXPECT_EQ(set_comp_duration(scene, 5000000).message, "the comp is already that long");
  EXPECT_EQ(set_comp_duration(scene, INFINITY).message, "not a number");

  Json marks = doc(R"({"workEnd": 100})");
  EXPECT_TRUE(set_in_mark(marks, 99.5).done());
  EXPECT_EQ(compact_json_text(marks), R"({"workStart":100.0})");
  marks = doc(R"({"workEnd": 100})");
  EXPECT_TRUE(set_in_mark(marks, -3).done());
  EXPECT_EQ(compact_json_text(marks), R"({"workEnd":100,"workStart":0.0})");
  marks = doc(R"({"workStart": 40})");
  EXPECT_TRUE(set_out_mark(marks, 0.2).done());
  EXPECT_EQ(compact_json_text(marks), R"({"workEnd":1.0})");
  EXPECT_EQ(set_in_mark(marks, std::nullopt).message, "no In mark");
  marks = doc(R"({"workStart": null})");
  EXPECT_TRUE(clear_work_area(marks).done());
  EXPECT_EQ(clear_work_area(marks).message, "nothing was marked");
}

Json project() {
  return doc(
      R"({"bins": [{"id": "bin_1", "name": "A"}, {"id": "bin_2", "name": "B"}, {"id": "bin_3", "parent": "bin_1"},
    {"id": "bin_4"}, {"id": 5}, {"id": "bin_4", "name": "dup"}],
    "timelines": [{"id": "tl_1", "name": "Main", "bin": "bin_2"}, {"id": "tl_2", "name": 3}],
    "media": [{"id": "media_1", "bins": [null, "bin_4", "bin_4", 5]}, {"id": "media_2"}],
    "toolDefaults": {"b": 1, "a": 2, "B": null}})");
}

TEST(Bins, RemoveOnlyEmptyBins) {
  Json doc_ = project();
  EXPECT_EQ(remove_bin(doc_, "bin_1").message, "this bin is not empty");
  EXPECT_EQ(remove_bin(doc_, "bin_2").message, "this bin is not empty");
  EXPECT_EQ(remove_bin(doc_, "bin_4").message, "this bin is not empty");
  EXPECT_EQ(remove_bin(doc_, "zz").message, "no such bin");
  doc_["media"][0]["bins"] = Json::array();
  EXPECT_TRUE(remove_bin(doc_, "bin_4").done());
  EXPECT_EQ(doc_["bins"].size(), 4u);
}

TEST(Bins, RenameChecksSiblingsAndTrims) {
  Json doc_ = project();
  EXPECT_TRUE(rename_bin(doc_, "bin_2", "  Titles  ").done());
  EXPECT_EQ(doc_["bins"][1]["name"], "Titles");
  EXPECT_EQ(rename_bin(doc_, "bin_2", "   ").message, "a bin needs a name");
  EXPECT_EQ(rename_bin(doc_, "bin_2", "A").message, "another bin here already has that name");
  EXPECT_EQ(rename_bin(doc_, "bin_2", "Bin").message, "another bin here already has that name");
  EXPECT_TRUE(rename_bin(doc_, "bin_3", "A").done());
  EXPECT_TRUE(rename_bin(doc_, "bin_2", "Titles").done());
  EXPECT_EQ(rename_bin(doc_, "bin_9", "X").message, "no such bin");
}

TEST(Bins, Lookups) {
  Json doc_ = project();
  EXPECT_EQ(media_bins(doc_, "media_1"), (std::vector<MediaBinEntry>{std::nullopt, std::string("bin_4")}));
  EXPECT_EQ(media_bins(doc_, "media_2"), (std::vector<MediaBinEntry>{std::nullopt}));
  EXPECT_TRUE(media_bins(doc_, "media_9").empty());
  EXPECT_TRUE(bin_is_within(doc_, "bin_3", "bin_1"));
  EXPECT_TRUE(bin_is_within(doc_, "bin_1", "bin_1"));
  doc_["bins"][0]["parent"] = "bin_3";
  EXPECT_FALSE(bin_is_within(doc_, "bin_1", "bin_9"));
  EXPECT_EQ(composition_bin(doc_, "tl_1"), "bin_2");
  EXPECT_FALSE(composition_name(doc_, "tl_2"));
  EXPECT_EQ(tool_default_keys(doc_), (std::vector<std::string>{"B", "a", "b"}));
  EXPECT_EQ(tool_default(doc_, "B"), Json(nullptr));
}

TEST(TextBox, ModeAndFontKeepBothCopies) {
  Json scene = testing::scene_with_clips(R"([{"id": "t", "objectType": "text", "duration": 1,
    "containers": {"source": {"entries": [{"id": "lay", "cap": "text.layout"}, {"id": "font", "cap": "text.font"}]}},
    "properties": {"src.font.family": {"keyframes": [{"frame": 0, "value": "X"}], "static": "Y"}}},
    {"id": "plain", "objectType": "text", "duration": 1, "textProps": {"textMode": "titles"}},
    {"id": "r", "objectType": "rectangle", "duration": 1}])");
  ASSERT_TRUE(set_text_box_mode(scene, "t", true, 0.001, 9).done());
  const Json& text = scene["tracks"][0]["clips"][0];
  EXPECT_EQ(text["textProps"]["boxWidth"], 0.01);
  EXPECT_EQ(text["properties"]["src.lay.height"]["static"], 4.0);
  EXPECT_TRUE(set_text_box_mode(scene, "t", false, 1, 1).done());
  EXPECT_EQ(text["textProps"]["boxHeight"], 4.0);
  EXPECT_EQ(set_text_box_mode(scene, "plain", false, 1, 1).message, "already that");
  EXPECT_EQ(set_text_box_mode(scene, "r", true, 1, 1).message, "not a text clip");

  ASSERT_TRUE(set_text_font_family(scene, "t", "Inter", "Bold").done());
  EXPECT_EQ(compact_json_text(text["properties"]["src.font.family"]), R"({"keyframes":[],"static":"Inter"})");
  EXPECT_EQ(set_text_font_family(scene, "t", "Inter", "Bold").message, "it is already that font");
}

}  // namespace
}  // namespace lt::engine
