// --frame-shot through the mode table: a project's composition drawn by the scene draw into a PNG.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "lt/app/host/mode_table.hpp"
#include "lt/app/images/png.hpp"
#include "lt/app/probes/headless_gpu.hpp"

namespace lt::app {
namespace {

namespace fs = std::filesystem;

struct Shot {
  int code = 0;
  std::string out, err;
};

Shot shoot(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  std::istringstream in;
  Shot shot;
  shot.code = dispatch_first_argument(ModeContext{args, out, err, in});
  shot.out = out.str();
  shot.err = err.str();
  return shot;
}

class FrameShotMode : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!probes::create_headless_gpu()) GTEST_SKIP() << "no GPU adapter";
    folder_ = fs::temp_directory_path() / ("frame_shot_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path write(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / name) << text;
    return folder_ / name;
  }
  fs::path folder_;
};

TEST_F(FrameShotMode, DrawsTheChosenCompositionAndReportsSkips) {
  // A 20 x 16 project whose current composition holds a full-size red square and an unknown kind.
  const std::string scene = R"({"timelineWidth":20,"timelineHeight":16,"tracks":[{"id":"t","clips":[
      {"id":"a","objectType":"shape","duration":10,
       "containers":{"source":{"entries":[{"id":"f","cap":"shape.fill"}]}},
       "properties":{"src.e_src_shape_geometry_rectangle_1.width":{"static":1},
                     "src.e_src_shape_geometry_rectangle_1.height":{"static":1},"src.f.color":{"static":[1,0,0]}}},
      {"id":"c","objectType":"camera","duration":10}]}]})";
  const auto project = write("p.kelverproj", R"({"format":"lumatrope/2","timelines":[{"id":"tl_1","name":"main","scene":)" +
                                                 scene + "}]}");
  const auto png = folder_ / "shot.png";
  const Shot shot = shoot({"lumatrope-host", "--frame-shot", project.string(), png.string(), "2.5"});
  ASSERT_EQ(shot.code, 0) << shot.err;
  EXPECT_EQ(shot.out, "frame      : 1 drawn, 1 skipped\n  skipped  : camera not drawn yet\nwrote      : " + png.string() +
                          "  (20x16 at frame 2.5)\n");
  std::ifstream file(png, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  auto decoded = images::decode_png(bytes);
  ASSERT_TRUE(decoded) << decoded.error();
  EXPECT_EQ(decoded->width, 20u);
  EXPECT_EQ(decoded->height, 16u);
  const std::size_t middle = (8 * 20 + 10) * decoded->channels;
  EXPECT_EQ(decoded->samples[middle], 255);
  EXPECT_EQ(decoded->samples[middle + 1], 0);
}

TEST_F(FrameShotMode, RefusesDocumentsItCannotRead) {
  const auto text = write("bad.json", "{not json");
  Shot shot = shoot({"lumatrope-host", "--frame-shot", text.string()});
  EXPECT_EQ(shot.code, 2);
  EXPECT_EQ(shot.err.rfind("not JSON: ", 0), 0u) << shot.err;
  shot = shoot({"lumatrope-host", "--frame-shot", (folder_ / "missing.json").string()});
  EXPECT_EQ(shot.code, 2);
  EXPECT_EQ(shot.err.rfind("could not read ", 0), 0u) << shot.err;
  EXPECT_FALSE(fs::exists("frame.png"));
}

}  // namespace
}  // namespace lt::app
