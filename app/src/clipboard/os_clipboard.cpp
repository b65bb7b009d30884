#include "lt/app/clipboard/os_clipboard.hpp"

#include <SDL.h>

#include "lt/app/host/text_rules.hpp"

namespace lt::app {
namespace {

class SdlClipboard final : public TextClipboard {
 public:
  bool set_text(const std::string& utf8) override {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    return SDL_SetClipboardText(utf8.c_str()) == 0;
  }
};

std::unique_ptr<TextClipboard>& installed() {
  static std::unique_ptr<TextClipboard> clipboard = make_sdl_clipboard();
  return clipboard;
}

std::string valid_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) append_utf8(out, next_code_point(text, i));
  return out;
}

}  // namespace

std::unique_ptr<TextClipboard> make_sdl_clipboard() { return std::make_unique<SdlClipboard>(); }

TextClipboard& os_clipboard() { return *installed(); }

std::unique_ptr<TextClipboard> replace_os_clipboard(std::unique_ptr<TextClipboard> clipboard) {
  if (!clipboard) clipboard = make_sdl_clipboard();
  std::swap(installed(), clipboard);
  return clipboard;
}

bool copy_text_to_clipboard(TextClipboard& clipboard, std::string_view text) {
  return clipboard.set_text(valid_utf8(text));
}

bool copy_text_to_clipboard(std::string_view text) { return copy_text_to_clipboard(os_clipboard(), text); }

}  // namespace lt::app
