#include <gtest/gtest.h>

#include "lt/units/motion_keys/motion_presets.hpp"
#include "lt/units/motion_keys/stagger_from.hpp"

namespace lt::units {
namespace {

std::string expanded(std::string_view name, const char* params) {
  const auto result = expand_motion_preset(name, parse_json(params).value());
  return result ? compact_json_text(*result) : "refused: " + result.error().why;
}

TEST(MotionPresets, ExpansionsWithAndWithoutParams) {
  struct Case {
    const char* name;
    const char* params;
    const char* expected;
  } cases[] = {
      {"fade-in", "{}", R"j({"from":{"opacity":0},"duration":"0.5s","ease":"ease-out"})j"},
      {"fade-up", "{}", R"j({"from":{"opacity":0,"y":"+=24px"},"duration":"0.5s","ease":"ease-out"})j"},
      {"slide-in", "{}", R"j({"from":{"x":"-=80px","opacity":0},"duration":"0.5s","ease":"ease-out"})j"},
      {"pop", "{}", R"j({"from":{"scale":0.6,"opacity":0},"duration":"0.4s","ease":"cubic-bezier(0.34, 1.56, 0.64, 1)"})j"},
      {"wipe", "{}", R"j({"from":{"width":"0px"},"duration":"0.6s","ease":"ease-in-out"})j"},
      {"typewriter", "{}",
       R"j({"from":{"opacity":0},"duration":"1f","ease":"linear","stagger":{"target":"chars","each":"40ms"}})j"},
      {"fade-up", R"j({"distance":30})j", R"j({"from":{"opacity":0,"y":"+=30px"},"duration":"0.5s","ease":"ease-out"})j"},
      {"fade-up", R"j({"distance":"2em"})j", R"j({"from":{"opacity":0,"y":"+=2em"},"duration":"0.5s","ease":"ease-out"})j"},
      {"fade-up", R"j({"distance":true})j", R"j({"from":{"opacity":0,"y":"+=24px"},"duration":"0.5s","ease":"ease-out"})j"},
      {"slide-in", R"j({"direction":"down","distance":40})j",
       R"j({"from":{"y":"+=40px","opacity":0},"duration":"0.5s","ease":"ease-out"})j"},
      {"slide-in", R"j({"direction":3})j", R"j({"from":{"x":"-=80px","opacity":0},"duration":"0.5s","ease":"ease-out"})j"},
      {"pop", R"j({"from":" 0.25 "})j", R"j({"from":{"scale":0.25,"opacity":0},"duration":"0.4s","ease":"cubic-bezier(0.34, 1.56, 0.64, 1)"})j"},
      {"pop", R"j({"from":1})j", R"j({"from":{"scale":1.0,"opacity":0},"duration":"0.4s","ease":"cubic-bezier(0.34, 1.56, 0.64, 1)"})j"},
      {"fade-in", R"j({"ease":null,"duration":20,"delay":"2f","at":1})j",
       R"j({"from":{"opacity":0},"at":1,"delay":"2f","duration":20,"ease":null})j"},
      {"typewriter", R"j({"at":12})j",
       R"j({"from":{"opacity":0},"at":12,"duration":"1f","ease":"linear","stagger":{"target":"chars","each":"40ms"}})j"},
  };
  for (const auto& c : cases) EXPECT_EQ(expanded(c.name, c.params), c.expected) << c.name << " " << c.params;
}

TEST(MotionPresets, RefusalsInOrder) {
  struct Case {
    const char* name;
    const char* params;
    const char* why;
  } cases[] = {
      {"Pop", "{}", "no motion preset \"Pop\"; did you mean \"pop\"?"},
      {"fade", "{}", "no motion preset \"fade\""},
      {"typewritter", "{}", "no motion preset \"typewritter\"; did you mean \"typewriter\"?"},
      {"fade-in", R"j({"durration":1})j",
       "fade-in has no parameter \"durration\"; did you mean \"duration\"?; it takes at, delay, duration, ease"},
      {"typewriter", R"j({"ease":"linear"})j",
       "typewriter has no parameter \"ease\"; did you mean \"each\"?; it takes target, each, at, duration"},
      {"fade-in", R"j({"zz":1,"yy":2})j", "fade-in has no parameter \"zz\"; did you mean \"at\"?; it takes at, delay, duration, ease"},
      {"slide-in", R"j({"direction":"Left","distance":"bad"})j", "slide-in.direction is left, right, up or down, not \"Left\""},
      {"pop", R"j({"from":1.5})j", "pop.from is a scale between 0 and 1"},
      {"pop", R"j({"from":"abc"})j", "pop.from is a number between 0 and 1"},
      {"pop", R"j({"from":"inf"})j", "pop.from is a number between 0 and 1"},
      {"pop", R"j({"from":true})j", "pop.from is a number between 0 and 1"},
      {"typewriter", R"j({"target":"Chars"})j", "typewriter.target is chars, words or lines, not \"Chars\""},
  };
  for (const auto& c : cases) EXPECT_EQ(expanded(c.name, c.params), std::string("refused: ") + c.why) << c.name;
  const auto refusal = expand_motion_preset("fade-up", parse_json(R"j({"x":1})j").value()).error();
  EXPECT_EQ(refusal.code, "bad-preset");
  EXPECT_EQ(compact_json_text(refusal.example), R"j({"name":"fade-up","params":{"distance":"24px"}})j");
  EXPECT_EQ(motion_preset_catalogue().size(), 6u);
  EXPECT_EQ(motion_preset_catalogue()[5]["params"][0]["name"], "target");
}

TEST(StaggerFrom, ReadsEveryForm) {
  struct Case {
    Json value;
    StaggerFrom expected;
  } cases[] = {
      {" Last ", {StaggerFromKind::Reverse, 0}}, {"CENTER", {StaggerFromKind::Centre, 0}},
      {"centre", {StaggerFromKind::Centre, 0}},  {"Random", {StaggerFromKind::Random, 1}},
      {"random(42)", {StaggerFromKind::Random, 42}}, {"RANDOM( 42 )", {StaggerFromKind::Random, 42}},
      {"random (42)", {StaggerFromKind::Random, 42}}, {"random(0)", {StaggerFromKind::Random, 0}},
      {3, {StaggerFromKind::Index, 3}},          {0, {StaggerFromKind::Index, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_stagger_from(c.value, "stagger.from").value(), c.expected) << c.value;
  struct Refused {
    Json value;
    const char* why;
  } refusals[] = {
      {3.0, "stagger.from: 3.0 is not a whole index of 0 or more"},
      {-2, "stagger.from: -2 is not a whole index of 0 or more"},
      {4294967296ULL, "stagger.from: 4294967296 is not a whole index of 0 or more"},
      {"random()", "stagger.from: random(seed) takes a whole seed, not \"\""},
      {"random(1.5)", "stagger.from: random(seed) takes a whole seed, not \"1.5\""},
      {"random(4294967296)", "stagger.from: random(seed) takes a whole seed, not \"4294967296\""},
      {"middle", "stagger.from: \"middle\" is not a place to start from"},
      {true, "stagger.from: true is not a place to start from"},
      {Json::array({1}), "stagger.from: [1] is not a place to start from"},
  };
  for (const auto& r : refusals) EXPECT_EQ(parse_stagger_from(r.value, "stagger.from").error().why, r.why) << r.value;
  EXPECT_EQ(stagger_order_name(StaggerFromKind::Centre), "centre");
}

}  // namespace
}  // namespace lt::units
