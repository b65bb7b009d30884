#include "lt/units/stored/stored_parts.hpp"

#include <gtest/gtest.h>

#include "stored_test_support.hpp"

namespace lt::units {
namespace {

using test::frame;
using test::json;
using test::text;

Json path_shape(const char* point) {
  return json(std::string(R"j({"kind":"path","params":{"points":[)j") + point + R"j(],"closed":true},"points":[0]})j");
}

TEST(StoredPaths, ExactPixelsOrRawCopy) {
  const Json shape = path_shape(R"j({"x":0.5,"y":0.25,"inX":0.0,"inY":0.0,"outX":0.125,"outY":0.5,"corner":true})j");
  const auto stored = stored_path_from_shape(shape, frame());
  EXPECT_EQ(text(stored), R"j({"kind":"path","params":{"points":[{"x":960.0,"y":270.0,"in":[0.0,0.0],"out":[240.0,540.0],)j"
                          R"j("corner":true}],"closed":true},"points":[0]})j");
  EXPECT_EQ(text(read_stored_path(*stored, frame())), text(shape));

  // 0.015 has no exact pixel value at 1920, and an integer 0 reads back as 0.0: both keep a raw copy.
  for (const char* point : {R"j({"x":0.015,"y":0.0,"inX":0.0,"inY":0.0,"outX":0.0,"outY":0.0,"corner":null})j",
                            R"j({"x":0,"y":0.0,"inX":0.0,"inY":0.0,"outX":0.0,"outY":0.0,"corner":null})j"}) {
    const Json odd = path_shape(point);
    const auto kept = stored_path_from_shape(odd, frame());
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(text((*kept)["x-raw"]), text(odd));
    EXPECT_EQ(text(read_stored_path(*kept, frame())), text(odd));
    // A hand edit of the pixels wins over the kept copy.
    Json edited = *kept;
    edited["params"]["points"][0]["x"] = 480.0;
    EXPECT_EQ(read_stored_path(edited, frame())->at("params")["points"][0]["x"].get<double>(), 0.25);
  }
}

TEST(StoredPaths, ContoursAndRefusals) {
  const Json shape = json(R"j({"kind":"path","params":{"contours":[{"closed":false,"points":[
      {"x":0.5,"y":0.5,"inX":0.5,"inY":0.5,"outX":0.5,"outY":0.5,"corner":false}]}]}})j");
  const auto stored = stored_path_from_shape(shape, frame());
  ASSERT_TRUE(stored.has_value());
  EXPECT_FALSE(stored->contains("x-raw"));
  EXPECT_EQ(text((*stored)["params"]["contours"][0]["points"][0]["in"]), "[960.0,540.0]");
  EXPECT_EQ(text(read_stored_path(*stored, frame())), text(shape));

  for (const char* bad : {R"j({"x":0.5,"y":0.5,"inX":0.5,"inY":0.5,"outX":0.5,"outY":0.5,"corner":false,"extra":1})j",
                          R"j({"y":0.5,"x":0.5,"inX":0.5,"inY":0.5,"outX":0.5,"outY":0.5,"corner":false})j",
                          R"j({"x":"a","y":0.5,"inX":0.5,"inY":0.5,"outX":0.5,"outY":0.5,"corner":false})j"}) {
    EXPECT_FALSE(stored_path_from_shape(path_shape(bad), frame()).has_value()) << bad;
  }
  EXPECT_FALSE(stored_path_from_shape(json(R"j({"kind":"rect","params":{}})j"), frame()).has_value());
  EXPECT_FALSE(stored_path_from_shape(json(R"j({"kind":"path","params":{"contours":{}}})j"), frame()).has_value());

  // Reading ignores extra point members but needs a corner and two-number handles.
  EXPECT_TRUE(read_stored_path(json(R"j({"params":{"points":[{"x":0,"y":0,"in":[0,0,9],"out":[0,0],"corner":1,"z":2}]}})j"), frame()));
  EXPECT_FALSE(read_stored_path(json(R"j({"params":{"points":[{"x":0,"y":0,"in":[0,0],"out":[0,0]}]}})j"), frame()));
  EXPECT_FALSE(read_stored_path(json(R"j({"params":{"points":[{"x":0,"y":0,"in":[0],"out":[0,0],"corner":1}]}})j"), frame()));
  EXPECT_FALSE(read_stored_path(json("[]"), frame()));
}

TEST(StoredMasks, BothWays) {
  const Json yes = true;
  const Json targets = json(R"j([{"trackId":"track_1","ranges":[[0,10]]}])j");
  EXPECT_EQ(text(stored_mask_from_members(&yes, nullptr, nullptr)), R"j({"is":true})j");
  EXPECT_EQ(text(stored_mask_from_members(nullptr, &yes, &targets)),
            R"j({"matte":true,"targets":[{"layer":"track_1","ranges":[[0,10]]}]})j");
  const Json empty = Json::array();
  EXPECT_EQ(text(stored_mask_from_members(nullptr, nullptr, &empty)), R"j({"targets":[]})j");
  const Json one = 1;
  const Json reversed = json(R"j([{"ranges":[],"trackId":"t"}])j");
  const Json three = json(R"j([{"trackId":"t","ranges":[],"x":1}])j");
  EXPECT_FALSE(stored_mask_from_members(&one, nullptr, nullptr));
  EXPECT_FALSE(stored_mask_from_members(nullptr, nullptr, &reversed));
  EXPECT_FALSE(stored_mask_from_members(nullptr, nullptr, &three));

  const auto members = read_stored_mask(json(R"j({"targets":[{"layer":"a","ranges":1,"x":2}],"is":1})j"));
  ASSERT_TRUE(members.has_value());
  ASSERT_EQ(members->size(), 2u);
  EXPECT_EQ((*members)[0].first, "isMask");
  EXPECT_EQ(text((*members)[0].second), "1");
  EXPECT_EQ(text((*members)[1].second), R"j([{"trackId":"a","ranges":1}])j");
  EXPECT_FALSE(read_stored_mask(json(R"j({"targets":[{"ranges":1}]})j")));
  EXPECT_FALSE(read_stored_mask(json("[]")));
}

TEST(StoredSummaries, ShapeSummary) {
  const EntryKeyList entries{{"tr", "p", "transform.placement"}, {"src", "g", "shape.geometry.rectangle"}, {"src", "f", "shape.fill"}};
  const Json properties = json(R"j({"src.f.color":{"keyframes":[],"static":[1,0,0]}})j");
  const Json shape = json(R"j({"kind":"rectangle","fill":{"color":[1,0,0]}})j");
  const auto form = stored_shape_summary_from_shape(shape, properties, entries);
  EXPECT_EQ(text(form), R"j({"set":{}})j");
  EXPECT_EQ(text(read_stored_shape_summary(*form, properties, entries)), text(shape));

  const Json keyed = json(R"j({"src.f.color":{"keyframes":[{"frame":0,"value":[1,0,0]}]}})j");
  EXPECT_EQ(text(stored_shape_summary_from_shape(shape, keyed, entries)), R"j({"set":{"color":[1,0,0]}})j");
  EXPECT_FALSE(stored_shape_summary_from_shape(json(R"j({"fill":{"color":1},"kind":"x"})j"), properties, entries));
  EXPECT_FALSE(stored_shape_summary_from_shape(json(R"j({"kind":"x","fill":{"color":1},"z":0})j"), properties, entries));
  EXPECT_FALSE(read_stored_shape_summary(json(R"j({"set":{}})j"), properties, EntryKeyList{{"src", "f", "shape.fill"}}));
}

TEST(StoredSummaries, TextSettings) {
  const EntryKeyList entries{{"src", "font", "text.font"}, {"src", "lay", "text.layout"}};
  const Json properties = json(R"j({"src.font.family":{"keyframes":[],"static":"Inter"},"src.font.size":{"keyframes":[],"static":0.05},
      "src.font.style":{"keyframes":[],"static":"Bold"},"src.font.tracking":{"keyframes":[],"static":1},
      "src.font.lineSpacing":{"keyframes":[],"static":1.2},"src.lay.mode":{"keyframes":[],"static":"point"},
      "src.lay.width":{"keyframes":[],"static":0.5},"src.lay.height":{"keyframes":[],"static":0.2},
      "src.lay.clip":{"keyframes":[],"static":false}})j");
  const Json props = json(R"j({"font":"Inter","size":0.05})j");
  const auto form = stored_text_settings_from_props(props, properties, entries);
  EXPECT_EQ(text(form), R"j({"set":{},"absent":["style","tracking","lineSpacing","textMode","boxWidth","boxHeight","clipToBox"]})j");
  EXPECT_EQ(text(read_stored_text_settings(*form, properties, entries)), text(props));

  const Json resolved = json(R"j({"size":0.06,"font":"Inter","fontResolved":{"path":"a.ttf"}})j");
  const auto with_resolved = stored_text_settings_from_props(resolved, properties, entries);
  EXPECT_EQ(text(with_resolved), R"j({"set":{"size":0.06},"absent":["style","tracking","lineSpacing","textMode","boxWidth",)j"
                                 R"j("boxHeight","clipToBox"],"fontResolved":{"path":"a.ttf"}})j");
  // Table order on reading: a different editing order does not read back.
  EXPECT_EQ(text(read_stored_text_settings(*with_resolved, properties, entries)),
            R"j({"font":"Inter","size":0.06,"fontResolved":{"path":"a.ttf"}})j");
  EXPECT_FALSE(stored_text_settings_from_props(json(R"j({"fontResolved":1,"font":"Inter"})j"), properties, entries));
  EXPECT_FALSE(stored_text_settings_from_props(json(R"j({"colour":1})j"), properties, entries));
  // A name both absent and set is left out; non-text absent items are ignored.
  EXPECT_EQ(text(read_stored_text_settings(json(R"j({"set":{"font":"X"},"absent":["font",3,"style","tracking","lineSpacing",)j"
                                                R"j("textMode","boxWidth","boxHeight","clipToBox"]})j"),
                                           properties, entries)),
            R"j({"size":0.05})j");
}

TEST(StoredStagger, CardBothWays) {
  const EntryNameList entries{{"p", "transform", "transform.placement"}, {"s", "effects", "stagger"}};
  const Json card = json(R"j({"by":"word","order":"forward","amount":3,"amountMode":"each","seed":1,)j"
                         R"j("ease":[0.25,0.1,0.25,1.5],"connected":["tr.p.position","tr.p.opacity"],"note":"x"})j");
  const auto form = stored_stagger_from_card(card, entries);
  ASSERT_TRUE(form.has_value());
  EXPECT_EQ(text(form->stored), R"j({"level":"word","from":"start","each":3,"seed":1,"ease":"cubic-bezier(0.25, 0.1, 0.25, 1.5)",)j"
                                R"j("connected":["transform.p.center","transform.p.opacity"]})j");
  EXPECT_EQ(text(form->leftover), R"j({"note":"x"})j");
  EXPECT_EQ(text(read_stored_stagger(form->stored, entries)),
            R"j({"by":"word","order":"forward","amount":3,"amountMode":"each","seed":1,"ease":[0.25,0.1,0.25,1.5],)j"
            R"j("connected":["tr.p.position","tr.p.opacity"]})j");

  const auto total = stored_stagger_from_card(json(R"j({"by":"line","order":"centre","amountMode":"total","amount":12,)j"
                                                   R"j("ease":[1,2,3],"connected":["tr.zz.position"]})j"),
                                              entries);
  ASSERT_TRUE(total.has_value());
  EXPECT_EQ(text(total->stored), R"j({"level":"line","from":"center","amount":12})j");
  EXPECT_EQ(text(total->leftover), R"j({"ease":[1,2,3],"connected":["tr.zz.position"]})j");
  EXPECT_FALSE(stored_stagger_from_card(json(R"j({"order":"forward","amount":1,"amountMode":"each"})j"), entries));
  EXPECT_FALSE(stored_stagger_from_card(json(R"j({"by":1,"order":"forward","amount":1,"amountMode":"each"})j"), entries));

  for (const char* bad : {R"j({"level":"w","from":"centre","each":1})j", R"j({"level":"w","from":"start","each":1,"amount":2})j",
                          R"j({"level":"w","from":"start"})j", R"j({"ease":"cubic-bezier(0.25,0.1,0.25,1)"})j",
                          R"j({"ease":"linear"})j", R"j({"connected":["transform.zz.center"]})j", R"j({"connected":[1]})j"}) {
    EXPECT_FALSE(read_stored_stagger(json(bad), entries)) << bad;
  }
  EXPECT_EQ(text(read_stored_stagger(json(R"j({"seed":2,"ease":5})j"), entries)), R"j({"seed":2})j");
}

TEST(StoredLooseProperties, RepeatsOfPlacementParameters) {
  const EntryKeyList entries{{"tr", "p", "transform.placement"}, {"tr", "q", "transform.placement"}};
  const Json properties = json(R"j({"tr.p.position":{"keyframes":[],"static":[0.5,0.5]},"tr.q.position":{"keyframes":[],"static":[0,0]},
      "tr.p.scaleUniform":{"keyframes":[{"frame":0,"value":1}],"static":1}})j");
  const Json loose = json(R"j({"center":{"keyframes":[],"static":[0.5,0.5]},"glow":{"static":1},)j"
                          R"j("size":{"keyframes":[{"frame":0,"value":1}],"static":1}})j");
  const auto form = stored_loose_properties(loose, properties, entries);
  ASSERT_TRUE(form.has_value());
  EXPECT_EQ(text(form->derived_flat), R"j({"order":["center","glow","size"],"same":["center","size"]})j");
  EXPECT_EQ(text(form->flat), R"j({"glow":{"static":1}})j");
  EXPECT_EQ(text(read_stored_loose_properties(form->derived_flat, form->flat, properties, entries)), text(loose));

  EXPECT_FALSE(stored_loose_properties(json(R"j({"center":{"static":[0,0]}})j"), properties, entries));
  EXPECT_FALSE(read_stored_loose_properties(json(R"j({"order":["x"],"same":[]})j"), json("{}"), properties, entries));
  EXPECT_FALSE(read_stored_loose_properties(json(R"j({"order":["center"],"same":["center"]})j"), json("{}"), properties, EntryKeyList{}));
  EXPECT_EQ(text(read_stored_loose_properties(json(R"j({"order":[],"same":["center"]})j"), json("{}"), properties, entries)), "{}");
}

}  // namespace
}  // namespace lt::units
