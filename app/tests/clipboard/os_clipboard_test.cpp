#include "lt/app/clipboard/os_clipboard.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace lt::app {
namespace {

class FakeClipboard final : public TextClipboard {
 public:
  bool set_text(const std::string& utf8) override {
    texts.push_back(utf8);
    return accepts;
  }
  std::vector<std::string> texts;
  bool accepts = true;
};

TEST(OsClipboard, HandsValidUtf8ToTheService) {
  FakeClipboard fake;
  EXPECT_TRUE(copy_text_to_clipboard(fake, ""));
  EXPECT_TRUE(copy_text_to_clipboard(fake, "caf\xc3\xa9 \xff!"));
  fake.accepts = false;
  EXPECT_FALSE(copy_text_to_clipboard(fake, "x"));
  EXPECT_EQ(fake.texts, (std::vector<std::string>{"", "caf\xc3\xa9 \xef\xbf\xbd!", "x"}));
}

TEST(OsClipboard, ReplacedServiceTakesTheEditorsCopies) {
  auto fake = std::make_unique<FakeClipboard>();
  FakeClipboard* seen = fake.get();
  auto previous = replace_os_clipboard(std::move(fake));
  EXPECT_TRUE(copy_text_to_clipboard("FF8000"));
  EXPECT_EQ(seen->texts, std::vector<std::string>{"FF8000"});
  replace_os_clipboard(std::move(previous));
}

TEST(OsClipboard, SdlClipboardWithoutVideoRefuses) {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "video is up in this process";
  EXPECT_FALSE(make_sdl_clipboard()->set_text("x"));
}

TEST(OsClipboard, SdlClipboardHoldsTheText) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  SDL_SetHint("SDL_SHUTDOWN_DBUS_ON_QUIT", "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  auto clipboard = make_sdl_clipboard();
  EXPECT_TRUE(copy_text_to_clipboard(*clipboard, "lumatrope \xc3\xa9"));
  char* text = SDL_GetClipboardText();
  EXPECT_STREQ(text, "lumatrope \xc3\xa9");
  SDL_free(text);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

}  // namespace
}  // namespace lt::app
