#include "lt/engine/animation/document_readers.hpp"

#include <gtest/gtest.h>

namespace lt::engine {
namespace {

TEST(DocumentReaders, MediaRecordAndClipSpan) {
  MediaRecord media = read_media_record(Json::parse(R"({"id":"media_2","name":7,"path":"C:/a.png"})"));
  EXPECT_EQ(media.id, "media_2");
  EXPECT_EQ(media.name, "");
  EXPECT_EQ(media.path, "C:/a.png");
  EXPECT_EQ(media.kind, "");

  struct Case {
    const char* clip;
    double ppf;
    double start, end;
    const char* id;
  };
  const Case cases[] = {
      {R"({"id":"c","left":60,"duration":30})", 2, 30, 60, "c"},
      {R"({"id":"c","left":60,"duration":30})", 0, 60, 90, "c"},
      {R"({"id":"c","left":60,"duration":-5})", 2, 30, 30, "c"},
      {R"({"id":"c","left":60,"duration":"9"})", 2, 30, 30, "c"},
      {R"({"left":"x","duration":4})", 2, 0, 4, "?"},
      {R"({"id":"","left":4})", -1, 4, 4, ""},
  };
  for (const Case& c : cases) {
    ClipTimeSpan span = clip_time_span(Json::parse(c.clip), c.ppf);
    EXPECT_EQ(span.start, c.start) << c.clip;
    EXPECT_EQ(span.end, c.end) << c.clip;
    EXPECT_EQ(span.id, c.id) << c.clip;
  }
}

TEST(DocumentReaders, FrameRangesAndNestedIds) {
  auto ranges = read_frame_ranges(Json::parse(R"([{"start":2.5,"end":10.4},{"start":-3,"end":0.4},{"end":4},5])"),
                                  RangeReading::whole_frames);
  EXPECT_EQ(ranges, (std::vector<FrameRange>{{3, 10}, {0, 4}}));
  EXPECT_TRUE(read_frame_ranges(Json::object(), RangeReading::whole_frames).empty());

  std::set<std::string> in_use{"clip_nest_clip_7_0", "clip_nest_clip_7_1"};
  std::uint64_t counter = 0;
  EXPECT_EQ(next_nested_clip_id("clip_7", counter, &in_use), "clip_nest_clip_7_2");
  EXPECT_EQ(counter, 3u);
  EXPECT_EQ(next_nested_clip_id("clip_7", counter, nullptr), "clip_nest_clip_7_3");
}

TEST(DocumentReaders, LinkOverrides) {
  // Scale drives both axes; position X one key only; "none" drives nothing.
  LinkTargetKeys keys_of = [](std::string_view path) -> std::vector<std::string> {
    if (path == "tr.e.scale") return {"tr.e.scaleX", "tr.e.scaleY"};
    if (path == "none") return {};
    return {std::string(path)};
  };
  std::vector<std::string> paths{"tr.e.scale", "tr.e.scale", "none"};
  auto last = last_link_drivers(paths, keys_of, 0);
  EXPECT_EQ(link_override_flags(paths, last, 0, keys_of), (std::vector<bool>{true, false, true}));

  // The wire code's own parsing: a transform scale drives one key per axis.
  std::vector<std::string> scale_twice{"tr.e_tr_placement_clip_1.scale", "tr.e_tr_placement_clip_1.scale"};
  EXPECT_EQ(link_override_flags(scale_twice, last_link_drivers(scale_twice, 0), 0), (std::vector<bool>{true, false}));

  paths = {"tr.e.scale", "tr.e.scaleX"};
  last = last_link_drivers(paths, keys_of, 4);
  EXPECT_EQ(link_override_flags(paths, last, 4, keys_of), (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace lt::engine
