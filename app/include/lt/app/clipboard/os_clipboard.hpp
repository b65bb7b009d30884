#pragma once
// Text onto the operating system's clipboard. The editor's panels copy through
// copy_text_to_clipboard and report success or failure in their own words; nothing is shown here.
#include <memory>
#include <string>
#include <string_view>

namespace lt::app {

// The clipboard service; tests stand a fake in its place.
class TextClipboard {
 public:
  virtual ~TextClipboard() = default;
  // True when the clipboard took the text. No retry when another program holds it.
  virtual bool set_text(const std::string& utf8) = 0;
};

// SDL's clipboard; it needs the editor window's video subsystem and answers false without it.
[[nodiscard]] std::unique_ptr<TextClipboard> make_sdl_clipboard();
// The one service the editor copies through (SDL's unless replaced).
[[nodiscard]] TextClipboard& os_clipboard();
// Puts another service in place (null puts SDL's back), for a headless run or a test; gives back the
// one it replaces. UI thread only, like every copy.
std::unique_ptr<TextClipboard> replace_os_clipboard(std::unique_ptr<TextClipboard> clipboard);

// Bytes that are not UTF-8 go on as U+FFFD; an empty text is an empty clipboard text.
bool copy_text_to_clipboard(TextClipboard& clipboard, std::string_view text);
bool copy_text_to_clipboard(std::string_view text);

}  // namespace lt::app
