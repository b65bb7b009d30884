#include <gtest/gtest.h>

#include <cmath>

#include "layers/object_layers.hpp"
#include "mattes/matte_merge.hpp"
#include "plan_test_support.hpp"

namespace lt::ae {
namespace {

using test::json;

// Each object's "layer" member is its layer; the build order is recorded.
class ListedLayerBuilder final : public PlanObjectBuilder {
 public:
  mutable std::vector<std::string> order;
  [[nodiscard]] std::optional<Json> build_layer(const Json& object, const PlanFrame&, PlanBuild&,
                                                std::size_t) const override {
    order.push_back(object_subject(object));
    if (!object.contains("layer")) return std::nullopt;
    return object["layer"];
  }
};

struct ListBuild {
  ListedLayerBuilder builder;
  PlanBuild build;
  Json layers;
  explicit ListBuild(std::string_view objects, PlanFrame frame = {}) {
    build.objects = &builder;
    layers = build_object_layers(frame, build, json(objects));
  }
  [[nodiscard]] std::vector<std::string> ids() const {
    std::vector<std::string> out;
    for (const Json& layer : layers) out.push_back(layer.value("id", ""));
    return out;
  }
};

TEST(ObjectLayers, LinkSourcesAreBuiltFirstButListedInPlace) {
  ListBuild sources(R"([{"id":"a","layer":{"id":"a"},"param_links":[{"from_clip":"b","from":"x"}]},
                        {"id":"b","layer":{"id":"b"}}])");
  EXPECT_EQ(sources.builder.order, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(sources.ids(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(compact_json_text(Json(sources.build.wire_sources.at("b"))), R"(["x"])");

  ListBuild cycle(R"([{"id":"a","layer":{"id":"a"},"param_links":[{"from_clip":"b"}]},
                      {"id":"b","layer":{"id":"b"},"param_links":[{"from_clip":"a"}]},
                      {"id":"c","layer":{"id":"c"},"param_links":[{"from_clip":"c"}]}])");
  EXPECT_EQ(cycle.builder.order, (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(cycle.ids(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(cycle.build.wire_sources.at("a").contains(""));

  ListBuild empty("[]");
  EXPECT_TRUE(empty.layers.empty());
  EXPECT_TRUE(empty.build.report.empty());
}

TEST(ObjectLayers, CopiesFollowTheObjectTurnedAndScaled) {
  ListBuild star(R"([{"id":"star","apply_mode":"Screen","copies":[{},{"dx":0.1,"opacity":0.5,"visible":true,"a":1},{"rot":0}],
    "layer":{"id":"star","transform":{"position_x":{"value":[100.0]},"position_y":{"value":[50.0]},
    "scale":{"value":[200.0,200.0,100.0]},"rotation":{"value":[90.0]}}}}])");
  EXPECT_EQ(star.ids(), (std::vector<std::string>{"star", "star_copy1", "star_copy2"}));
  const Json& first = star.layers[1]["transform"];
  EXPECT_NEAR(first["position_x"]["value"][0].get<double>(), 100.0, 1e-9);
  EXPECT_NEAR(first["position_y"]["value"][0].get<double>(), 50.0 + 384.0, 1e-9);
  EXPECT_EQ(compact_json_text(first["opacity"]), R"({"value":[50.0]})");
  EXPECT_EQ(compact_json_text(first["rotation"]), R"({"value":[90.0]})");
  EXPECT_FALSE(star.layers[2]["transform"].contains("opacity"));
  EXPECT_EQ(compact_json_text(star.build.report),
            R"x(["star: copies with an apply mode: each copy is blended on its own (Fusion blends the finished cluster)",)x"
            R"("star: copy 1: a, visible not read by the Fusion generator (it takes dx, dy, rot, scale, opacity), )"
            R"(so Resolve ignores it; not applied"])");

  struct Case {
    const char* objects;
    std::size_t layers;
    const char* note;
  } cases[] = {
      {R"([{"id":"o","copies":[{"dx":1}],"layer":{"id":"o"}}])", 1, ""},
      {R"([{"id":"o","copy_domain":"geometry","copies":[{},{}],"layer":{"id":"o"}}])", 1,
       "o: copies in the geometry domain not mapped yet"},
      {R"([{"id":"o","copies":[{},{}],"layer":{"id":"o","type":"adjustment"}}])", 1,
       "o: copies of an adjustment layer not mapped"},
      {R"([{"id":"o","copies":[{},{}],"layer":{"id":"o","transform":{"rotation":{"keys":[]}}}}])", 2,
       "o: copies: the object's scale or rotation is animated, so the offsets are not turned with it"},
      {R"([{"id":"o","copies":[{},{}],"layer":{"id":"o","pivot":[1,1]}}])", 2,
       "o: copies of an object with a pivot or a parent: turned and scaled about the layer anchor, offsets not "
       "carried through the parent"},
      {R"([{"id":"o","copies":[{},{}],"layer":{"id":"o"}},{"id":"m","is_mask":true,"layer":{"id":"m"}}])", 3,
       "o: a mask after an object with copies: it mattes the last copy only"},
  };
  for (const auto& c : cases) {
    ListBuild list(c.objects);
    EXPECT_EQ(list.layers.size(), c.layers) << c.objects;
    EXPECT_EQ(list.build.report.empty() ? "" : list.build.report[0].get<std::string>(), c.note) << c.objects;
  }
}

TEST(MattesAndMasks, MatteTypeFromChannelAndInvert) {
  struct Case {
    const char* object;
    const char* type;
  } cases[] = {
      {R"({"mask_channel":"LUMinance"})", "LUMA"},
      {R"({"mask_channel":"lu"})", "ALPHA"},
      {R"({"mask_channel":"red"})", "ALPHA"},
      {R"({"mask_channel":3,"matte_channel":"luma"})", "ALPHA"},
      {R"({"matte_channel":"luma","matte_invert":true})", "LUMA_INVERTED"},
      {R"({"mask_invert":false,"matte_invert":true})", "ALPHA"},
      {R"({"mask_invert":true})", "ALPHA_INVERTED"},
  };
  for (const auto& c : cases) EXPECT_EQ(matte_type_of(json(c.object)), c.type) << c.object;
}

TEST(MattesAndMasks, AttachOnlyOverAMappedLayer) {
  struct Case {
    const char* objects;
    const char* ids;
    const char* notes;
  } cases[] = {
      {R"([{"id":"m","is_mask":true,"layer":{"id":"m"}}])", "", "m: mask with no mapped object below it: left out"},
      {R"([{"id":"x"},{"id":"m","use_as_matte":true,"layer":{"id":"m"}}])", "",
       "m: mask with no mapped object below it: left out"},
      {R"([{"id":"s","layer":{"id":"s"}},{"id":"m","is_mask":true,"layer":{"id":"m","blend_mode":"ADD"}},
          {"id":"n","is_mask":true,"layer":{"id":"n"}}])",
       "s m", "n: mask with no mapped object below it: left out"},
      {R"([{"id":"s","layer":{"id":"s"}},{"id":"i","merge_operator":"In","layer":{"id":"i"}},
          {"id":"m","is_mask":true,"layer":{"id":"m"}}])",
       "i i below",
       "i: merge operator In: the layers below are this layer's alpha matte and are not drawn (as Fusion's In)|"
       "m: mask with no mapped object below it: left out"},
  };
  for (const auto& c : cases) {
    ListBuild list(c.objects);
    std::string ids, notes;
    for (const std::string& id : list.ids()) ids += (ids.empty() ? "" : " ") + id;
    for (const Json& note : list.build.report) notes += (notes.empty() ? "" : "|") + note.get<std::string>();
    EXPECT_EQ(ids, c.ids) << c.objects;
    EXPECT_EQ(notes, c.notes) << c.objects;
  }
  ListBuild attached(R"([{"id":"s","layer":{"id":"s"}},{"id":"m","is_mask":true,"mask_invert":true,
                         "layer":{"id":"m","blend_mode":"ADD"}}])");
  EXPECT_EQ(compact_json_text(attached.layers[1]), R"({"id":"m","matte":"ALPHA_INVERTED"})");
}

TEST(MattesAndMasks, SoftEdgesBecomeGaussianBlurs) {
  ListBuild uniform(R"([{"id":"s","layer":{"id":"s"}},{"id":"m","is_mask":true,"mask_soft_edge":0.01,
                        "mask_soft_edge_xy":[0.02,0.01],"layer":{"id":"m","effects":[{"match_name":"Other"}]}}])");
  const Json& effects = uniform.layers[1]["effects"];
  ASSERT_EQ(effects.size(), 4u);
  EXPECT_NEAR(effects[0]["props"]["ADBE Gaussian Blur 2-0001"]["value"][0].get<double>(),
              0.01 * 1920 / 2.563 * 3.55, 1e-9);
  EXPECT_NEAR(26.59, 0.01 * 1920 / 2.563 * 3.55, 0.01);
  EXPECT_FALSE(effects[0]["props"].contains("ADBE Gaussian Blur 2-0002"));
  EXPECT_EQ(effects[1]["props"]["ADBE Gaussian Blur 2-0002"], 2.0);
  EXPECT_NEAR(effects[1]["props"]["ADBE Gaussian Blur 2-0001"]["value"][0].get<double>(), 0.02 * 1920 / 2.563 * 3.55,
              1e-9);
  EXPECT_EQ(effects[2]["props"]["ADBE Gaussian Blur 2-0002"], 3.0);
  EXPECT_NEAR(effects[2]["props"]["ADBE Gaussian Blur 2-0001"]["value"][0].get<double>(), 0.01 * 1920 / 2.563 * 3.55,
              1e-9);
  EXPECT_EQ(effects[3]["match_name"], "Other");
  EXPECT_EQ(uniform.build.report.size(), 1u);

  ListBuild one_axis(R"([{"id":"s","layer":{"id":"s"}},{"id":"m","is_mask":true,"mask_soft_edge_xy":[0.01,0],
                         "layer":{"id":"m"}}])");
  EXPECT_FALSE(one_axis.layers[1].contains("effects"));
  EXPECT_TRUE(one_axis.build.report.empty());

  ListBuild own_blur(R"([{"id":"s","layer":{"id":"s"}},{"id":"m","is_mask":true,
                         "layer":{"id":"m","effects":[{"match_name":"ADBE Gaussian Blur 2"}]}}])");
  EXPECT_EQ(compact_json_text(own_blur.build.report),
            R"(["m: mask feather: drawn as a Gaussian Blur of the matte layer, blurriness 3.55 per px of sigma )"
            R"x((approximate; a scaled layer scales its blur)"])x");
}

TEST(MattesAndMasks, MergeOperators) {
  ListBuild held(R"([{"id":"a","layer":{"id":"a","out":30}},{"id":"b","layer":{"id":"b","out":"x"}},
                     {"id":"c","layer":{"id":"c","out":70}},
                     {"id":"h","merge_operator":"Held Out","copies":[{},{}],"layer":{"id":"h","out":10}}])");
  EXPECT_EQ(held.ids(), (std::vector<std::string>{"h", "h below"}));
  EXPECT_EQ(compact_json_text(held.layers[1]),
            R"({"id":"h below","type":"precomp","precomp":"h below","in":0.0,"out":70.0,"anchor":[960.0,540.0],)"
            R"("transform":{"position_x":{"value":[960.0]},"position_y":{"value":[540.0]},)"
            R"("scale":{"value":[100.0,100.0,100.0]}},"matte":"ALPHA_INVERTED"})");
  ASSERT_EQ(held.build.precomps.size(), 1u);
  EXPECT_EQ(held.build.precomps[0]["name"], "h below");
  EXPECT_EQ(held.build.precomps[0]["layers"].size(), 3u);
  EXPECT_EQ(held.build.precomps[0]["duration_frames"], 70.0);
  EXPECT_EQ(compact_json_text(held.build.report),
            R"(["h: merge operator Held Out: the layers below are this layer's inverted alpha matte and are not )"
            R"x(drawn (as Fusion's Held Out)","h: copies of an object with a merge operator: not mapped"])x");

  struct Case {
    const char* objects;
    const char* ids;
    const char* note;
  } cases[] = {
      {R"([{"id":"i","merge_operator":"In","layer":{"id":"i"}}])", "",
       "i: merge operator In over an empty background: nothing shows (as in Resolve); layer left out"},
      {R"([{"id":"o","merge_operator":"Out","layer":{"id":"o"}}])", "o", ""},
      {R"([{"id":"s","layer":{"id":"s"}},{"id":"i","merge_operator":"in","layer":{"id":"i"}}])", "s i",
       "i: merge operator 'in' is not a Fusion operator; Resolve draws it as Over"},
      {R"([{"id":"s","layer":{"id":"s"}},{"id":"x","merge_operator":"XOr","layer":{"id":"x"}}])", "s x",
       "x: merge operator XOr not mapped yet"},
      {R"([{"id":"s","layer":{"id":"s"}},{"id":"v","merge_operator":"Over","layer":{"id":"v"}}])", "s v", ""},
  };
  for (const auto& c : cases) {
    ListBuild list(c.objects);
    std::string ids;
    for (const std::string& id : list.ids()) ids += (ids.empty() ? "" : " ") + id;
    EXPECT_EQ(ids, c.ids) << c.objects;
    EXPECT_EQ(list.build.report.empty() ? "" : list.build.report[0].get<std::string>(), c.note) << c.objects;
  }
}

}  // namespace
}  // namespace lt::ae
