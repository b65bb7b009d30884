// Every operation takes outside documents: malformed keys must give defaults, never a throw or a
// sanitizer report.
#include <gtest/gtest.h>

#include "lt/engine/animation/animation.hpp"

namespace lt::engine {
namespace {

const char* const kOddKeyLists[] = {
    "null",
    "5",
    R"({"frame":1})",
    "[]",
    "[null, 3, \"x\", [], {}]",
    R"([{"frame":null,"value":[1]},{"frame":"2","value":{"a":1}},{"frame":4,"value":[1e308,-1e308]}])",
    R"([{"frame":0,"value":[0,0],"spatialOut":[1e308,1e308]},{"frame":1e-300,"value":[1,1],"spatialIn":[-1e308,5]}])",
    R"([{"frame":5,"value":[0,0],"spatialOut":[3,3]},{"frame":-5,"value":[9,9],"spatialIn":[1,1],"easing":"Hold"},
        {"frame":5,"value":[1,2],"customEase":[1e308,-1e308,1e308,1e308],"spatialAspect":1e-320}])",
    R"([{"frame":0,"value":[{"p":"x","color":"red"},[1]]},{"frame":3,"value":[7,{"pos":1,"color":[1,[2]]}]}])",
    R"([{"frame":0,"value":0},{"frame":1e308,"value":1,"spatialUniform":true},{"frame":-1e308,"value":"a"}])",
};

TEST(MalformedInput, EveryOperationCopes) {
  for (const char* text : kOddKeyLists) {
    SCOPED_TRACE(text);
    Json keys = Json::parse(text);
    for (double frame : {-1e308, -1.0, 0.0, 0.5, 2.0, 1e308, std::nan("")}) {
      (void)evaluate_property_at(keys, frame);
      (void)evaluate_property_at(keys, frame, ScalarHint::yes);
      (void)evaluate_property_at(keys, frame, ScalarHint::no);
    }
    std::vector<Keyframe> typed = keyframes_from_json(keys);
    (void)sample_keyframes_at(typed, 1.0);
    (void)prevailing_value(typed, Json(1), 0, 3, 0.0);
    (void)host_path_keys(typed);
    (void)split_uniform_spans_to_axes(typed);
    (void)bake_curved_spans_per_frame(typed);
    AxisKeyLists axes = split_spatial_keyframes(keys);
    (void)merge_axis_keyframes(axes.x, axes.y, {0, 0});
    (void)merge_axis_keyframes(keys, keys, {0, 0});
    if (keys.is_array()) {
      (void)simplify_keys(keys.get_ref<const Json::array_t&>());
      Json copy = keys;
      for (std::size_t n = 0; n < copy.size() + 1; ++n) split_span_at_key(copy, n, 0.5);
    }
    Json clip = {{"properties", {{"c", {{"keyframes", keys}}}, {"x", {{"keyframes", keys}}}}}};
    CenterPropertyKeys center{"c", "x", "y"};
    (void)clip_span_control_points(clip, center, 0, 5);
    (void)spatial_handles(clip, center, 0, 5, SpanCurve{});
    (void)straighten_span(clip, center, 0, 5);
    set_spatial_aspect(clip, center, 2);
    (void)read_key_groups(Json{{"keyGroups", keys}});
    (void)parse_animation_preset(Json{{"name", "n"}, {"frames", 3}, {"tracks", keys}});
  }
}

}  // namespace
}  // namespace lt::engine
