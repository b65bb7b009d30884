// The composition walk, the payload's own members, audio entries, trims and the parent check.
#include <gtest/gtest.h>

#include "kelve_test_support.hpp"

using namespace lt;
using namespace lt::app::kelve;
using namespace lt::app::kelve::testing;

namespace {

const std::filesystem::path& media_folder() {
  static const std::filesystem::path folder = std::filesystem::canonical(fixture_folder());
  return folder;
}

KelveResult compile(const std::string& scene_text) {
  return kelve_comp(scene_of(scene_text), resource_fonts(), media_folder());
}

std::string null_clip(const std::string& id, double left, double duration, const std::string& extra = "") {
  return fmt::format(R"({{"id":"{}","objectType":"null","left":{},"duration":{}{}}})", id, left, duration, extra);
}

}  // namespace

TEST(KelvePayload, FrameSizeRateAndLength) {
  struct Case {
    const char* scene;
    const char* head;
  } cases[] = {
      {R"({"tracks":[]})", R"("frame_width":1920,"frame_height":1080,"fps":30.0,"clip_duration":1,)"},
      {R"({"tracks":[],"timelineWidth":1919.5,"timelineHeight":-3,"sceneFps":29.97})",
       R"("frame_width":1920,"frame_height":0,"fps":29.97,"clip_duration":1,)"},
      {R"({"tracks":[],"timelineWidth":5000000000,"workStart":10,"workEnd":50})",
       R"("frame_width":4294967295,"frame_height":1080,"fps":30.0,"clip_duration":40,)"},
      {R"({"tracks":[],"workEnd":1.5})", R"("frame_width":1920,"frame_height":1080,"fps":30.0,"clip_duration":2,)"},
  };
  for (const Case& c : cases) {
    const auto scene = scene_of(c.scene);
    const Json payload = build_kelve_payload(scene, kelve_comp(scene, resource_fonts()));
    EXPECT_EQ(compact_json_text(payload),
              std::string(R"({"objects":[],)") + c.head +
                  R"("unsupported":[],"wire_export":[],"warnings":[],"audio":[],"post_send_trims":[]})")
        << c.scene;
  }
}

TEST(KelveComp, ClipsThatAreNotSentAndRefusals) {
  const KelveResult result =
      compile(R"({"ppf":2,"tracks":[{"id":"t","clips":[)" + null_clip("hidden", 0, 10, R"(,"hidden":true)") + "," +
              null_clip("before", -200, 100) + "," + null_clip("edge", -200, 100.5) + "," +
              null_clip("odd", 0, 10, R"(,"objectType":"solid")") + "]}]}");
  ASSERT_EQ(result.objects.size(), 1u);
  EXPECT_EQ(result.objects[0]["id"], "edge");
  EXPECT_EQ(result.unsupported, std::vector<std::string>{"odd: Can't kelve this yet: solid"});
}

TEST(KelveComp, VideoTrimsOnlyForSentClipsThatStartInsideTheirMedia) {
  const auto video = [](const char* id, double source_in, double duration, const char* path) {
    return fmt::format(
        R"({{"id":"{}","objectType":"media","left":5,"duration":{},"sourceIn":{},"media":{{"path":"{}","kind":"video"}}}})", id,
        duration, source_in, path);
  };
  const KelveResult result =
      compile(R"({"tracks":[{"id":"t","clips":[)" + video("a", 0.4, 10, "media/clip.mp4") + "," +
              video("b", 0.5, 0, "media/clip.mp4") + "," + video("c", 4, 10, "media/gone.mp4") + "]}]}");
  ASSERT_EQ(result.post_send_trims.size(), 1u);
  EXPECT_EQ(compact_json_text(result.post_send_trims[0]),
            R"({"clipId":"b","source_in":1,"source_out":2,"comp_length":0})");
  ASSERT_EQ(result.unsupported.size(), 1u);
  EXPECT_TRUE(result.unsupported[0].starts_with("c: no file at ")) << result.unsupported[0];
}

TEST(KelveComp, AudioEntriesCountEveryAudioTrackAndCutBeforeFrameZero) {
  const auto audio = [](const char* id, double left, double source_in, const char* extra) {
    return fmt::format(
        R"({{"id":"{}","objectType":"media","left":{},"duration":30,"sourceIn":{},"media":{{"path":"media/tone.wav","kind":"audio"}}{}}})",
        id, left, source_in, extra);
  };
  const KelveResult result =
      compile(R"({"tracks":[{"id":"v","clips":[)" + audio("on_video", 3, 0, "") + R"(]}],"audioTracks":[)" +
              R"({"id":"a1","clips":[)" + audio("early", -6, 2, "") + R"(]},{"id":"a2","enabled":false,"clips":[]},)" +
              R"({"id":"a3","clips":[)" + audio("third", 0, 0, "") + "," + audio("off", 0, 0, R"(,"hidden":true)") +
              "," + R"({"id":"lost","media":{"path":"media/none.wav"}}]}]})");
  ASSERT_EQ(result.audio.size(), 3u);
  const std::string path = (media_folder() / "media/tone.wav").string();
  EXPECT_EQ(compact_json_text(result.audio[0]),
            R"({"kind":"audio","clipId":"on_video","path":")" + path +
                R"(","track":1,"record_frame":3,"duration_frames":30,"source_in":0,"source_out":30})");
  EXPECT_EQ(compact_json_text(result.audio[1]),
            R"({"kind":"audio","clipId":"early","path":")" + path +
                R"(","track":1,"record_frame":0,"duration_frames":24,"source_in":8,"source_out":32})");
  EXPECT_EQ(result.audio[2]["track"], Json(3u));
  EXPECT_EQ(result.unsupported,
            (std::vector<std::string>{"off: a disabled audio clip was not sent (clip.enable turns it on)",
                                      "lost: an audio clip with no file behind it"}));
  EXPECT_TRUE(result.objects.empty());
}

TEST(KelveComp, ParentsThatAreNotSentAreDropped) {
  const KelveResult result =
      compile(R"({"tracks":[{"id":"t","clips":[)" + null_clip("child", 0, 10, R"(,"parentId":"p")") + "," +
              null_clip("kid", 0, 10, R"(,"parentId":"child")") + R"(]},{"id":"off","enabled":false,"clips":[)" +
              null_clip("p", 0, 10) + "]}]}");
  EXPECT_FALSE(result.objects[0].contains("parent_id"));
  EXPECT_EQ(result.objects[1]["parent_id"], "child");
  EXPECT_EQ(result.unsupported,
            std::vector<std::string>{
                "child: its parent p is not part of this send, so it is sent without the parent's transform"});
}

TEST(KelveComp, MediaPathsResolveAgainstTheProjectFolderOnly) {
  EXPECT_EQ(*resolve_media_path("media/tone.wav", media_folder()), (media_folder() / "media/tone.wav").string());
  EXPECT_EQ(resolve_media_path("media/tone.wav", {}).error(), "no file at media/tone.wav");
  EXPECT_EQ(resolve_media_path("media/none.wav", media_folder()).error(),
            "no file at " + (media_folder() / "media/none.wav").string());
}

TEST(KelveComp, MissingFontSentencesStopASend) {
  KelveResult result;
  result.unsupported = {"a: fine", "b: no installed system font can draw this text (requested X Regular)", "c: other",
                        "d: no installed system font can draw this text (requested Y Bold) and more"};
  EXPECT_EQ(*fail_on_missing_fonts(result),
            "b: no installed system font can draw this text (requested X Regular); d: no installed system font can "
            "draw this text (requested Y Bold) and more");
  result.unsupported = {"a: fine"};
  EXPECT_EQ(fail_on_missing_fonts(result), std::nullopt);
}
