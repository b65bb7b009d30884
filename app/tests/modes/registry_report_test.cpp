#include <gtest/gtest.h>

#include "host/support/test_support.hpp"

using lt::app::testing::run_in_process;
using lt::app::testing::scratch_folder;
using lt::app::testing::write_text;

namespace {

const std::string kRegistry = std::string(LT_SOURCE_ROOT) + "/app/tests/modes/fixtures/registry_small.json";
const std::string kHeader =
    "id                 kind     section          param/label          type     destination        rung1 \n";

}  // namespace

TEST(RegistryReport, ListsEveryReadableRowWithoutAnObjectType) {
  lt::app::testing::ScopedEnv env;
  // The default file resolves against the working folder; the test names it instead.
  const auto run = run_in_process({"--registry", "rectangle", kRegistry});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out,
            "registry   : 4 param(s) total, 3 shown (object type \"rectangle\")\n" + kHeader +
                "tr.placement       cap      Transform        center/Position      point    PANEL              true  \n"
                "fx.blur            recipe   Effects          amount/Blur          number   EFFECT             false \n"
                "shape.corner       native   Shape            radius/Corner        number   BLOCKED            false \n");
  const auto text = run_in_process({"--registry", "text", kRegistry});
  EXPECT_NE(text.out.find("text.content       cap      Content          content/Content      text     BASEMENT"),
            std::string::npos);
  EXPECT_EQ(run_in_process({"--registry", "Text", kRegistry}).out.find("text.content"), std::string::npos);
  EXPECT_TRUE(run_in_process({"--registry", "nothing", kRegistry})
                  .out.starts_with("registry   : 4 param(s) total, 2 shown (object type \"nothing\")\n"));
}

TEST(RegistryReport, Refusals) {
  const auto folder = scratch_folder("registry");
  const auto missing = run_in_process({"--registry", "text", (folder / "none.json").string()});
  EXPECT_EQ(missing.code, 2);
  EXPECT_TRUE(missing.err.starts_with("could not read " + (folder / "none.json").string() + ": "));
  EXPECT_EQ(missing.out, "");

  write_text(folder / "bad.json", "{");
  const auto bad = run_in_process({"--registry", "text", (folder / "bad.json").string()});
  EXPECT_EQ(bad.code, 1);
  EXPECT_TRUE(bad.err.starts_with((folder / "bad.json").string() + " does not parse: ")) << bad.err;

  write_text(folder / "empty.json", R"({"params":[{"id":"x","kind":"odd","param":"p","destination":"EFFECT"}]})");
  const auto empty = run_in_process({"--registry", "text", (folder / "empty.json").string()});
  EXPECT_EQ(empty.code, 1);
  EXPECT_EQ(empty.err, (folder / "empty.json").string() +
                           " loaded but has no params -- run `node tools/extract_registry` first\n");
}
