// The demo scene render and the blend, effect and ramp probes, headless on the software adapter.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "lt/app/gpu/device.hpp"
#include "lt/app/images/png.hpp"
#include "lt/app/probes/demo_scene.hpp"
#include "lt/app/probes/headless_gpu.hpp"
#include "lt/app/probes/probe_modes.hpp"
#include "lt/units/json.hpp"

namespace lt::app::probes {
namespace {

bool have_gpu() {
  static const bool available = gpu::create_headless_device() != nullptr;
  return available;
}

std::optional<DemoFont> dejavu() {
  const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return DemoFont{path, bytes.str()};
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(DemoRender, RendersThePlannedSceneAndReportsIt) {
  if (!have_gpu()) GTEST_SKIP() << "no GPU adapter";
  // One folder per process: several test runs may render at once.
  const auto folder = std::filesystem::temp_directory_path() / ("lt_demo_render-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string output = (folder / "scene.PNG").string();
  std::ostringstream out, err;
  const std::vector<std::string> args{output};
  ASSERT_EQ(run_demo_render(args, out, err, dejavu), 0) << err.str() << out.str();
  const auto lines = lines_of(out.str());
  EXPECT_EQ(lines.front(), "engine ABI : 11");
  EXPECT_NE(out.str().find("tape       : "), std::string::npos);
  EXPECT_NE(out.str().find("item       : plate ("), std::string::npos);
  EXPECT_NE(out.str().find("item       : text: lumatrope ("), std::string::npos);
  EXPECT_NE(out.str().find("gradients  : 2 ramp(s) of 256 texels, built once"), std::string::npos);
  EXPECT_NE(out.str().find("unsupported: none -- every opcode in this frame is ported"), std::string::npos)
      << out.str();
  EXPECT_EQ(lines.back(), "no browser, no DOM, no window, no display.");
  std::ifstream in(output, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto png = images::decode_png(bytes);
  ASSERT_TRUE(png) << png.error();
  EXPECT_EQ(png->width, 640u);
  EXPECT_EQ(png->height, 360u);
  // The plate's top-left region is opaque and orange-ish; the far top-right corner is empty.
  const auto px = [&](size_t x, size_t y, size_t c) { return png->samples[(y * 640 + x) * 4 + c]; };
  EXPECT_EQ(px(60, 100, 3), 255);
  EXPECT_GT(px(60, 100, 0), px(60, 100, 2));
  EXPECT_EQ(px(635, 5, 3), 0);
  // PNG colour is straight: the white bar at 55 % inside its mask disc is white, not 196 grey.
  for (const auto& [x, y] : std::vector<std::pair<size_t, size_t>>{{300, 300}, {260, 310}}) {
    EXPECT_EQ((std::array<int, 4>{px(x, y, 0), px(x, y, 1), px(x, y, 2), px(x, y, 3)}),
              (std::array<int, 4>{255, 255, 255, 140}));
  }
  if (std::getenv("LT_KEEP_RENDER") == nullptr) std::filesystem::remove_all(folder);
}

TEST(DemoRender, WithoutAFontTheTextIsLeftOutAndAMissingFolderIsFatal) {
  if (!have_gpu()) GTEST_SKIP() << "no GPU adapter";
  std::ostringstream out, err;
  const std::vector<std::string> args{"/nonexistent-folder-lt/x.png"};
  EXPECT_EQ(run_demo_render(args, out, err, {}), kExitFatal);
  EXPECT_NE(out.str().find("for 10 items"), std::string::npos);
  EXPECT_NE(err.str().find("could not create the output"), std::string::npos);
}

TEST(BlendProbe, EighteenModesWithTheirKnownPixels) {
  if (!have_gpu()) GTEST_SKIP() << "no GPU adapter";
  std::ostringstream out, err;
  ASSERT_EQ(run_blend_probe({}, out, err, {}), 0) << err.str();
  const std::string text = out.str();
  const auto json_start = text.find("{\"back\"");
  ASSERT_NE(json_start, std::string::npos);
  auto doc = parse_json(text.substr(json_start));
  ASSERT_TRUE(doc) << doc.error();
  const Json& modes = (*doc)["modes"];
  ASSERT_EQ(modes.size(), 18u);
  // Normal: src + back × (1 − 0.75) with straight colours mixed by the backdrop's alpha.
  const auto near = [&](const char* mode, std::array<double, 4> want) {
    for (size_t c = 0; c < 4; ++c) EXPECT_NEAR(modes[mode][c].get<double>(), want[c], 2e-3) << mode << " " << c;
  };
  near("0", {0.15 + 0.8 * 0.25, 0.45 + 0.3 * 0.25, 0.675 + 0.1 * 0.25, 1.0});
  near("1", {0.2 * 0.8 * 0.75 + 0.8 * 0.25, 0.6 * 0.3 * 0.75 + 0.3 * 0.25, 0.9 * 0.1 * 0.75 + 0.1 * 0.25, 1.0});
  near("16", {0.15, 0.45, 0.675, 0.75});
  near("17", {0, 0, 0, 0});
  EXPECT_NE(text.find("\n  \"17\": ["), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 3), "}}\n");
}

TEST(EffectProbe, EightCasesOverTheTestPicture) {
  if (!have_gpu()) GTEST_SKIP() << "no GPU adapter";
  std::ostringstream out, err;
  ASSERT_EQ(run_effect_probe({}, out, err, {}), 0) << err.str();
  const std::string text = out.str();
  auto doc = parse_json(text.substr(text.find("{\"size\"")));
  ASSERT_TRUE(doc) << doc.error();
  const Json& cases = (*doc)["cases"];
  ASSERT_EQ(cases.size(), 8u);
  EXPECT_EQ(member_names(cases).front(), "copy");
  // copy keeps the square's colour at (5, 5); the offset copy moves (8, 8) to (11, 6), so (10, 10) is empty.
  EXPECT_NEAR(cases["copy"][0][3].get<double>(), 0.75, 1e-3);
  EXPECT_NEAR(cases["copy+offset"][2][3].get<double>(), 0.0, 1e-3);
  EXPECT_NEAR(cases["blur-tiny"][0][1].get<double>(), 0.45, 1e-3);
  // colour: straight 0.3 × 1.6 = 0.48 → (0.48 − 0.5) × 1.25 + 0.5 = 0.475, times alpha 0.75.
  EXPECT_NEAR(cases["colour"][0][0].get<double>(), 0.475 * 0.75, 2e-3);
  // crop keeps u up to 0.4: column 5 (u ≈ 0.34) stays, column 8 (u ≈ 0.53) is gone.
  EXPECT_NEAR(cases["crop"][0][3].get<double>(), 0.75, 1e-3);
  EXPECT_NEAR(cases["crop"][1][3].get<double>(), 0.0, 1e-3);
  EXPECT_NEAR(cases["tint"][0][3].get<double>(), 1.5, 2e-3);
  EXPECT_NEAR(cases["tint"][0][0].get<double>(), 0.9 * 1.5, 2e-3);
  EXPECT_EQ((*doc)["size"], 16);
}

TEST(HeadlessGpu, BenchSwitchPrintsOneAdapterLineAndDevicesAreIndependent) {
  if (!have_gpu()) GTEST_SKIP() << "no GPU adapter";
  std::ostringstream quiet, loud;
  auto first = create_headless_gpu(std::vector<std::string>{"lumatrope-host", "--ramp-probe"}, quiet);
  auto second = create_headless_gpu(std::vector<std::string>{"lumatrope-host", "--export", "--e90-bench"}, loud);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(quiet.str(), "");
  const std::string line = loud.str();
  EXPECT_TRUE(line.starts_with("E90 ADAPTER ")) << line;
  EXPECT_NE(line.find("), max storage binding "), std::string::npos);
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
  EXPECT_NE(first->device, second->device);
}

TEST(RampProbe, WritesEveryCaseAsValidJson) {
  std::ostringstream out;
  ASSERT_EQ(run_ramp_probe({}, out), 0);
  const std::string text = out.str();
  EXPECT_EQ(text.substr(0, text.find('\n')), R"({"texels":256,"cases":{)");
  auto doc = parse_json(text);
  ASSERT_TRUE(doc) << doc.error();
  const Json& simple = (*doc)["cases"]["simple"];
  EXPECT_EQ(simple["bytes"].size(), 1024u);
  EXPECT_EQ(simple["bytes"][0], 255);
  EXPECT_EQ(simple["bytes"][1022], 255);
  EXPECT_NE(text.find(R"("hard-edge": {"stops":[{"t":0.0,"rgba":[1.0,0.97,0.7,1.0]})"), std::string::npos);
  EXPECT_EQ(member_names((*doc)["cases"]),
            (std::vector<std::string>{"simple", "hard-edge", "padded", "alpha", "eight"}));
  EXPECT_EQ(debug_float(0.62), "0.62");
  std::ostringstream mode_out, mode_err;
  std::istringstream in;
  const std::vector<std::string> args{"lumatrope-host", "--ramp-probe"};
  EXPECT_EQ(ramp_probe_mode(ModeContext{args, mode_out, mode_err, in}), 0);
  EXPECT_EQ(mode_out.str(), text);
  EXPECT_EQ(debug_float(1.0), "1.0");
  EXPECT_EQ(debug_float(1e-5), "1e-5");
  EXPECT_EQ(debug_float(1.5e16), "1.5e16");
  EXPECT_EQ(debug_float(-0.0), "-0.0");
}

}  // namespace
}  // namespace lt::app::probes
