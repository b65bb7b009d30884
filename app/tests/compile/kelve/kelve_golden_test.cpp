// Every composition of the fixture project compiled and compared byte for byte with its golden
// payloads; LT_UPDATE_GOLDEN=1 rewrites them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "kelve_test_support.hpp"
#include "lt/app/persistence/stored_io.hpp"
#include "lt/platform/file_io.hpp"

using namespace lt;
using namespace lt::app;
using namespace lt::app::kelve::testing;

namespace {

std::string machine_neutral(std::string text) {
  const std::string folder = std::filesystem::canonical(fixture_folder()).string();
  for (size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at)) {
    text.replace(at, folder.size(), "<fixtures>");
  }
  return text;
}

}  // namespace

TEST(KelveGolden, ShowcasePayloads) {
  const auto source = platform::read_utf8_file(fixture_folder() / "showcase.kelverproj");
  ASSERT_TRUE(source.has_value());
  const auto document = read_scene_text(*source);
  ASSERT_TRUE(document.has_value()) << document.error();
  const auto text = compile_payload_text(*document, resource_fonts(), std::filesystem::canonical(fixture_folder()));
  ASSERT_TRUE(text.has_value()) << text.error();
  const std::string produced = machine_neutral(*text);
  const auto golden_path = fixture_folder() / "showcase.payloads.json";
  if (std::getenv("LT_UPDATE_GOLDEN")) std::ofstream(golden_path, std::ios::binary) << produced;
  const auto golden = platform::read_utf8_file(golden_path);
  ASSERT_TRUE(golden.has_value()) << "no golden yet (LT_UPDATE_GOLDEN=1 writes it)";
  const auto differs = std::mismatch(produced.begin(), produced.end(), golden->begin(), golden->end());
  EXPECT_TRUE(produced == *golden) << "payload changed near \""
                                   << produced.substr(static_cast<size_t>(differs.first - produced.begin()), 120)
                                   << "\" (LT_UPDATE_GOLDEN=1 rewrites it)";
}

TEST(KelveGolden, CompilingTwiceGivesTheSameText) {
  const auto document = read_scene_text(*platform::read_utf8_file(fixture_folder() / "showcase.kelverproj"));
  const Json before = *document;
  const auto first = compile_payload_text(*document, resource_fonts(), fixture_folder());
  const auto second = compile_payload_text(*document, resource_fonts(), fixture_folder());
  EXPECT_EQ(*first, *second);
  EXPECT_TRUE(strict_equal(before, *document));
}
