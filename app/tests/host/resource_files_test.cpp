// Where the program finds its resources.
#include "lt/app/host/resource_files.hpp"

#include <gtest/gtest.h>

#include "host/support/test_support.hpp"
#include "lt/platform/process_query.hpp"

namespace fs = std::filesystem;

TEST(ResourceFiles, StagedFontsAreFoundInTheBuildTree) {
  // From the program alone (no resource root given) the fonts are the build's own copies above the
  // program's folder, never files the build wrote into the source tree.
  lt::app::testing::ScopedEnv env;
  env.unset("LUMATROPE_RESOURCE_ROOT");
  const auto executable = lt::platform::current_executable_path();
  ASSERT_TRUE(executable);
  for (const char* font : {"assets/fonts/Inter-Regular.ttf", "assets/fonts/JetBrainsMono-Regular.ttf"}) {
    const auto found = lt::app::find_resource_file(font);
    ASSERT_TRUE(found) << font;
    const fs::path root = found->parent_path().parent_path().parent_path();
    EXPECT_NE(fs::weakly_canonical(root), fs::weakly_canonical(LT_SOURCE_ROOT)) << *found;
    EXPECT_TRUE(executable->string().starts_with(root.string() + "/")) << *found;
  }
}
