// Proxy packs: the manifest's stored form, the cache name, what opening refuses, and a pack built from
// a real clip read back, compared and revalidated.
#include "lt/app/media/proxy_pack.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "lt/app/media/video_worker.hpp"
#include "media/media_fixtures.hpp"

namespace {

using namespace lt::app::media;
using lt::app::testing::make_h264_clip;
using lt::app::testing::ScopedEnv;
using lt::app::testing::scratch_folder;
using lt::app::testing::write_bytes;

Manifest sample_manifest() {
  Manifest m;
  m.source = {"/clips/a.mp4", 1234, 5};
  m.source_width = 1920;
  m.source_height = 1080;
  m.width = 960;
  m.height = 540;
  m.fps = 25;
  m.frames = 2;
  m.offsets = {8, 1008};
  m.lengths = {1000, 1200};
  return m;
}

TEST(ProxyManifest, WrittenCompactAndReadInEveryAcceptedForm) {
  const Manifest m = sample_manifest();
  const std::string text = manifest_json_text(m);
  EXPECT_EQ(text,
            R"({"version":1,"source":{"path":"/clips/a.mp4","bytes":1234,"modified_ns":5},"source_width":1920,)"
            R"("source_height":1080,"width":960,"height":540,"fps":25.0,"frames":2,"colour":"rec709-display-codes",)"
            R"("offsets":[8,1008],"lengths":[1000,1200],"pcm":null})");
  auto back = read_manifest(text);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back->lengths, m.lengths);

  const std::string reordered =
      R"({"lengths":[1000,1200],"extra":true,"frames":2,"offsets":[8,1008],"fps":25,"colour":"c","height":540,)"
      R"("width":960,"source_height":1,"source_width":1,"source":{"modified_ns":340282366920938463463374607431768211455,)"
      R"("bytes":1,"path":"p"},"version":1})";
  auto big = read_manifest(reordered);
  ASSERT_TRUE(big) << big.error();
  EXPECT_EQ(uint128_text(big->source.modified_ns), "340282366920938463463374607431768211455");
  EXPECT_FALSE(big->pcm);
  EXPECT_EQ(read_manifest(manifest_json_text(*big))->source.modified_ns, big->source.modified_ns);

  auto array = read_manifest(R"([1,["p",1,2],1,1,1,1,25.0,0,"c",[],[],[1,2,3,4]])");
  ASSERT_TRUE(array) << array.error();
  EXPECT_EQ(array->pcm->channels, 4);

  const struct {
    std::string text;
    std::string starts;
  } refusals[] = {
      {R"({"frames":1,"frames":2})", "duplicate field `frames`"},
      {text.substr(0, text.find(",\"lengths\"")) + "}", "missing field `lengths`"},
      {R"([1,2,3])", "invalid length 3, expected struct Manifest with 12 elements"},
      {R"([1,["p",1],1,1,1,1,25.0,0,"c",[],[],null])",
       "invalid length 2, expected struct SourceIdentity with 3 elements"},
      {text + " x", "[json.exception.parse_error"},
      {R"({"version":4294967296})", "invalid value: integer `4294967296`, expected u32"},
      {R"({"frames":18446744073709551616})", "invalid value: integer `18446744073709551616`, expected u64"},
      {R"({"source":{"modified_ns":1e3}})", "invalid type: floating point `1000.0`, expected u128"},
  };
  for (const auto& r : refusals) {
    auto refused = read_manifest(r.text);
    ASSERT_FALSE(refused) << r.text;
    EXPECT_TRUE(refused.error().starts_with(r.starts)) << refused.error();
  }
}

TEST(ProxyPictures, DisplayCodesAndReducedSizes) {
  EXPECT_EQ(frame_to_display_rgb8(VideoFrame{{1, 0.5f, 0, 1}, 1, 1}), (std::vector<uint8_t>{255, 180, 0}));
  EXPECT_EQ(frame_to_display_rgb8(VideoFrame{{0.5f, 0.25f, 0, 0.5f}, 1, 1}), (std::vector<uint8_t>{255, 180, 0}));
  EXPECT_EQ(frame_to_display_rgb8(VideoFrame{{0.7f, 0.2f, 0.1f, 0}, 1, 1}), (std::vector<uint8_t>{0, 0, 0}));
  EXPECT_EQ(frame_to_display_rgb8(VideoFrame{{0.01f, 0.01f, 0.01f, 1}, 1, 1})[0], 11);
  // Every code survives the trip to linear light and back.
  for (int code = 0; code < 256; ++code) {
    const float linear = display_to_linear(static_cast<uint8_t>(code));
    EXPECT_EQ(frame_to_display_rgb8(VideoFrame{{linear, linear, linear, 1}, 1, 1})[0], code);
  }
  EXPECT_NEAR(display_to_linear(128), 0.26148f, 1e-5);

  const struct {
    uint32_t w, h, W, H;
  } sizes[] = {{1920, 1080, 960, 540}, {3840, 2160, 960, 540}, {1280, 720, 960, 540}, {2000, 500, 960, 240},
               {1080, 1920, 304, 540}, {640, 480, 640, 480},   {0, 0, 1, 1}};
  for (const auto& s : sizes) EXPECT_EQ(proxy_picture_size(s.w, s.h), std::pair(s.W, s.H)) << s.w << "x" << s.h;
  const std::vector<uint8_t> flat(4 * 2 * 3, 90);
  EXPECT_EQ(resample_rgb8(flat, 4, 2, 2, 1), std::vector<uint8_t>(6, 90));
}

TEST(ProxyCache, NamesFollowTheSourceIdentity) {
  const auto folder = scratch_folder("proxy-cache");
  ScopedEnv env;
  env.set("LUMATROPE_CACHE_DIR", (folder / "cache").string());
  write_bytes(folder / "clip.bin", "abc");
  auto by_absolute = proxy_cache_dir((folder / "clip.bin").string());
  ASSERT_TRUE(by_absolute) << by_absolute.error();
  EXPECT_EQ(by_absolute->parent_path(), folder / "cache" / "proxies");
  EXPECT_EQ(by_absolute->filename().string().size(), 16 + 8u);
  std::filesystem::create_symlink(folder / "clip.bin", folder / "link.bin");
  EXPECT_EQ(proxy_cache_dir((folder / "link.bin").string()), by_absolute);
  std::filesystem::last_write_time(folder / "clip.bin",
                                   std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
  EXPECT_NE(proxy_cache_dir((folder / "clip.bin").string()), by_absolute);

  EXPECT_EQ(remove_media_proxy((folder / "clip.bin").string()), false);
  EXPECT_TRUE(remove_media_proxy((folder / "gone.bin").string()).error().starts_with("could not resolve "));

  env.unset("LUMATROPE_CACHE_DIR");
  env.unset("XDG_DATA_HOME");
  env.unset("HOME");
  EXPECT_EQ(proxy_cache_dir((folder / "clip.bin").string())->parent_path(),
            std::filesystem::temp_directory_path() / "lumatrope" / "proxies");
}

TEST(ProxyOpen, RefusesWhatIsNotACompletePackOfThisSource) {
  const auto folder = scratch_folder("proxy-open");
  ScopedEnv env;
  env.set("LUMATROPE_CACHE_DIR", (folder / "cache").string());
  const std::string source = (folder / "clip.bin").string();
  write_bytes(source, "source bytes");
  EXPECT_TRUE(open_media_proxy(source).error().starts_with("no proxy for " + source + ": "));
  const auto pack = *proxy_cache_dir(source);
  std::filesystem::create_directories(pack.parent_path());
  auto identity = *proxy_source_identity(source);

  auto pack_of = [&](Manifest m, std::optional<uint64_t> position = std::nullopt) {
    const std::string manifest = manifest_json_text(m);
    std::string bytes = "LTPROXY1" + manifest;
    bytes += lt::app::testing::le(position.value_or(8), 8) + "LTPXEND1";
    return bytes;
  };
  Manifest good;
  good.source = identity;
  Manifest stale = good;
  stale.source.bytes += 1;
  Manifest counts = good;
  counts.frames = 3;
  counts.offsets = {8, 9};
  counts.lengths = {1, 1, 1};
  const std::string whole = pack_of(good);
  const struct {
    std::string bytes;
    std::string why;
  } cases[] = {
      {std::string(20, 'x'), "proxy is truncated"},
      {std::string(100, '\0'), "not a Lumatrope proxy"},
      {whole.substr(0, whole.size() - 1), "proxy is incomplete"},
      {pack_of(good, 4), "proxy index is outside the pack"},
      {pack_of(good, whole.size()), "proxy index is outside the pack"},
      {"LTPROXY1{\"version\":" + lt::app::testing::le(8, 8) + "LTPXEND1", "proxy index is invalid: "},
      {pack_of(stale), "proxy is stale"},
      {pack_of(counts), "proxy index counts disagree"},
  };
  for (const auto& c : cases) {
    write_bytes(pack, c.bytes);
    auto opened = open_media_proxy(source);
    ASSERT_FALSE(opened) << c.why;
    EXPECT_TRUE(opened.error().starts_with(c.why)) << opened.error();
  }
  write_bytes(pack, whole);
  auto empty = open_media_proxy(source);
  ASSERT_TRUE(empty) << empty.error();
  EXPECT_EQ(read_proxy_frame(*empty, 0).error(), "proxy has no frame at that time");
}

TEST(ProxyBuild, BuildsReadsComparesAndRevalidates) {
  const auto folder = scratch_folder("proxy-build");
  ScopedEnv env;
  env.set("LUMATROPE_CACHE_DIR", (folder / "cache").string());
  const std::string clip = (folder / "clip.mp4").string();
  make_h264_clip(clip, 1280, 720, 12, 24);
  MediaReader reader = new_media_reader();
  ASSERT_TRUE(codec_policy_refuses(reader, clip));

  auto built = write_media_proxy(reader, clip, 5);
  ASSERT_TRUE(built) << built.error();
  EXPECT_EQ(built->frames, 5u);
  EXPECT_EQ(std::pair(built->width, built->height), std::pair(960u, 540u));
  EXPECT_EQ(built->bytes, std::filesystem::file_size(built->path));
  EXPECT_FALSE(std::filesystem::exists(built->path.string() + ".tmp." + std::to_string(::getpid())));

  auto status = media_proxy_status(clip);
  ASSERT_TRUE(status) << status.error();
  EXPECT_EQ(status->frames, 5u);
  EXPECT_EQ(status->offsets.front(), 8u);
  EXPECT_DOUBLE_EQ(status->fps, 24);

  auto pack = open_media_proxy(clip);
  ASSERT_TRUE(pack);
  auto frame4 = read_proxy_frame(*pack, 4);
  auto frame1 = read_proxy_frame(*pack, 1);
  ASSERT_TRUE(frame4 && frame1);
  EXPECT_EQ(frame4->width, 960u);
  EXPECT_GT(frame4->pixels[0], frame1->pixels[0]);  // frame 4 is the lighter grey
  EXPECT_EQ(read_proxy_frame(*pack, 4)->pixels, frame4->pixels);

  auto rows = compare_proxy_frames(reader, clip, {0, 0, 4});
  ASSERT_TRUE(rows) << rows.error();
  ASSERT_EQ(rows->size(), 3u);
  EXPECT_EQ((*rows)[1].frame, 0u);
  EXPECT_LT((*rows)[2].mean_abs_u8, 3.0);
  EXPECT_EQ(compare_proxy_frames(reader, clip, {5}).error(), "proxy has no frame 5");
  EXPECT_TRUE(compare_proxy_frames(reader, clip, {})->empty());

  // The worker serves the pack, and reads the source again once the pack is removed.
  VideoDecodingState state;
  auto from_pack = video_frame_at(state, clip, 4.0 / 24);
  ASSERT_TRUE(from_pack);
  EXPECT_EQ(from_pack->width, 960u);
  EXPECT_EQ(remove_media_proxy(clip), true);
  auto from_source = video_frame_at(state, clip, 4.0 / 24);
  ASSERT_TRUE(from_source) << from_source.error();
  EXPECT_EQ(from_source->width, 1280u);
  // Rebuilt: the worker takes the new pack; the source touched: the pack is stale and the source decodes.
  ASSERT_TRUE(write_media_proxy(reader, clip, 2));
  EXPECT_EQ(video_frame_at(state, clip, 0)->width, 960u);
  std::filesystem::last_write_time(clip, std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
  EXPECT_EQ(video_frame_at(state, clip, 0)->width, 1280u);
  EXPECT_TRUE(open_media_proxy(clip).error().starts_with("no proxy for "));
}

}  // namespace
