// Paragraph direction from the first strong character.
#include "lt/app/text/text_direction.hpp"

#include <unicode/uchar.h>

#include "lt/engine/text/utf8_text.hpp"

namespace lt::app {
namespace {

bool in_rtl_block(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
         (c >= 0x1E900 && c <= 0x1EEFF);
}

bool is_letter(char32_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  return c >= 0xAA && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
}

}  // namespace

bool first_strong_is_rtl(std::string_view text) {
  int isolate_depth = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto cp = engine::decode_code_point(text, i);
    if (!cp) {
      ++i;  // an invalid byte is no strong character
      continue;
    }
    i += cp->byte_length;
    const char32_t c = cp->value;
    if (c == 0x2066 || c == 0x2067 || c == 0x2068) {
      ++isolate_depth;
      continue;
    }
    if (c == 0x2069) {
      if (isolate_depth > 0) --isolate_depth;
      continue;
    }
    if (isolate_depth > 0) continue;
    if (c == 0x200F || c == 0x061C) return true;
    if (c == 0x200E) return false;
    if (is_letter(c)) return in_rtl_block(c);
  }
  return false;
}

bool text_is_rtl(std::string_view direction, std::string_view text) {
  if (direction == "rtl") return true;
  if (direction == "ltr") return false;
  return first_strong_is_rtl(text);
}

}  // namespace lt::app
