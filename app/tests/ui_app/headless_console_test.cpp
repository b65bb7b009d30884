#include "lt/app/ui_app/headless_console.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "app_fixtures.hpp"
#include "host/support/test_support.hpp"
#include "lt/app/ui_command/command_running.hpp"
#include "lt/app/ui_command/named_runs.hpp"

using namespace lt::app;
using lt::app::testing::opened;
using lt::app::testing::run_in_process;
using lt::app::testing::ScopedEnv;
using lt::app::testing::scratch_folder;
using lt::app::testing::three_layer_project;
using lt::app::testing::write_text;

TEST(HeadlessConsole, AnswersLinesAgainstTheApp) {
  App app = opened(three_layer_project());
  std::ostringstream out;
  const std::pair<std::string_view, std::string_view> lines[] = {
      {"# a comment", ""},
      {"cmd view.path", R"({"id":"view.path","changed":false,"why":"no such command: view.path","refused":true})"
                        "\n"},
      {"can property.set {\"key\": \"opacity\", \"value\": 1}",
       R"({"id":"property.set","can":false,"why":"select an object first, or pass its id"})"
       "\n"},
      {"view.path", "REFUSED: not a console request: view.path\n"},
      {"press 1 2", "REFUSED: no window in the headless console\n"},
      {"commit", "REFUSED: no transaction is open\n"},
      {"begin", "begun\n"},
      {"commit", "committed (0 step(s))\n"},
  };
  for (const auto& [line, answer] : lines) {
    out.str("");
    EXPECT_EQ(answer_console_line(app, line, out), ConsoleTurn::go_on) << line;
    EXPECT_EQ(out.str(), answer) << line;
  }
  EXPECT_EQ(app.reply, "no such command: view.path");
  out.str("");
  (void)answer_console_line(app, "state", out);
  auto state = lt::parse_json(out.str());
  ASSERT_TRUE(state) << out.str();
  EXPECT_EQ((*state)["project"], "Promo");
  EXPECT_EQ((*state)["objects"], 4);
  EXPECT_EQ(answer_console_line(app, "exit", out), ConsoleTurn::quit);
}

// The console and an agent take one road: the same command on the same project gives the same receipt,
// except that `force` only counts from the person.
TEST(HeadlessConsole, TypedCommandsTakeTheAgentsRoad) {
  App typed = opened(three_layer_project());
  App sent = opened(three_layer_project());
  const std::string args = R"({"id": "a", "key": "opacity", "value": 0.25})";
  std::ostringstream out;
  (void)answer_console_line(typed, "cmd property.set " + args, out);
  const CommandResult result = run_named_command(sent, "property.set", *lt::parse_json(args), CommandOrigin::agent);
  EXPECT_EQ(out.str(), lt::compact_json_text(command_receipt_json(result)) + "\n");
  EXPECT_EQ(out.str(), R"({"id":"property.set","changed":true,"why":"opacity set","touched":["a"]})"
                       "\n");
  EXPECT_TRUE(lt::strict_equal(*typed.document, *sent.document));
}

TEST(HeadlessConsole, DevModeOpensAProjectOrStartsACleanOne) {
  const auto folder = scratch_folder("dev-mode");
  ScopedEnv env;
  env.set("LUMATROPE_PREFS_DIR", folder.string());
  env.set("TMPDIR", folder.string());
  write_text(folder / "p.kelverproj", lt::compact_json_text(three_layer_project()));
  const auto run =
      run_in_process({"--dev", (folder / "p.kelverproj").string()},
                     "cmd property.set {\"id\": \"a\", \"key\": \"opacity\", \"value\": 0.5}\nlist\nquit\nstate\n");
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.err.find("dev channel open, headless -- try: commands . state . cmd view.path\n"), std::string::npos);
  EXPECT_EQ(run.out.find("\"project\""), std::string::npos);  // nothing answered after quit
  EXPECT_NE(run.out.find(R"({"id":"a","name":"a","kind":"shape","track":0})"), std::string::npos) << run.out;
  EXPECT_TRUE(run.out.starts_with(R"({"id":"property.set","changed":true,"why":"opacity set","touched":["a"]})"
                                  "\n"))
      << run.out;

  const auto clean = run_in_process({"--dev"}, "state\n");
  EXPECT_EQ(clean.code, 0);
  EXPECT_NE(clean.out.find(R"("project":"Untitled")"), std::string::npos) << clean.out;
  EXPECT_NE(clean.out.find(R"("unsaved":false)"), std::string::npos) << clean.out;

  const auto missing = run_in_process({"--dev", (folder / "none.kelverproj").string()});
  EXPECT_EQ(missing.code, 2);
  EXPECT_TRUE(missing.err.starts_with("could not open: ")) << missing.err;
}
