// The stored form of every new object kind, checked byte for byte against reviewed golden files,
// so any change to what new objects carry shows as a diff.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "lt/engine/document_edits/clips.hpp"

namespace lt::engine {
namespace {

std::string read_golden(const std::string& name) {
  std::ifstream file(std::string(LT_SOURCE_ROOT) + "/engine/tests/document_edits/clips/golden/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(NewObjectGolden, StoredFormOfEachKind) {
  const std::pair<NewObjectKind, const char*> kinds[] = {{NewObjectKind::rectangle, "new_rectangle.json"},
                                                         {NewObjectKind::text, "new_text.json"},
                                                         {NewObjectKind::null, "new_null.json"},
                                                         {NewObjectKind::background, "new_background.json"},
                                                         {NewObjectKind::star, "new_star.json"}};
  for (const auto& [kind, file] : kinds) {
    const Json clip = build_object_clip("clip_7", kind, {0.25, 0.75, 0.3, 0.2, 30, 90}, std::nullopt, 2);
    EXPECT_EQ(pretty_json_text(clip) + "\n", read_golden(file)) << file;
  }
}

}  // namespace
}  // namespace lt::engine
