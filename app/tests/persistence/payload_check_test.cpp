// The payload comparison a save makes before it replaces a file of the older form.
#include <gtest/gtest.h>

#include "compile/kelve/kelve_test_support.hpp"
#include "host/support/test_support.hpp"
#include "lt/app/persistence/stored_io.hpp"

namespace fs = std::filesystem;
using namespace lt;
using namespace lt::app;
using lt::app::testing::read_text;
using lt::app::testing::scratch_folder;
using lt::app::testing::write_text;

TEST(PayloadCheck, EveryCompositionIsCompiledInOrder) {
  const Json project = *parse_json(
      R"({"timelines":[{"id":"a","scene":{"tracks":[{"id":"t","clips":[{"id":"n","objectType":"null","duration":5}]}]}},)"
      R"({"id":"b","scene":{}},{"id":"c","scene":{"tracks":[]}}]})");
  const auto text = compile_payload_text(project, kelve::testing::resource_fonts(), {});
  ASSERT_TRUE(text.has_value()) << text.error();
  EXPECT_EQ(std::count(text->begin(), text->end(), '\n') > 2, true);
  EXPECT_TRUE(text->starts_with("{\n  \"objects\": [\n    {\n      \"kind\": \"null\""));
  EXPECT_TRUE(text->ends_with("\"post_send_trims\": []\n}\n"));
  EXPECT_EQ(compile_payload_text(*parse_json(R"({"name":"x"})"), kelve::testing::resource_fonts(), {}).error(),
            "not a lumatrope scene, template or project");
}

TEST(PayloadCheck, ASaveOverAnOlderFileThatCannotBeCompiledKeepsTheOldFile) {
  const fs::path folder = scratch_folder("payload-check");
  const fs::path target = folder / "old.kelverproj";
  write_text(target, "not the stored form");
  const auto saved = write_scene_file_safely(target, *parse_json(R"({"name":"x"})"));
  ASSERT_FALSE(saved.has_value());
  EXPECT_EQ(saved.error(), "payload check: not a lumatrope scene, template or project");
  EXPECT_EQ(read_text(target), "not the stored form");
  EXPECT_FALSE(fs::exists(folder / "old.kelverproj.v1.bak"));
}
