// Directional runs: a cheap scan first, ICU's bidirectional algorithm only when needed, and its
// answer checked before it is trusted.
#include "lt/engine/text/bidi_runs.hpp"

#include <algorithm>
#include <memory>

#include <unicode/ubidi.h>

#include "lt/engine/text/utf8_text.hpp"

namespace lt::engine {
namespace {

struct BidiCloser {
  void operator()(UBiDi* b) const { ubidi_close(b); }
};

bool on_character_boundary(std::string_view text, std::uint64_t offset) {
  if (offset == text.size()) return true;
  if (offset > text.size()) return false;
  return (static_cast<unsigned char>(text[offset]) & 0xC0) != 0x80;
}

}  // namespace

bool runs_tile_text(std::string_view text, const std::vector<TextRun>& runs) {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> spans;
  for (const TextRun& r : runs) spans.emplace_back(r.start, r.end);
  std::sort(spans.begin(), spans.end());
  std::uint64_t position = 0;
  for (const auto& [start, end] : spans) {
    if (start != position || start >= end) return false;
    if (!on_character_boundary(text, start) || !on_character_boundary(text, end)) return false;
    position = end;
  }
  return position == text.size();
}

bool needs_bidi_analysis(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
         (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x1E900 && c <= 0x1EEFF);
}

std::vector<std::uint64_t> utf16_byte_offsets(std::string_view text) {
  const auto chars = decode_utf8(text);
  if (!chars) return {};
  std::size_t units = 0;
  for (const CodePoint& c : *chars) units += c.value >= 0x10000 ? 2 : 1;
  std::vector<std::uint64_t> table(units + 1, kNoCharacterStart);
  std::size_t unit = 0;
  for (const CodePoint& c : *chars) {
    table[unit] = c.byte_offset;
    unit += c.value >= 0x10000 ? 2 : 1;
    table[unit] = std::uint64_t{c.byte_offset} + c.byte_length;
  }
  return table;
}

std::optional<std::vector<TextRun>> itemize_bidi_runs(std::string_view text, bool right_to_left) {
  const auto chars = decode_utf8(text);
  if (!chars) return std::nullopt;
  std::u16string utf16;
  for (const CodePoint& c : *chars) {
    if (c.value >= 0x10000) {
      const char32_t v = c.value - 0x10000;
      utf16.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
      utf16.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      utf16.push_back(static_cast<char16_t>(c.value));
    }
  }
  if (utf16.size() >= (std::size_t{1} << 31)) return std::nullopt;
  const std::vector<std::uint64_t> offsets = utf16_byte_offsets(text);
  const auto length = static_cast<int32_t>(utf16.size());

  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_openSized(length, 0, &status));
  if (U_FAILURE(status) || !bidi) return std::nullopt;
  ubidi_setPara(bidi.get(), utf16.data(), length, right_to_left ? 1 : 0, nullptr, &status);
  if (U_FAILURE(status)) return std::nullopt;
  const int32_t count = ubidi_countRuns(bidi.get(), &status);
  if (U_FAILURE(status) || count <= 0 || count > length) return std::nullopt;

  std::vector<TextRun> runs;
  runs.reserve(static_cast<std::size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    int32_t logical_start = 0, run_length = 0;
    const UBiDiDirection dir = ubidi_getVisualRun(bidi.get(), i, &logical_start, &run_length);
    if (logical_start < 0 || run_length <= 0 || logical_start + run_length > length) return std::nullopt;
    const std::uint64_t start = offsets[static_cast<std::size_t>(logical_start)];
    const std::uint64_t end = offsets[static_cast<std::size_t>(logical_start + run_length)];
    if (start == kNoCharacterStart || end == kNoCharacterStart) return std::nullopt;
    runs.push_back({start, end, dir == UBIDI_RTL});
  }
  return runs;
}

std::optional<std::vector<TextRun>> text_direction_runs(std::string_view text, bool right_to_left) {
  if (text.empty()) return std::vector<TextRun>{};
  bool needs_analysis = right_to_left;
  for (std::size_t i = 0; i < text.size() && !needs_analysis;) {
    const auto cp = decode_code_point(text, i);
    if (!cp) return std::nullopt;
    needs_analysis = needs_bidi_analysis(cp->value);
    i += cp->byte_length;
  }
  if (!needs_analysis) return std::vector<TextRun>{{0, text.size(), false}};
  auto runs = itemize_bidi_runs(text, right_to_left);
  if (!runs || runs->empty() || !runs_tile_text(text, *runs)) return std::nullopt;
  return runs;
}

}  // namespace lt::engine
