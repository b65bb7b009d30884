#include "lt/engine/stagger/stagger_rows.hpp"

#include <gtest/gtest.h>

namespace lt::engine {
namespace {

Json parsed(std::string_view text) { return parse_json(text).value(); }

// A text clip with a placement, relative rows "r", a fill "f", two blur effects (the second off)
// and a Stagger card.
Json text_clip(std::string_view connected, std::string_view properties, bool card_on = true) {
  return parsed(std::string(R"({"id": "c", "objectType": "text", "containers": {
    "transform": {"entries": [{"id": "t", "cap": "transform.placement"}]},
    "source": {"entries": [{"id": "r", "cap": "text.relative"}, {"id": "f", "cap": "text.fill"}]},
    "effects": {"entries": [{"id": "s", "cap": "stagger", "on": )") +
                (card_on ? "true" : "false") + R"(, "connected": )" + std::string(connected) + R"(},
      {"id": "b1", "cap": "blur"}, {"id": "b2", "cap": "blur", "on": false}]}},
    "properties": )" +
                std::string(properties) + "}");
}

TEST(StaggerRows, RecognisingKeys) {
  const ClipModel clip = read_clip_model(text_clip("[]", "{}"));
  EXPECT_EQ(stagger_row_of_key(clip, "text.opacity")->kind, StaggerRow::Kind::Relative);
  EXPECT_EQ(stagger_row_of_key(clip, "src.r.scale")->param, RelativeParam::Scale);
  EXPECT_EQ(stagger_row_of_key(clip, "opacity")->kind, StaggerRow::Kind::Transform);
  EXPECT_EQ(stagger_row_of_key(clip, "tr.t.rotation")->param, RelativeParam::Rotation);
  const auto softness = stagger_row_of_key(clip, "softness");
  EXPECT_EQ(softness->kind, StaggerRow::Kind::Paint);
  EXPECT_EQ(softness->channel, StaggerChannel::Blur);
  EXPECT_EQ(stagger_row_of_key(clip, "src.f.opacity")->channel, StaggerChannel::Opacity);
  EXPECT_EQ(stagger_row_of_key(clip, "stroke.blur")->paint, StaggerPaint::Stroke);
  EXPECT_EQ(stagger_row_of_key(clip, "fx.b2.size")->entry_id, "b2");
  EXPECT_EQ(stagger_row_of_key(clip, "fx.b2"), stagger_row_of_key(clip, "fx.b2.size"));
  EXPECT_EQ(stagger_row_of_key(clip, "blur.size")->entry_id, "b1");
  EXPECT_FALSE(stagger_row_of_key(clip, "fx.s.amount"));
  EXPECT_FALSE(stagger_row_of_key(clip, "src.f.color"));

  const ClipModel bare = read_clip_model(parsed(R"({"id": "x"})"));
  EXPECT_FALSE(stagger_row_of_key(bare, "blur.size"));
  EXPECT_FALSE(stagger_slot_model_key(bare, *stagger_row_of_key(bare, "softness")));
}

TEST(StaggerRows, OfferedRowsAndKeys) {
  const auto options = stagger_row_labels(read_clip_model(text_clip("[]", "{}")));
  std::vector<std::string> labels;
  for (const auto& option : options) labels.push_back(option.label);
  ASSERT_EQ(options.size(), 5u + 4u + 2u + 2u);
  EXPECT_EQ(labels[0], "Relative transform Position");
  EXPECT_EQ(labels[5], "Transform Position -- its keys move onto the relative row");
  EXPECT_EQ(labels[9], "Fill Opacity");
  EXPECT_EQ(labels[10], "Fill Blur");
  EXPECT_EQ(labels[11], "Gaussian blur Size");
  EXPECT_EQ(options[5].property_key, "src.r.position");
  EXPECT_EQ(options[5].design_key, "transform.position");
  EXPECT_EQ(options[10].property_key, "src.f.blur");
  EXPECT_EQ(options[11].design_key, "blur.size");
  EXPECT_EQ(options[12].design_key, "blur2.size");
  EXPECT_EQ(options[12].property_key, "fx.b2.size");
  EXPECT_EQ(compact_json_text(relative_row_identity(RelativeParam::Scale)), "[1,1]");
  EXPECT_TRUE(relative_row_is_pair(RelativeParam::Anchor));
  EXPECT_FALSE(relative_row_is_pair(RelativeParam::Opacity));
}

TEST(StaggerRows, PartValuesSampleConnectedRowsLate) {
  const std::string properties = R"({
    "src.r.position": {"keyframes": [{"frame": 0, "value": [0, 40]}, {"frame": 10, "value": [0, 0]}]},
    "src.r.scale": {"static": 2}, "src.r.anchor": {"static": [3]},
    "src.f.opacity": {"static": -3}, "src.f.blur": {"static": -3},
    "fx.b1.size": {"static": 4}, "fx.b2.size": {"static": 5}})";
  const ClipModel clip = read_clip_model(
      text_clip(R"(["src.r.position", "src.f.opacity", "src.f.blur", "fx.b1.size", "fx.b2.size"])", properties));
  const auto values = stagger_part_values(clip, clip.stagger, 6, 4);
  EXPECT_NEAR(values.position_y, 32.0, 1e-9);  // sampled at frame 2
  EXPECT_EQ(values.scale_x, 2.0);
  EXPECT_EQ(values.scale_y, 2.0);
  EXPECT_EQ(values.anchor_x, 0.0);
  EXPECT_EQ(values.fill_opacity, -3.0);
  EXPECT_EQ(values.fill_blur, 0.0);
  EXPECT_EQ(values.extra_blur, 4.0);
  EXPECT_FALSE(values.stroke_opacity);

  const ClipModel off = read_clip_model(text_clip(R"(["src.r.position", "src.f.opacity"])", properties, false));
  const auto undelayed = stagger_part_values(off, off.stagger, 6, 4);
  EXPECT_NEAR(undelayed.position_y, 16.0, 1e-9);
  EXPECT_FALSE(undelayed.fill_opacity);
}

TEST(StaggerRows, RowsInUseAndLevelConflicts) {
  EXPECT_FALSE(relative_rows_in_use(read_clip_model(text_clip("[]", R"({"src.r.position": {"static": [0, 1e-10]}})"))));
  EXPECT_TRUE(relative_rows_in_use(read_clip_model(text_clip("[]", R"({"src.r.position": {"static": [0, 0.001]}})"))));
  EXPECT_FALSE(relative_rows_in_use(read_clip_model(parsed(R"({"id": "x"})"))));

  Json clip = text_clip(R"(["fx.b1.size", "opacity"])", R"({"src.r.level": {"static": "line"}})");
  EXPECT_EQ(stagger_level_conflict(read_clip_model(clip)), StaggerBy::Word);
  clip["containers"]["effects"]["entries"][0]["by"] = "line";
  EXPECT_EQ(stagger_level_conflict(read_clip_model(clip)), std::nullopt);
  clip["containers"]["effects"]["entries"][0]["by"] = "all";
  EXPECT_EQ(stagger_level_conflict(read_clip_model(clip)), std::nullopt);
  Json paint_only = text_clip(R"(["fx.b1.size", "src.f.opacity"])", R"({"src.r.level": {"static": "line"}})");
  EXPECT_EQ(stagger_level_conflict(read_clip_model(paint_only)), std::nullopt);
}

}  // namespace
}  // namespace lt::engine
