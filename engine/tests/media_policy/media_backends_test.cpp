#include "lt/engine/media_policy/media_backends.hpp"

#include <gtest/gtest.h>

namespace lt::engine {
namespace {

struct FakeDecoder : MediaDecoder {
  MediaCodec codec;
  int* alive;
  FakeDecoder(MediaCodec c, int* a) : codec(c), alive(a) { ++*alive; }
  ~FakeDecoder() override { --*alive; }
  MediaInfo info() const override { return {codec, 0, 0, 0, 0, 0}; }
};

struct FakeBackend : MediaBackend {
  std::string extension;
  MediaResult<MediaCodec> outcome;
  int* alive;
  std::vector<std::string>* asked;
  FakeBackend(std::string e, MediaResult<MediaCodec> o, int* a, std::vector<std::string>* k)
      : extension(std::move(e)), outcome(std::move(o)), alive(a), asked(k) {}
  bool accepts(std::string_view ext) const override {
    if (asked != nullptr) asked->emplace_back(ext);
    return ext == extension;
  }
  MediaResult<std::unique_ptr<MediaDecoder>> open(const std::filesystem::path&) override {
    if (!outcome) return tl::unexpected(outcome.error());
    return std::make_unique<FakeDecoder>(*outcome, alive);
  }
};

class MediaGate : public ::testing::Test {
 protected:
  void add(std::string ext, MediaResult<MediaCodec> outcome) {
    register_media_backend(registry, std::make_unique<FakeBackend>(std::move(ext), std::move(outcome), &alive, &asked));
  }
  MediaRegistry registry = new_media_registry();
  int alive = 0;
  std::vector<std::string> asked;
};

TEST_F(MediaGate, NoBackendIsUnsupportedWithoutNamingACodec) {
  const auto r = open_media(registry, "clip.mp4");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), MediaError::unsupported(MediaCodec::Unknown));
}

TEST_F(MediaGate, Mpeg2OpensLikeTheRoyaltyFreeCodecs) {
  add("mpg", MediaCodec::Mpeg2);
  EXPECT_TRUE(open_media(registry, "tape.mpg"));
}

TEST_F(MediaGate, RoyaltyFreeOpensAndEncumberedIsRefusedUnlessAllowed) {
  add("opus", MediaCodec::Opus);
  add("mp4", MediaCodec::H264);
  EXPECT_TRUE(open_media(registry, "a.opus"));
  const auto refused = open_media(registry, "a.mp4");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), MediaError::licence_refused(MediaCodec::H264, std::string(kPatentRefusal)));
  EXPECT_EQ(alive, 0);  // the refused decoder was dropped
  registry.allow_patent_encumbered = true;
  EXPECT_TRUE(open_media(registry, "a.mp4"));
}

TEST_F(MediaGate, UnrecognisedCodecIsAlwaysRefused) {
  add("x", MediaCodec::Unknown);
  add("y", static_cast<MediaCodec>(40));
  registry.allow_patent_encumbered = true;
  for (const char* path : {"f.x", "f.y"}) {
    const auto r = open_media(registry, path);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().why, kUnrecognisedRefusal);
  }
  EXPECT_EQ(media_codec_name(static_cast<MediaCodec>(40)), "Unknown");
}

TEST_F(MediaGate, FailingBackendsFallThroughToTheNext) {
  add("wav", tl::unexpected(MediaError::decode(3)));
  add("wav", tl::unexpected(MediaError::not_found()));
  auto r = open_media(registry, "s.wav");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), MediaError::not_found());
  add("wav", MediaCodec::Wav);
  EXPECT_TRUE(open_media(registry, "s.wav"));
}

TEST_F(MediaGate, ExtensionIsTheTextAfterTheLastDot) {
  add("never", MediaCodec::Png);
  (void)open_media(registry, "noext");
  (void)open_media(registry, "dir.v2/file.");
  EXPECT_EQ(asked, (std::vector<std::string>{"noext", ""}));
}

TEST(MediaErrorText, DebugForms) {
  EXPECT_EQ(media_error_text(MediaError::not_found()), "NotFound");
  EXPECT_EQ(media_error_text(MediaError::unsupported(MediaCodec::Vp9)), "Unsupported { codec: Vp9 }");
  EXPECT_EQ(media_error_text(MediaError::decode(120)), "Decode { at_frame: 120 }");
  EXPECT_EQ(media_error_text(MediaError::out_of_range(300, 250)), "OutOfRange { at_frame: 300, duration: 250 }");
  EXPECT_EQ(media_error_text(MediaError::licence_refused(MediaCodec::Aac, "say \"no\"")),
            "LicenceRefused { codec: Aac, why: \"say \\\"no\\\"\" }");
}

}  // namespace
}  // namespace lt::engine
