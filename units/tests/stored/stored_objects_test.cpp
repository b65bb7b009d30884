#include "lt/units/stored/stored_objects.hpp"

#include <gtest/gtest.h>

#include "stored_test_support.hpp"

namespace lt::units {
namespace {

using test::frame;
using test::json;
using test::text;

std::string written(const char* clip, double ppf = 1) { return text(stored_from_document(json(clip), frame(1920, 1080, ppf))); }
std::string read(const char* stored, double ppf = 1) { return text(read_stored_object(json(stored), frame(1920, 1080, ppf))); }

TEST(StoredObjectWriter, FlatMembersAndStart) {
  EXPECT_EQ(written(R"j({"id":"clip_1","objectType":"text","type":"text","label":"Title","text":"Hi","left":30,"duration":60})j"),
            R"j({"id":"clip_1","type":"text","name":"Title","caption":"Hi","start":30.0,"duration":60,"x-legacy":{"left":30}})j");
  EXPECT_EQ(written(R"j({"id":"clip_1","objectType":"text","type":"text","left":30.0})j"), R"j({"id":"clip_1","type":"text","start":30.0})j");
  EXPECT_EQ(written(R"j({"id":"c","objectType":"text","type":"text","left":10.0})j", 4), R"j({"id":"c","type":"text","start":2.5})j");
  EXPECT_EQ(written(R"j({"id":"c","type":"image","parentId":"p","hidden":true,"sourceIn":2,"keyGroups":[]})j"),
            R"j({"id":"c","type":"image","sourceIn":2,"hidden":true,"parent":"p","x-legacy":{"fields":{"keyGroups":[]},"noObjectType":true}})j");
  EXPECT_EQ(written(R"j({"id":"c","type":"nest","nestedTimelineId":"tl_2","avLinks":["a"]})j"),
            R"j({"id":"c","type":"nest","comp":"tl_2","linked":["a"],"x-legacy":{"noObjectType":true}})j");
}

TEST(StoredObjectWriter, TypeRule) {
  struct Case {
    const char* clip;
    const char* type;
  } cases[] = {
      {R"j({"id":"c","objectType":"shape","type":"shape","containers":{"source":{"entries":[{"id":"g","cap":"shape.geometry.ngon"}]}}})j", "polygon"},
      {R"j({"id":"c","objectType":"shape","type":"shape","containers":{"source":{"entries":[{"id":"g","cap":"shape.geometry.rectangle"}]}}})j", "rect"},
      {R"j({"id":"c","objectType":"shape","type":"shape","containers":{"source":{"entries":[{"id":"g","cap":"shape.geometry.star"}]}}})j", "star"},
      {R"j({"id":"c","objectType":"shape","type":"shape","shape":{"kind":"path"}})j", "path"},
      {R"j({"id":"c","objectType":"shape","type":"shape"})j", "shape"},
  };
  for (const auto& c : cases) {
    const auto stored = stored_from_document(json(c.clip), frame());
    ASSERT_TRUE(stored.has_value()) << c.clip;
    EXPECT_EQ((*stored)["type"], c.type) << c.clip;
  }
  for (const char* refused : {R"j({"id":"c","objectType":"rectangle"})j", R"j({"id":"c","objectType":"a","type":"b"})j", R"j({"id":"c"})j",
                              R"j({"objectType":"a","type":"a"})j", R"j({"id":"c","type":3})j", R"j({"id":"c","type":"a","left":"x"})j",
                              R"j({"id":"c","type":"a","tracks":{}})j", R"j({"id":"c","type":"a","properties":[]})j",
                              R"j({"id":"c","type":"a","properties":{"x":1}})j",
                              R"j({"id":"c","type":"a","containers":{"extras":{"entries":[]}}})j",
                              R"j({"id":"c","type":"a","containers":{"source":{"entries":[{"id":1,"cap":"x"}]}}})j",
                              R"j({"id":"c","type":"a","containers":{"source":{"items":[]}}})j"}) {
    EXPECT_EQ(written(refused), "none") << refused;
  }
}

TEST(StoredObjectWriter, StackEntries) {
  const char* clip = R"j({"id":"c","objectType":"shape","type":"shape",
      "containers":{"transform":{"entries":[{"id":"E","cap":"transform.placement","on":true}],"promoted":["tr.E.rotation"]},
                    "source":{"entries":[{"cap":"blur","id":"B","radius":2}],"lowered":[1]}},
      "properties":{"tr.E.rotation":{"keyframes":[],"static":90},"tr.E.position":{"keyframes":[],"static":[0.5,0.5]},
                    "tr.E.opacity":{"keyframes":[],"static":1},"tr.E.skew":{"static":3},"src.B.size":{"keyframes":[],"static":0.015},
                    "center":{"keyframes":[],"static":[0.5,0.5]},"loose":{"static":1}},"raisedUp":true})j";
  EXPECT_EQ(written(clip),
            R"j({"id":"c","type":"shape","stack":{"transform":[{"id":"E","cap":"transform.placement","on":true,"params":{)j"
            R"j("rotate":{"value":-90.0,"x-int":[0]},"center":{"value":[960.0,540.0]},"opacity":{"value":1}},)j"
            R"j("x-legacy":{"params":{"skew":{"static":3}}}}],)j"
            R"j("source":[{"id":"B","cap":"blur","params":{"blur":{"value":0.017249999999999998}},)j"
            R"j("x-legacy":{"order":["cap","id","radius"],"entry":{"radius":2}}}]},)j"
            R"j("controls":{"raised":true,"promoted":{"transform":["tr.E.rotation"]}},)j"
            R"j("x-legacy":{"derived":{"flat":{"order":["center","loose"],"same":["center"]}},"flat":{"loose":{"static":1}},)j"
            R"j("containers":{"source":{"lowered":[1]}}}})j");
  const Json original = json(clip);
  const Json stored = store_clip(original, frame());
  EXPECT_EQ(text(stored).find("\"clip\":{"), std::string::npos) << text(stored);
  EXPECT_EQ(text(read_stored_object(stored, frame())), text(original));
}

TEST(StoredObjectWriter, LenientParamsKeepARawCopy) {
  // Tracking 0.05 cannot be stored exactly: the lenient value is kept with the editing property.
  const Json clip = json(R"j({"id":"c","objectType":"text","type":"text","containers":{"source":{"entries":[{"id":"F","cap":"text.font"}]}},
      "properties":{"src.F.tracking":{"keyframes":[],"static":0.05}}})j");
  const auto stored = stored_from_document(clip, frame());
  ASSERT_TRUE(stored.has_value());
  const Json& tracking = (*stored)["stack"]["source"][0]["params"]["letterSpacing"];
  EXPECT_EQ(text(tracking["x-raw"]), R"j({"keyframes":[],"static":0.05})j");
  EXPECT_EQ(text(read_stored_object(store_clip(clip, frame()), frame())), text(clip));
  // A hand edit of the flat value wins over the stale raw copy.
  Json edited = *stored;
  edited["stack"]["source"][0]["params"]["letterSpacing"]["value"] = 0.0;
  EXPECT_EQ(text(read_stored_object(edited, frame())->at("properties")["src.F.tracking"]), R"j({"keyframes":[],"static":1.0})j");
}

TEST(StoredObjectWriter, DerivedMembers) {
  EXPECT_EQ(written(R"j({"id":"c","type":"a","midEffects":[]})j"), R"j({"id":"c","type":"a","x-legacy":{"derived":{"midEffects":true},"noObjectType":true}})j");
  EXPECT_EQ(written(R"j({"id":"c","objectType":"a","type":"a","midEffects":["blur"]})j"),
            R"j({"id":"c","type":"a","x-legacy":{"fields":{"midEffects":["blur"]}}})j");
  EXPECT_EQ(written(R"j({"id":"c","objectType":"a","type":"a","media":{"kind":"video","path":"a.mp4","frames":3}})j"),
            R"j({"id":"c","type":"a","media":{"kind":"video","src":"a.mp4","frames":3}})j");
  EXPECT_EQ(written(R"j({"id":"c","objectType":"a","type":"a","media":{"path":"a","src":"b"}})j"),
            R"j({"id":"c","type":"a","x-legacy":{"fields":{"media":{"path":"a","src":"b"}}}})j");
  EXPECT_EQ(written(R"j({"id":"c","objectType":"a","type":"a","isMask":true})j"), R"j({"id":"c","type":"a","mask":{"is":true}})j");
  EXPECT_EQ(written(R"j({"id":"c","objectType":"a","type":"a","maskTargets":[{"ranges":[],"trackId":"t"}],"isMask":1})j"),
            R"j({"id":"c","type":"a","x-legacy":{"fields":{"isMask":1,"maskTargets":[{"ranges":[],"trackId":"t"}]}}})j");
}

TEST(StoredObjectReader, Members) {
  EXPECT_EQ(read(R"j({"x-legacy":{"clip":{"anything":1}}})j"), R"j({"anything":1})j");
  EXPECT_EQ(read(R"j({"id":"clip_1","type":"rect"})j"), R"j({"id":"clip_1","type":"shape","objectType":"shape"})j");
  EXPECT_EQ(read(R"j({"id":"clip_1","type":"text","x-legacy":{"noObjectType":false}})j"), R"j({"id":"clip_1","type":"text"})j");
  EXPECT_EQ(read(R"j({"id":"c","type":"a","start":12})j", 2), R"j({"id":"c","type":"a","objectType":"a","left":24.0})j");
  EXPECT_EQ(read(R"j({"id":"c","type":"a","start":12,"x-legacy":{"left":24}})j", 2), R"j({"id":"c","type":"a","objectType":"a","left":24})j");
  EXPECT_EQ(read(R"j({"id":"c","type":"a","start":12,"x-legacy":{"left":25}})j", 2), R"j({"id":"c","type":"a","objectType":"a","left":24.0})j");
  EXPECT_EQ(read(R"j({"id":"c","type":"a","controls":{"raised":true,"promoted":{"transform":["x"]}},"stack":{"transform":[]}})j"),
            R"j({"id":"c","type":"a","objectType":"a","raisedUp":true,"properties":{},"containers":{"transform":{"entries":[],"promoted":["x"]}}})j");
  EXPECT_EQ(read(R"j({"id":"c","type":"a","stack":"odd"})j"), R"j({"id":"c","type":"a","objectType":"a","properties":{},"containers":{}})j");
  EXPECT_EQ(read(R"j({"id":"c","type":"a","stack":{"transform":[{"id":"I","cap":"transform.placement","params":{"center":{"value":[960,540]}}}]}})j"),
            R"j({"id":"c","type":"a","objectType":"a","properties":{"tr.I.position":{"keyframes":[],"static":[0.5,0.5]}},)j"
            R"j("containers":{"transform":{"entries":[{"id":"I","cap":"transform.placement"}]}}})j");
  EXPECT_EQ(read(R"j({"id":"c","type":"a","media":{"src":"a","kind":"v"},"notes":1,"objectType":"x","label":"y"})j"),
            R"j({"id":"c","type":"a","objectType":"a","media":{"path":"a","kind":"v"}})j");
  // x-int turns listed floats back into integers.
  EXPECT_EQ(read(R"j({"id":"c","type":"a","stack":{"source":[{"id":"G","cap":"shape.geometry.rect","params":{"width":{"value":1920.0,"x-int":[0]}}}]}})j"),
            R"j({"id":"c","type":"a","objectType":"a","properties":{"src.G.width":{"keyframes":[],"static":1}},)j"
            R"j("containers":{"source":{"entries":[{"id":"G","cap":"shape.geometry.rect"}]}}})j");
  EXPECT_NE(read(R"j({"id":"c","type":"a","stack":{"source":[{"id":"G","cap":"shape.geometry","params":{"sides":{"value":[0.25,3.0],"x-int":[1.0]}}}]}})j")
                .find(R"j("static":[0.25,3.0])j"),
            std::string::npos);
  EXPECT_NE(read(R"j({"id":"c","type":"a","stack":{"source":[{"id":"G","cap":"shape.geometry","params":{"sides":{"value":[0.25,3.0],"x-int":[1]}}}]}})j")
                .find(R"j("static":[0.25,3])j"),
            std::string::npos);
}

TEST(StoredObjectReader, RefusesDamage) {
  for (const char* bad : {
           R"j([])j", R"j({"type":"a"})j", R"j({"id":"c"})j", R"j({"id":"c","type":3})j",
           R"j({"id":"c","type":"a","start":"soon"})j",
           R"j({"id":"c","type":"a","layers":{}})j",
           R"j({"id":"c","type":"a","media":"a.png"})j",
           R"j({"id":"c","type":"a","stack":{"style":[]}})j",
           R"j({"id":"c","type":"a","stack":{"source":{}}})j",
           R"j({"id":"c","type":"a","stack":{"source":[{"id":"G"}]}})j",
           R"j({"id":"c","type":"a","stack":{"transform":[{"id":"I","cap":"transform.placement","params":{"rotation":{"value":1}}}]}})j",
           R"j({"id":"c","type":"a","stack":{"transform":[{"id":"I","cap":"transform.placement","params":{"rotate":1}}]}})j",
           R"j({"id":"c","type":"a","stack":{"source":[{"id":"G","cap":"shape.geometry.rect","params":{"width":{"value":960.0,"x-int":[0]}}}]}})j",
           R"j({"id":"c","type":"a","stack":{"source":[{"id":"G","cap":"shape.geometry","params":{"sides":{"value":1e16,"x-int":[0]}}}]}})j",
           R"j({"id":"c","type":"a","stack":{"effects":[{"id":"S","cap":"stagger","level":"w","from":"centre","each":1}]}})j",
           R"j({"id":"c","type":"a","path":{"params":{"points":[{"x":0}]}}})j",
           R"j({"id":"c","type":"a","mask":[]})j",
           R"j({"id":"c","type":"a","x-legacy":{"derived":{"flat":{"order":["x"],"same":[]}}}})j",
           R"j({"id":"c","type":"a","x-legacy":{"derived":{"shape":{"set":{}}}}})j",
           R"j({"id":"c","type":"a","x-legacy":{"derived":{"textProps":{"set":{}}}}})j",
       }) {
    EXPECT_EQ(read(bad), "none") << bad;
  }
}

TEST(StoredClips, OrderRecordAndFallbacks) {
  const Json plain = json(R"j({"id":"c","type":"a","objectType":"a","label":"L","left":3.0})j");
  EXPECT_EQ(text(store_clip(plain, frame())), R"j({"id":"c","type":"a","name":"L","start":3.0})j");
  const Json moved = json(R"j({"id":"c","label":"L","type":"a","objectType":"a","left":3.0})j");
  const Json stored = store_clip(moved, frame());
  EXPECT_EQ(text(stored), R"j({"id":"c","type":"a","name":"L","start":3.0,"x-legacy":{"order":{"clip":["id","label","type","objectType","left"]}}})j");
  EXPECT_EQ(text(read_stored_object(stored, frame())), text(moved));

  EXPECT_EQ(text(store_clip(json(R"j({"type":"a"})j"), frame())), R"j({"x-legacy":{"clip":{"type":"a"}}})j");
  EXPECT_EQ(text(store_clip(json(R"j({"id":"clip_7","objectType":"a","type":"b"})j"), frame())),
            R"j({"id":"clip_7","x-legacy":{"clip":{"id":"clip_7","objectType":"a","type":"b"}}})j");
  EXPECT_EQ(text(store_clip(json(R"j("text")j"), frame())), R"j({"x-legacy":{"clip":"text"}})j");
  // A keyframe with spatial tangents cannot be flattened; the clip still reads back exactly.
  const Json spatial = json(R"j({"id":"c","objectType":"a","type":"a","containers":{"transform":{"entries":[{"id":"P","cap":"transform.placement"}]}},
      "properties":{"tr.P.position":{"keyframes":[{"frame":0,"value":[0.5,0.5],"spatialOut":[1,0]}],"static":[0.5,0.5]}}})j");
  EXPECT_EQ(text(read_stored_object(store_clip(spatial, frame()), frame())), text(spatial));
  EXPECT_EQ(text(store_clip(spatial, frame())), text(store_clip(spatial, frame())));
  EXPECT_EQ(text(clip_order_record(json(R"j({"properties":{"b":1,"a":2},"containers":[]})j"))),
            R"j({"clip":["properties","containers"],"properties":["b","a"]})j");
}

TEST(StoredClips, GroupsNestAndStopAtTheLimit) {
  Json clip = json(R"j({"id":"leaf","objectType":"a","type":"a"})j");
  for (int level = 0; level < 3; ++level) {
    Json group = json(R"j({"id":"g","objectType":"group","type":"group","tracks":[{"id":"t","clips":[]}]})j");
    group["tracks"][0]["clips"].push_back(clip);
    clip = group;
  }
  const Json stored = store_clip(clip, frame());
  EXPECT_TRUE(stored["layers"][0]["objects"][0]["layers"][0]["objects"][0].contains("layers"));
  EXPECT_EQ(text(read_stored_object(stored, frame())), text(clip));

  // Past the nesting limit a group is kept whole when writing and refused when reading.
  StoredValueContext deep = frame();
  deep.nesting = kMaxStoredNesting;
  const Json kept = store_clip(clip, deep);
  EXPECT_TRUE(kept["x-legacy"].contains("clip"));
  EXPECT_FALSE(read_stored_object(stored, deep).has_value());
  EXPECT_FALSE(read_stored_object(json(R"j({"id":"c","type":"a","layers":[{"objects":[{"id":"x","type":"a","layers":{}}]}]})j"), frame()));
  EXPECT_EQ(read(R"j({"id":"g","type":"group","layers":[]})j"), R"j({"id":"g","type":"group","objectType":"group","tracks":[]})j");
}

}  // namespace
}  // namespace lt::units
