// What a file is from its bytes: container kinds, the codec scans of MP4, transport streams, Matroska,
// MXF and AVI, and the import verdict built on them.
#include "lt/app/media/media_sniff.hpp"

#include <gtest/gtest.h>

#include "media/media_fixtures.hpp"

namespace {

using lt::app::media::classify_media_file;
using lt::app::media::container_kind_of;
using lt::app::media::primary_codec_tag;
using lt::app::media::sniff_media_file;
using lt::app::testing::le;
using lt::app::testing::scratch_folder;
using lt::app::testing::write_bytes;

std::string be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
std::string box(const std::string& type, const std::string& body) {
  return be32(static_cast<uint32_t>(8 + body.size())) + type + body;
}
std::string stsd(const std::vector<std::string>& formats) {
  std::string entries;
  for (const auto& f : formats) entries += box(f, std::string(8, '\0'));
  return box("stsd", std::string(4, '\0') + be32(static_cast<uint32_t>(formats.size())) + entries);
}
std::string track(const std::string& format) {
  return box("trak", box("mdia", box("minf", box("stbl", stsd({format})))));
}
std::string mp4(const std::vector<std::string>& formats, size_t filler_boxes = 0) {
  std::string file = box("ftyp", "isom" + std::string(4, '\0'));
  for (size_t i = 0; i < filler_boxes; ++i) file += box("free", "");
  std::string tracks;
  for (const auto& f : formats) tracks += track(f);
  return file + box("moov", tracks);
}

std::filesystem::path put(const std::string& name, const std::string& bytes) {
  static int n = 0;
  const auto folder = scratch_folder("sniff-" + std::to_string(++n));
  write_bytes(folder / name, bytes);
  return folder / name;
}

TEST(MediaSniff, ContainerKindsFromTheFirstBytes) {
  const struct {
    std::string head;
    std::optional<std::string> kind;
  } cases[] = {
      {"BM", "bmp"},
      {"B", std::nullopt},
      {"ID3", "mp3"},
      {"\xFF\xFB\x90", "mp3"},
      {"\xFF\xF9\x90\x00", std::nullopt},  // layer bits 00
      {"\xFF\xEB\x90\x00", std::nullopt},  // version bits 01
      {std::string("\0\0\0\x18", 4) + "ftypheix" + std::string(12, '\0'), "heic"},
      {std::string("\0\0\0\x14", 4) + "ftypqt  " + std::string(8, '\0'), "mp4"},
      {std::string("\0\0\0\x14", 4) + "ftypavif" + std::string(8, '\0'), "avif"},
      {"<?xml version=\"1.0\"?><note/>", "svg"},
      {"<svg", "svg"},
      {std::string("RIFF\0\0\0\0WAVEfmt ", 16), "wav"},
      {std::string("RIFF\0\0\0\0AVI LIST", 16), "avi"},
      {"\x1A\x45\xDF\xA3 webm", "matroska"},
      {"SDPX....", "dpx"},
      {std::string("\0\0\x01\xBA", 4) + "pack", "mpeg2"},
  };
  for (const auto& c : cases) EXPECT_EQ(container_kind_of(c.head), c.kind) << c.head;
  std::string ts(600, '\0');
  for (size_t at : {4, 196, 388, 580}) ts[at] = 0x47;
  EXPECT_EQ(container_kind_of(ts), "mpegts");
}

TEST(MediaSniff, Mp4TracksInOrderAndThePrimaryCodec) {
  auto sniff = sniff_media_file(put("a.mp4", mp4({"avc1", "mp4a", "tmcd"})));
  ASSERT_TRUE(sniff) << sniff.error();
  EXPECT_EQ(sniff->container, "mp4");
  EXPECT_EQ(sniff->codecs, (std::vector<std::string>{"avc1", "mp4a", "tmcd"}));
  EXPECT_EQ(primary_codec_tag({"tmcd", "meta", "avc1"}), "avc1");
  EXPECT_EQ(primary_codec_tag({"tmcd"}), std::nullopt);

  // A moov past the 64th top-level box is never reached; a file without one has no codecs.
  EXPECT_TRUE(sniff_media_file(put("late.mp4", mp4({"avc1"}, 63)))->codecs.empty());
  EXPECT_EQ(sniff_media_file(put("near.mp4", mp4({"avc1"}, 62)))->codecs, std::vector<std::string>{"avc1"});
  EXPECT_TRUE(sniff_media_file(put("none.mp4", box("ftyp", "isom0000") + box("mdat", "xx")))->codecs.empty());
  // An ISO still gets no scan.
  EXPECT_TRUE(sniff_media_file(put("a.heic", box("ftyp", "heix0000") + box("moov", track("hvc1"))))->codecs.empty());
}

TEST(MediaSniff, TransportStreamWith192BytePackets) {
  std::string file;
  auto packet = [](uint16_t pid, const std::string& payload) {
    std::string p = "\x47";
    p += static_cast<char>(0x40 | (pid >> 8));
    p += static_cast<char>(pid & 0xFF);
    p += '\x10';
    p += '\0';  // pointer field
    p += payload;
    p.resize(188, '\xFF');
    return std::string(4, '\0') + p;
  };
  const std::string pat = std::string("\x00\xB0\x0D\x00\x01\xC1\x00\x00\x00\x01\xF0\x00", 12);
  const std::string pmt = std::string("\x02\xB0\x17\x00\x01\xC1\x00\x00\xE1\x00\xF0\x00", 12) +
                          std::string("\x1B\xE1\x00\xF0\x00", 5) + std::string("\x0F\xE1\x01\xF0\x00", 5);
  file = packet(0, pat) + packet(0x1000, pmt) + packet(0x1FFF, "") + packet(0x1FFF, "");
  auto sniff = sniff_media_file(put("a.m2ts", file));
  ASSERT_TRUE(sniff);
  EXPECT_EQ(sniff->container, "mpegts");
  EXPECT_EQ(sniff->codecs, (std::vector<std::string>{"avc1", "mp4a"}));
}

TEST(MediaSniff, MatroskaMxfAndAviScans) {
  auto mkv = sniff_media_file(put("a.mkv", "\x1A\x45\xDF\xA3 ....A_AAC....V_MPEG4/ISO/AVC....A_AAC"));
  EXPECT_EQ(mkv->codecs, (std::vector<std::string>{"A_AAC", "V_MPEG4/ISO/AVC"}));

  auto mxf = [](uint32_t compression) {
    std::string head("\x06\x0E\x2B\x34\x02\x05\x01\x01\x0D\x01\x02\x01\x01\x02\x00\x00", 16);
    head += std::string("\x06\x0E\x2B\x34\x04\x01\x01\x0A\x0D\x01\x03\x01\x02\x11\x01\x00", 16);
    std::string vc3("\x00\x00\x02\x80\x02", 5);
    vc3.resize(40, '\0');
    vc3 += be32(compression) + "tail";
    return head + vc3;
  };
  EXPECT_EQ(sniff_media_file(put("hr.mxf", mxf(1272)))->codecs, std::vector<std::string>{"AVdh"});
  EXPECT_EQ(sniff_media_file(put("hd.mxf", mxf(1235)))->codecs, std::vector<std::string>{"AVdn"});

  std::string strh = "strh" + le(56, 4) + "vidsH264" + std::string(48, '\0');
  std::string strf = "strf" + le(40, 4) + std::string(16, '\0') + "H264" + std::string(20, '\0');
  std::string avi = "RIFF" + le(0, 4) + "AVI " + "LIST" + le(4 + strh.size() + strf.size(), 4) + "strl" + strh + strf;
  EXPECT_EQ(sniff_media_file(put("a.avi", avi))->codecs, std::vector<std::string>{"H264"});
}

TEST(MediaClassify, VerdictsOnFiles) {
  auto missing = classify_media_file("/nonexistent/clip.mov");
  EXPECT_FALSE(missing.accepted);
  EXPECT_EQ(missing.codec, "unreadable");
  EXPECT_TRUE(missing.refusal.starts_with("could not read the file: ")) << missing.refusal;
  EXPECT_EQ(missing.kind, lt::engine::MediaKind::Video);

  const struct {
    std::string name;
    std::string bytes;
    bool accepted;
    std::string label;
  } cases[] = {
      {"h264.mp4", mp4({"avc1", "mp4a"}), true, "H.264"},
      {"prores.mov", mp4({"apcn"}), false, "Apple ProRes 422"},
      {"timecode.mp4", mp4({"tmcd", "vp09"}), true, "VP9"},
      {"vp9aac.mp4", mp4({"vp09", "mp4a"}), true, "VP9"},
      {"aac.m4a", mp4({"mp4a"}), false, "AAC"},
      {"odd.mp4", mp4({"zzzz"}), false, "zzzz"},
  };
  for (const auto& c : cases) {
    const auto verdict = classify_media_file(put(c.name, c.bytes));
    EXPECT_EQ(verdict.accepted, c.accepted) << c.name;
    EXPECT_EQ(verdict.codec, c.label) << c.name;
  }
  EXPECT_EQ(classify_media_file(put("h264.mp4", mp4({"avc1"}))).decoding, lt::engine::CodecDecoding::Platform);
  EXPECT_TRUE(classify_media_file(put("odd.mp4", mp4({"zzzz"}))).detail.ends_with("(zzzz)"));

  const std::string wav = "RIFF" + le(4, 4) + "WAVE";
  EXPECT_EQ(classify_media_file(put("a.wav", wav)).kind, lt::engine::MediaKind::Audio);
  const auto bin = classify_media_file(put("a.bin", wav));
  EXPECT_TRUE(bin.accepted);
  EXPECT_EQ(bin.codec, "PCM (WAV)");
  EXPECT_EQ(bin.kind, lt::engine::MediaKind::Unrecognised);
  EXPECT_TRUE(classify_media_file(put("a.svg", "<svg xmlns='x'/>")).vector);
}

}  // namespace
