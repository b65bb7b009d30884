#include "lt/engine/media_policy/codec_policy.hpp"

#include <gtest/gtest.h>

namespace lt::engine {
namespace {

TEST(CodecPolicy, KindFromTheExtension) {
  EXPECT_EQ(media_kind_from_name("a/b/clip.MOV"), MediaKind::Video);
  EXPECT_EQ(media_kind_from_name("song.Wave"), MediaKind::Audio);
  EXPECT_EQ(media_kind_from_name("still.heif"), MediaKind::Image);
  EXPECT_EQ(media_kind_from_name("clip."), MediaKind::Unrecognised);
  EXPECT_EQ(media_kind_from_name("png"), MediaKind::Image);
  EXPECT_EQ(media_kind_from_name("x.m\xC3\xB6v"), MediaKind::Unrecognised);
  EXPECT_TRUE(is_non_media_track("tmcd"));
  EXPECT_TRUE(is_non_media_track("url "));
  EXPECT_FALSE(is_non_media_track("url"));
  EXPECT_FALSE(is_non_media_track("TMCD"));
}

TEST(CodecPolicy, RecognisedFormatsWinOverTheName) {
  const auto png = decide_media_codec("picture.dat", "avc1", "png");
  EXPECT_TRUE(png.accepted);
  EXPECT_EQ(png.codec, "PNG");
  EXPECT_EQ(png.kind, MediaKind::Image);
  EXPECT_FALSE(png.vector);
  EXPECT_TRUE(decide_media_codec("a.svg", std::nullopt, "svg").vector);

  const auto flac = decide_media_codec("clip.bin", std::nullopt, "flac");
  EXPECT_TRUE(flac.accepted);
  EXPECT_EQ(flac.kind, MediaKind::Unrecognised);
  const auto mpeg2 = decide_media_codec("tape.mpg", "mp4a", "mpeg2");
  EXPECT_TRUE(mpeg2.accepted);
  EXPECT_EQ(mpeg2.codec, "MPEG-2");
  EXPECT_EQ(mpeg2.kind, MediaKind::Video);

  const auto heic = decide_media_codec("x.HEIC", std::nullopt, "heic");
  EXPECT_FALSE(heic.accepted);
  EXPECT_EQ(heic.codec, "HEIC / HEIF");
  EXPECT_EQ(heic.detail, "HEVC-coded still: the platform decodes this, not us");
  EXPECT_EQ(heic.patented, 1);
  EXPECT_EQ(heic.decoding, CodecDecoding::Platform);
  EXPECT_EQ(decide_media_codec("v.mp4", "vp09", "matroska").codec, "VP9");
}

TEST(CodecPolicy, PatentedCodecsOnlyWhenThePlatformDecodesThem) {
  const auto h264 = decide_media_codec("v.mp4", "avc1", std::nullopt);
  EXPECT_TRUE(h264.accepted);
  EXPECT_EQ(h264.codec, "H.264");
  EXPECT_EQ(h264.patented, 1);
  EXPECT_EQ(h264.decoding, CodecDecoding::Platform);
  EXPECT_TRUE(decide_media_codec("v.mp4", "hvc1", std::nullopt).accepted);
  EXPECT_TRUE(decide_media_codec("v.mpg", "m2v1", std::nullopt).accepted);

  const auto prores = decide_media_codec("v.mov", "apcn", std::nullopt);
  EXPECT_FALSE(prores.accepted);
  EXPECT_EQ(prores.refusal, "media unsupported");
  EXPECT_EQ(prores.detail, std::string("Apple ProRes 422 is patented (licensed through Apple) \u2014 see ") +
                               std::string(kMediaCompatibilityUrl));
  const auto aac = decide_media_codec("song.mp4", "mp4a", std::nullopt);
  EXPECT_FALSE(aac.accepted);
  EXPECT_EQ(aac.codec, "AAC");
  EXPECT_EQ(aac.kind, MediaKind::Audio);
}

TEST(CodecPolicy, UnrecognisedIsRefused) {
  const auto upper = decide_media_codec("v.mp4", "AVC1", std::nullopt);
  EXPECT_FALSE(upper.accepted);
  EXPECT_EQ(upper.codec, "AVC1");
  EXPECT_EQ(upper.detail, "could not identify what is inside this file (AVC1)");
  EXPECT_EQ(upper.patented, 2);
  EXPECT_EQ(upper.kind, MediaKind::Video);
  const auto nothing = decide_media_codec("v.xyz", std::nullopt, std::nullopt);
  EXPECT_EQ(nothing.codec, "unknown");
  EXPECT_EQ(nothing.detail, "could not identify what is inside this file");
  EXPECT_EQ(lookup_codec_tag("DIB ")->name, "Uncompressed (RGB)");
  EXPECT_FALSE(lookup_codec_tag("DIB"));
}

}  // namespace
}  // namespace lt::engine
