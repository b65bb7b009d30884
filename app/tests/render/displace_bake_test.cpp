// The displacement bakes: file names, reuse, atlas geometry, keyed sampling and the OpenEXR layout.
#include "lt/app/render/displace_bake.hpp"

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfInputFile.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "lt/app/images/exr_atlas.hpp"
#include "lt/app/images/png.hpp"
#include "lt/app/render/bake_routines.hpp"
#include "lt/app/render/displace.hpp"

namespace lt::app::render {
namespace {

class BakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("lt_bake_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST(AtlasLayout, TileSizesFollowTheSmallestCell) {
  const AtlasLayout hd = atlas_layout(1920, 1080, 120, 50);
  EXPECT_EQ(hd.tw, 192u);
  EXPECT_EQ(hd.th, 108u);
  EXPECT_EQ(hd.cols, 8u);
  EXPECT_EQ(atlas_layout(1920, 1080, 120, 5000).cols, 42u);
  EXPECT_EQ(atlas_layout(1920, 1080, 4, 1).tw, 1920u);
  EXPECT_EQ(atlas_layout(1920, 1080, 1000, 1).tw, 192u);
  EXPECT_EQ(atlas_layout(100, 100, 120, 1).tw, 100u);
  EXPECT_EQ(atlas_layout(100, 100, 120, 1000).cols, 32u);
  EXPECT_EQ(atlas_layout(193, 100, 4, 1).tw, 194u);
}

TEST(KeyTracks, EaseHoldAndJumps) {
  const Json node = parse_json(R"({"paramKeyframes":{"size":[
      {"frame":0,"value":10},{"frame":10,"value":20,"ease_handles":[0,0,1,1]},
      {"frame":20,"value":40,"easing":"Hold"},{"frame":20,"value":60},{"frame":"x","value":1}]}})")
                        .value();
  auto track = read_key_track(node, "size");
  ASSERT_TRUE(track);
  ASSERT_EQ(track->size(), 4u);
  EXPECT_DOUBLE_EQ(sample_key_track(track, 0, -5), 10);
  EXPECT_NEAR(sample_key_track(track, 0, 5), 15, 1e-9);
  EXPECT_DOUBLE_EQ(sample_key_track(track, 0, 15), 20);  // held until the key at 20
  EXPECT_DOUBLE_EQ(sample_key_track(track, 0, 25), 60);
  EXPECT_DOUBLE_EQ(sample_key_track(std::nullopt, 7, 3), 7);
  EXPECT_FALSE(read_key_track(parse_json(R"({"paramKeyframes":{"size":[{"frame":1}]}})").value(), "size"));
}

TEST(ExrAtlas, HeaderAndFileFollowTheFixedForm) {
  EXPECT_EQ(images::exr_atlas_header(192, 108).size(), 331u);
  const auto folder = std::filesystem::temp_directory_path() / "lt_exr_atlas";
  std::filesystem::create_directories(folder);
  const auto path = folder / "atlas.exr";
  std::vector<float> rgb(192 * 108 * 3, 0.0f);
  rgb[0] = 0.25f;
  rgb[1] = 0.5f;
  rgb[2] = 0.75f;
  ASSERT_TRUE(images::write_exr_atlas(path, 192, 108, rgb));
  EXPECT_EQ(std::filesystem::file_size(path), 333835u);
  std::ifstream in(path, std::ios::binary);
  in.seekg(331);
  uint64_t first_offset = 0;
  in.read(reinterpret_cast<char*>(&first_offset), 8);
  EXPECT_EQ(first_offset, 1195u);
  Imf::InputFile file(path.c_str());
  const Imath::Box2i window = file.header().dataWindow();
  EXPECT_EQ(window.max.x, 191);
  std::vector<float> r(192 * 108), a(192 * 108);
  Imf::FrameBuffer buffer;
  buffer.insert("R", Imf::Slice(Imf::FLOAT, reinterpret_cast<char*>(r.data()), sizeof(float), sizeof(float) * 192));
  buffer.insert("A", Imf::Slice(Imf::FLOAT, reinterpret_cast<char*>(a.data()), sizeof(float), sizeof(float) * 192));
  file.setFrameBuffer(buffer);
  file.readPixels(0, 107);
  EXPECT_EQ(r[0], 0.25f);
  EXPECT_EQ(r[1], 0.0f);
  EXPECT_EQ(a[500], 1.0f);
  std::filesystem::remove_all(folder);
}

TEST_F(BakeTest, StaticNodesBakeOnceAndAreReusedByName) {
  Json payload = parse_json(R"({"frame_width":64,"frame_height":32,"objects":[
      {"type":"displace","params":{"size":120,"seed":0.6}},
      {"nested":{"type":"displace","params":"not an object"}}]})")
                     .value();
  const BakeReport report = bake_payload_maps(payload, folder_);
  EXPECT_TRUE(report.errors.empty()) << report.errors.front();
  ASSERT_EQ(report.notes.size(), 2u);
  EXPECT_EQ(report.notes[0], "displace_64x32_s120.000_e0.000_d1");
  const Json& map = payload["objects"][0]["params"]["map"];
  EXPECT_EQ(map["width"], 64);
  EXPECT_TRUE(std::filesystem::exists(map["png"].get<std::string>()));
  EXPECT_FALSE(payload["objects"][1]["nested"]["params"].is_object());
  const auto written = std::filesystem::last_write_time(map["png"].get<std::string>());
  Json again =
      parse_json(
          R"({"frame_width":64,"frame_height":32,"objects":[{"type":"displace","params":{"size":120,"seed":0.6}}]})")
          .value();
  EXPECT_EQ(bake_payload_maps(again, folder_).notes, std::vector<std::string>{"displace_64x32_s120.000_e0.000_d1"});
  EXPECT_EQ(std::filesystem::last_write_time(map["png"].get<std::string>()), written);
  // The PNG's red and green are the noise field, blue is one half.
  std::ifstream in(map["png"].get<std::string>(), std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto png = images::decode_png(bytes);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->bit_depth, 16u);
  const float cell = 120.0f * 64 / 1920;
  const float nx = dsp_noise(0.5f / cell, 0.5f / cell, 0, horizontal_salt(1));
  EXPECT_EQ(png->samples[0], static_cast<uint16_t>(std::round(std::clamp((nx + 1.0) / 2.0, 0.0, 1.0) * 65535)));
  EXPECT_EQ(png->samples[2], 32768);
  Json nothing = parse_json(R"({"frame_width":0})").value();
  const BakeReport none = bake_payload_maps(nothing, folder_);
  EXPECT_TRUE(none.notes.empty() && none.errors.empty());
}

TEST_F(BakeTest, AnimatedNodesBuildTilesAndSegments) {
  Json payload = parse_json(R"({"frame_width":64,"frame_height":36,"objects":{"fx":{"type":"displace",
      "params":{"size":100},
      "paramKeyframes":{"seed":[{"frame":0,"value":1,"easing":"Hold"},{"frame":2,"value":2,"easing":"Hold"},
                                {"frame":4,"value":1,"easing":"Hold"}],"size":[]}}}})")
                     .value();
  const BakeReport report = bake_payload_maps(payload, folder_);
  ASSERT_TRUE(report.errors.empty()) << report.errors.front();
  EXPECT_EQ(report.notes, std::vector<std::string>{"atlas of 2 tile(s)"});
  const Json& atlas = payload["objects"]["fx"]["params"]["map"]["atlas"];
  EXPECT_EQ(compact_json_text(atlas["segments"]), R"([{"from":0,"tile":0},{"from":2,"tile":1},{"from":4,"tile":0}])");
  EXPECT_EQ(compact_json_text(atlas["tiles"]), "[[100.0,0.0,1.0],[100.0,0.0,2.0]]");
  EXPECT_EQ(atlas["tw"], 64);
  EXPECT_TRUE(std::filesystem::exists(payload["objects"]["fx"]["params"]["map"]["exr"].get<std::string>()));
  // Spans past the frame limit and keys far out (whose integer span would overflow) are refused at once.
  const std::vector<std::pair<std::string, std::string>> runaways{
      {R"([{"frame":0,"value":0},{"frame":5000000,"value":1}])", "the animated noise spans more than 1000000 frames"},
      {R"([{"frame":-1e300,"value":0},{"frame":1e300,"value":1}])",
       "the animated noise spans more than 1000000 frames"},
      {R"([{"frame":1e300,"value":0}])", "the animated noise has a key beyond frame 1000000000000000"},
      {R"([{"frame":-1e300,"value":0},{"frame":-1e300,"value":1}])",
       "the animated noise has a key beyond frame 1000000000000000"}};
  for (const auto& [keys, sentence] : runaways) {
    Json runaway =
        parse_json(R"({"objects":[{"type":"displace","params":{},"paramKeyframes":{"evolution":)" + keys + "}}]}")
            .value();
    const Json before = runaway;
    const BakeReport bounded = bake_payload_maps(runaway, folder_);
    EXPECT_EQ(bounded.errors, std::vector<std::string>{sentence}) << keys;
    EXPECT_TRUE(strict_equal(runaway, before)) << keys;
  }
}

TEST_F(BakeTest, LayerMapsForStillAndKeyedPlacements) {
  Json plan = parse_json(R"({"layers":[{"effects":[
      {"map":{"width":40,"height":20,"bake":{"cen":[20,10],"lin":[1,0,0,1],"maxf":20}}},
      {"map":{"width":40,"height":20,"bake":{"cen":[20,10],"lin":[0,0,0,0]}}},
      {"map":{"width":40,"height":20,"bake":{"frames":[]}}},
      {"map":"not an object"},
      {"map":{"no":"bake"}}]}],
    "precomps":[{"layers":[{"effects":[{"map":{"width":40,"height":20,"size":120,
      "atlas":{"tiles":[[120,0,1],[120,0,2]],"segments":[{"from":0,"tile":0},{"from":15,"tile":1}]},
      "bake":{"maxf":5,"frames":[{"from":0,"cen":[20,10],"lin":[1,0,0,1]},{"from":30,"cen":[25,10],"lin":[1,0,0,1]}]}}}]}]}]})")
                  .value();
  const BakeReport report = bake_plan_maps(plan, folder_);
  ASSERT_EQ(report.errors.size(), 2u);
  EXPECT_EQ(report.errors[0], "the shape's scale is zero: no displacement map");
  EXPECT_EQ(report.errors[1], "a keyed placement with no frames");
  ASSERT_EQ(report.notes.size(), 2u);
  EXPECT_EQ(report.notes[1], "placement atlas of 3 tile(s)");
  const Json& keyed = plan["precomps"][0]["layers"][0]["effects"][0]["map"];
  EXPECT_EQ(compact_json_text(keyed["atlas"]["segments"]),
            R"([{"from":0,"tile":0},{"from":15,"tile":1},{"from":30,"tile":2}])");
  EXPECT_TRUE(std::filesystem::exists(keyed["path"].get<std::string>()));
  EXPECT_TRUE(plan["layers"][0]["effects"][0]["map"].contains("path"));
  EXPECT_FALSE(plan["layers"][0]["effects"][1]["map"].contains("path"));
}

TEST(BakeRoutines, TilesSegmentsLabelsAndWords) {
  const auto tiles = read_bake_tiles(parse_json(R"([[1, 2, 3], [4, 5], "x", [6.5, -7, 8, 9]])").value());
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[1], (BakeTile{6.5, -7, 8}));
  const auto segments =
      read_bake_segments(parse_json(R"([{"from": 3.9, "tile": 2}, {"from": 1, "tile": 2.0}, {"tile": 1}])").value());
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0].from, 3);
  EXPECT_EQ(segments[0].tile, 2u);
  EXPECT_EQ(tile_key_labels(std::vector<BakeTile>{{0.5, 1, 12.7}}), std::vector<std::string>{"0.5000_1.0000_12"});
  const std::vector<uint8_t> ten{1, 0, 0, 0, 2, 0, 0, 0, 9, 9};
  EXPECT_EQ(first_words_by_stride(ten, 4), (std::vector<uint32_t>{1, 2}));
  const std::vector<uint8_t> lead{7};
  EXPECT_EQ(concat_bytes_and_words(lead, std::vector<uint32_t>{0x04030201}, std::nullopt),
            (std::vector<uint8_t>{7, 1, 2, 3, 4}));
  const std::vector<std::pair<size_t, size_t>> pairs{{99, 0}};
  const std::vector<int> records{42};
  const auto joined = join_segment_records<int>(pairs, std::vector<BakeTile>{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, records);
  EXPECT_EQ(joined[0].tile, (BakeTile{3, 3, 3}));
  const std::vector<size_t> parts{0, 2};
  EXPECT_EQ(stagger_totals(parts, [](size_t i) { return 1.5 * static_cast<double>(i); }),
            (std::vector<double>{0.0, 3.0}));
}

}  // namespace
}  // namespace lt::app::render
