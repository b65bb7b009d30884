#include "lt/app/host/dev_console.hpp"

#include <gtest/gtest.h>

using namespace lt::app;

namespace {

UiDriverRequest parsed(std::string_view line) {
  auto request = parse_ui_driver_request(line);
  EXPECT_TRUE(request.has_value()) << line;
  return request.value_or(UiDriverRequest{});
}

}  // namespace

TEST(DevConsoleRequests, EmptyAndCommentLinesGiveNothing) {
  EXPECT_FALSE(parse_ui_driver_request(""));
  EXPECT_FALSE(parse_ui_driver_request("  \t "));
  EXPECT_FALSE(parse_ui_driver_request("# note"));
  EXPECT_FALSE(parse_ui_driver_request("  #state"));
}

TEST(DevConsoleRequests, WordsSelectKindsExactly) {
  struct Case {
    std::string line;
    UiDriverKind kind;
  };
  const Case cases[] = {{"  state \n", UiDriverKind::State},       {"State", UiDriverKind::Unrecognised},
                        {"commands extra", UiDriverKind::Commands}, {"quit", UiDriverKind::Quit},
                        {"exit", UiDriverKind::Quit},               {"release now", UiDriverKind::Release},
                        {"view.path", UiDriverKind::Unrecognised},  {"describe", UiDriverKind::Describe},
                        {"schema", UiDriverKind::Schema},           {"console", UiDriverKind::Console}};
  for (const auto& c : cases) EXPECT_EQ(parsed(c.line).kind, c.kind) << c.line;
  EXPECT_EQ(parsed("  view.path  ").text, "view.path");
}

TEST(DevConsoleRequests, CommandLines) {
  auto cmd = parsed("cmd view.path");
  EXPECT_EQ(cmd.kind, UiDriverKind::Cmd);
  EXPECT_EQ(cmd.name, "view.path");
  EXPECT_EQ(cmd.args, lt::Json::object());

  auto can = parsed("can object.move {\"x\": 2,\"a\":[1]}");
  EXPECT_EQ(can.kind, UiDriverKind::Can);
  EXPECT_EQ(lt::compact_json_text(can.args), R"({"x":2,"a":[1]})");

  auto bad = parsed("preview a.b {");
  EXPECT_EQ(bad.kind, UiDriverKind::Unrecognised);
  EXPECT_TRUE(bad.text.starts_with("preview a.b {   (arguments are not JSON: ")) << bad.text;
  EXPECT_TRUE(bad.text.ends_with(")"));

  EXPECT_EQ(parsed("cmd").kind, UiDriverKind::Unrecognised);
  EXPECT_EQ(parsed("cmd").text, "cmd");
}

TEST(DevConsoleRequests, PointerAndRenderNumbers) {
  auto move = parsed("move 10 20 ignored");
  EXPECT_EQ(move.kind, UiDriverKind::Move);
  EXPECT_EQ(move.x, 10.0f);
  EXPECT_EQ(move.y, 20.0f);
  EXPECT_EQ(parsed("move 10").kind, UiDriverKind::Unrecognised);
  EXPECT_EQ(parsed("move a b").kind, UiDriverKind::Unrecognised);

  auto press = parsed("press 5 -6.5e1 shift  ctrl");
  EXPECT_EQ(press.kind, UiDriverKind::Press);
  EXPECT_EQ(press.y, -65.0f);
  EXPECT_EQ(press.text, "shift ctrl");

  auto plain = parsed("render 0 10");
  EXPECT_EQ(plain.step, 1.0f);
  EXPECT_EQ(plain.text, "");
  auto stepped = parsed("render 0 10 2 out");
  EXPECT_EQ(stepped.step, 2.0f);
  EXPECT_EQ(stepped.text, "out");
  auto dropped = parsed("render 0 10 out dir");
  EXPECT_EQ(dropped.step, 1.0f);
  EXPECT_EQ(dropped.text, "dir");
  EXPECT_EQ(parsed("render 0").kind, UiDriverKind::Unrecognised);
}

TEST(DevConsoleRequests, KeyAndShotTakeTheRest) {
  EXPECT_EQ(parsed("key").kind, UiDriverKind::Key);
  EXPECT_EQ(parsed("key").text, "");
  EXPECT_EQ(parsed("shot  my shot.png ").text, "my shot.png");
}

TEST(DevConsoleLog, LineForms) {
  EXPECT_EQ(console_log_line("view.path", lt::Json::object(), true, ""), "cmd view.path");
  EXPECT_EQ(console_log_line("a.b", lt::Json{{"x", 1}}, true, "done"), R"(cmd a.b {"x":1}   - done)");
  EXPECT_EQ(console_log_line("a.b", lt::Json::array({1}), false, "no"), "cmd a.b   - REFUSED: no");
}

TEST(DevConsoleLog, PauseSwitchGivesPreviousValue) {
  EXPECT_FALSE(set_command_recording_paused(true));
  EXPECT_TRUE(command_recording_paused());
  EXPECT_TRUE(set_command_recording_paused(false));
}
