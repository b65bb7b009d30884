#include <gtest/gtest.h>

#include "lt/units/scene_docs/agent_scene.hpp"
#include "lt/units/scene_docs/refusal_text.hpp"

namespace lt::units {
namespace {

Json doc(std::string_view text) { return parse_json(text).value(); }

std::vector<SceneIssue> issues_of(std::string_view text) {
  auto result = read_agent_scene(doc(text));
  if (auto* issues = std::get_if<std::vector<SceneIssue>>(&result)) return *issues;
  return {};
}

AgentScene scene_of(std::string_view text) {
  auto result = read_agent_scene(doc(text));
  EXPECT_TRUE(std::holds_alternative<AgentScene>(result)) << text;
  return std::holds_alternative<AgentScene>(result) ? std::get<AgentScene>(result) : AgentScene{};
}

// One line per issue: "path code why".
std::vector<std::string> summary(const std::vector<SceneIssue>& issues) {
  std::vector<std::string> lines;
  for (const auto& issue : issues) lines.push_back(issue.path + " " + std::string(issue.refusal.code) + " " + issue.refusal.why);
  return lines;
}

TEST(AgentScene, EmptyAndExtensionDocumentsRead) {
  const auto empty = scene_of("{}");
  EXPECT_FALSE(empty.comp);
  EXPECT_TRUE(empty.objects.empty());
  const auto extras = scene_of(R"({"schema":"lumatrope/2.0","x-note":"draft","x-":1})");
  EXPECT_EQ(compact_json_text(extras.extras), R"({"x-note":"draft","x-":1})");
}

TEST(AgentScene, DocumentLevelRefusals) {
  struct Case {
    const char* document;
    std::vector<std::string> expected;
  } cases[] = {
      {"[]", {"$ bad-scene the scene is one JSON object {schema, comp, children}"}},
      {"null", {"$ bad-scene the scene is one JSON object {schema, comp, children}"}},
      {R"({"childen":[]})",
       {"childen bad-scene the scene has no member \"childen\"; did you mean \"children\"?; it has schema, comp and "
        "children (extras go under an `x-` name)"}},
      {R"({"zzzzzzzz":1})",
       {"zzzzzzzz bad-scene the scene has no member \"zzzzzzzz\"; it has schema, comp and children (extras go under "
        "an `x-` name)"}},
      {R"({"schema":"lumatrope/2.1"})",
       {"schema newer-schema this scene is \"lumatrope/2.1\", newer than this app's lumatrope/2.0; update Lumatrope "
        "or remove the newer members"}},
      {R"({"schema":"lumatrope/3.0"})",
       {"schema bad-scene schema \"lumatrope/3.0\" is not one this app reads; it reads lumatrope/2.0"}},
      {R"({"schema":"lumatrope/2."})",
       {"schema bad-scene schema \"lumatrope/2.\" is not one this app reads; it reads lumatrope/2.0"}},
      {R"({"schema":"lumatrope/two.0"})",
       {"schema bad-scene schema \"lumatrope/two.0\" is not one this app reads; it reads lumatrope/2.0"}},
      {R"({"schema":"Lumatrope/2.0"})", {"schema bad-scene schema must be the string \"lumatrope/2.0\""}},
      {R"({"schema":2})", {"schema bad-scene schema must be the string \"lumatrope/2.0\""}},
      {R"({"comp":{"width":-5,"colour":1}})",
       {"comp.width bad-number comp.width is a positive number",
        "comp.colour bad-scene comp has width, height, fps and duration, not \"colour\""}},
      {R"({"comp":{"width":"1920"}})", {"comp.width bad-number comp.width is a positive number"}},
      {R"({"children":{}})", {"children bad-scene children is a list of objects"}},
  };
  for (const auto& c : cases) EXPECT_EQ(summary(issues_of(c.document)), c.expected) << c.document;
  for (const char* accepted : {"lumatrope/2.0", "lumatrope/2.0.9", "lumatrope/+2.0"}) {
    scene_of(std::string(R"({"schema":")") + accepted + "\"}");
  }
}

TEST(AgentScene, CompMembersAndValidForms) {
  const auto scene = scene_of(R"({"comp":{"duration":"4s","fps":24}})");
  ASSERT_TRUE(scene.comp);
  EXPECT_EQ(scene.comp->duration->get<std::string>(), "4s");
  EXPECT_EQ(*scene.comp->fps, 24.0);
  EXPECT_FALSE(scene.comp->width);
  const auto fps = issues_of(R"({"comp":{"fps":0}})");
  ASSERT_EQ(fps.size(), 1u);
  EXPECT_EQ(compact_json_text(fps[0].refusal.valid), R"({"unit":"frames per second"})");
}

TEST(AgentScene, ObjectTreeFlattensParentsFirst) {
  const auto scene = scene_of(
      R"({"children":[{"id":"g","type":"group","children":[{"id":"a","type":"rect"},{"id":"b","type":"text","text":"Hi"}]}]})");
  ASSERT_EQ(scene.objects.size(), 3u);
  EXPECT_FALSE(scene.objects[0].parent);
  EXPECT_EQ(scene.objects[1].parent, 0u);
  EXPECT_EQ(scene.objects[2].path, "children[0].children[1]");
  EXPECT_EQ(scene.objects[2].text, "Hi");
  EXPECT_EQ(agent_type_kind("group"), ObjectKind::Rectangle);
  EXPECT_FALSE(agent_type_kind("Rect"));
  EXPECT_EQ(closest_agent_type("elipse"), "ellipse");
  EXPECT_FALSE(closest_agent_type("hexagon"));
}

TEST(AgentScene, ObjectRefusalsInOrder) {
  struct Case {
    const char* object;
    std::vector<std::string> expected;
  } cases[] = {
      {R"(5)", {"children[0] bad-scene a child is an object {id, type, ...}"}},
      {R"({"type":"rect"})",
       {"children[0].id bad-id every object needs an id, a name that stays the same between calls"}},
      {R"({"id":"9","type":"rect","bogus":1})",
       {"children[0].bogus bad-scene an object has no member \"bogus\"; it has id, type, name, tags, text, d, "
        "pointsPx, style, keyframes, stagger, start, duration, children",
        "children[0].id bad-id id \"9\" is not a scene id: letters, digits, _ and -, starting with a letter, at most "
        "64"}},
      {R"({"id":"a","type":"rect","styles":{}})",
       {"children[0].styles bad-scene an object has no member \"styles\"; did you mean \"style\"?; it has id, type, "
        "name, tags, text, d, pointsPx, style, keyframes, stagger, start, duration, children"}},
      {R"({"id":"a","type":"Rect"})",
       {"children[0].type bad-type type \"Rect\" is not one this app makes; did you mean \"rect\"?"}},
      {R"({"id":"a","type":"hexagon"})", {"children[0].type bad-type type \"hexagon\" is not one this app makes"}},
      {R"({"id":"a","type":"bogus","text":"x"})",
       {"children[0].type bad-type type \"bogus\" is not one this app makes"}},
      {R"({"id":"a","type":"rect","text":"x"})", {"children[0].text bad-scene only a text object has text, not a rect"}},
      {R"({"id":"a","type":"path","pointsPx":[[0,0]]})", {"children[0].d bad-scene a path needs `d`, SVG path data"}},
      {R"({"id":"a","type":"path","d":5,"pointsPx":[[0,0],[1,1]]})",
       {"children[0].d bad-scene d is SVG path data as a string", "children[0].d bad-scene a path needs `d`, SVG path data"}},
      {R"({"id":"a","type":"ellipse","pointsPx":[[0,0],[1,1]]})",
       {"children[0].d bad-scene only a path has `d`, not a ellipse"}},
      {R"({"id":"a","type":"rect","tags":["cta",""]})", {"children[0].tags bad-scene tags is a list of words without spaces"}},
      {R"({"id":"a","type":"rect","tags":["big deal"]})", {"children[0].tags bad-scene tags is a list of words without spaces"}},
      {R"({"id":"a","type":"rect","stagger":{"target":"chars"}})",
       {"children[0].stagger bad-stagger a stagger plays the parts of a text, not a rect"}},
      {R"({"id":"a","type":"bogus","stagger":"chars"})",
       {"children[0].type bad-type type \"bogus\" is not one this app makes",
        "children[0].stagger bad-stagger stagger is {target, each | amount, from, ease}"}},
      {R"({"id":"a","type":"rect","children":3})", {"children[0].children bad-scene children is a list of objects"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(summary(issues_of(std::string(R"({"children":[)") + c.object + "]}")), c.expected) << c.object;
  }
}

TEST(AgentScene, IdsAndPointsPath) {
  for (const char* good : {"_a", "A-b_9"}) EXPECT_TRUE(is_scene_id(good)) << good;
  EXPECT_TRUE(is_scene_id(std::string(64, 'a')));
  for (const char* bad : {"9a", "-a", "a b", "\xC3\xA9", ""}) EXPECT_FALSE(is_scene_id(bad)) << bad;
  EXPECT_FALSE(is_scene_id(std::string(65, 'a')));
  const auto scene = scene_of(R"({"children":[{"id":"a","type":"path","pointsPx":[[0,0],[100,0],[100,50.5,9]]}]})");
  EXPECT_EQ(scene.objects[0].d, "M 0 0 L 100 0 L 100 50.5");
}

TEST(AgentScene, StyleAndKeyframeProps) {
  const auto issues = issues_of(
      R"({"children":[{"id":"a","type":"rect","style":{"opacity":0.5,"colour":"red","x-note":1},
          "keyframes":[{"at":0,"opacity":1},{"opacity":1},5,{"at":0,"props":[1]},{"at":0,"atComp":12},{"at":0,"colour":1}]}]})");
  std::vector<std::string> paths;
  for (const auto& issue : issues) paths.push_back(issue.path + " " + std::string(issue.refusal.code));
  EXPECT_EQ(paths, (std::vector<std::string>{
                       "children[0].style.colour bad-key", "children[0].style.x-note bad-key",
                       "children[0].keyframes[1] bad-keys", "children[0].keyframes[2] bad-keys",
                       "children[0].keyframes[3].props bad-keys", "children[0].keyframes[3] bad-keys",
                       "children[0].keyframes[4] bad-keys", "children[0].keyframes[5].props.colour bad-key"}));
  for (const auto& issue : issues) EXPECT_EQ(issue.object, "a");
  for (const char* keyframes : {"[]", "{}", "\"fade\""}) {
    const auto one = issues_of(std::string(R"({"children":[{"id":"a","type":"rect","keyframes":)") + keyframes + "}]}");
    ASSERT_EQ(one.size(), 1u) << keyframes;
    EXPECT_EQ(one[0].path, "children[0].keyframes");
  }
}

TEST(AgentScene, DuplicateIdsReportedLast) {
  const auto issues = issues_of(R"({"children":[{"id":"a","type":"rect"},{"id":"a","type":"rect"},{"type":"rect"},{"type":"rect"}]})");
  const auto lines = summary(issues);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "children[1].id duplicate-id the id \"a\" is used twice; ids are unique in a scene");
  EXPECT_EQ(compact_json_text(issues[2].refusal.example), R"({"id":"a_2"})");
  EXPECT_EQ(compact_json_text(issues[3].refusal.example), R"({"id":"_2"})");
}

TEST(AgentScene, IssueJsonAndMessage) {
  const auto issues = issues_of(R"({"children":[{"id":"a","type":"rect","text":5}]})");
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(compact_json_text(scene_issue_json(issues[0])),
            R"({"changed":false,"refused":true,"code":"bad-scene","why":"text is a string","valid":{},)"
            R"("example":{"text":"Hello"},"path":"children[0].text","object":"a"})");
  EXPECT_EQ(refusal_message(issues[0].refusal), R"(text is a string (e.g. {"text":"Hello"}))");
  const auto no_object = issues_of("[]");
  EXPECT_FALSE(scene_issue_json(no_object[0]).contains("object"));
}

TEST(AgentScene, DeepNestingIsRefusedNotOverflowed) {
  Json object = {{"id", "leaf"}, {"type", "rect"}};
  for (int i = 0; i < 200; ++i) object = Json{{"id", "n" + std::to_string(i)}, {"type", "group"}, {"children", {object}}};
  const auto result = read_agent_scene(Json{{"children", {object}}});
  const auto* issues = std::get_if<std::vector<SceneIssue>>(&result);
  ASSERT_NE(issues, nullptr);
  EXPECT_NE((*issues)[0].refusal.why.find("deeper than 64"), std::string::npos);
}

}  // namespace
}  // namespace lt::units
