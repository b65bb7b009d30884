// Shaping and outlining paragraphs, as the UI painter and canvas do for every changed text.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lt/engine/geometry/tessellation_entry_points.hpp"
#include "lt/engine/text/text_entry_points.hpp"

namespace {

const std::string kParagraph =
    "Motion design moves type and shape through time: a title slides in, holds, and eases out while "
    "the background drifts. Every frame reshapes the text \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D and redraws it "
    "on the canvas, so shaping must be quick.";  // about 200 characters, with a Hebrew word

bool load_font() {
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.empty()) return false;
  std::memcpy(lt::engine::font_input_buffer(bytes.size()), bytes.data(), bytes.size());
  std::memcpy(lt::engine::text_input_buffer(kParagraph.size()), kParagraph.data(), kParagraph.size());
  return true;
}

void BM_ShapeParagraph(benchmark::State& state) {
  if (!load_font()) {
    state.SkipWithError("DejaVuSans.ttf is missing");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(lt::engine::shape_text_buffer(0));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kParagraph.size()));
}
BENCHMARK(BM_ShapeParagraph)->Unit(benchmark::kMicrosecond);

void BM_ShapeAndFillParagraph(benchmark::State& state) {
  if (!load_font()) {
    state.SkipWithError("DejaVuSans.ttf is missing");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(lt::engine::shape_text_buffer(0));
    benchmark::DoNotOptimize(lt::engine::fill_text_outline(24.0f, 0.2f));
  }
}
BENCHMARK(BM_ShapeAndFillParagraph)->Unit(benchmark::kMillisecond);

// A line of n Latin characters (words and spaces), as a long title or a paragraph set on one line.
std::string latin_line(std::size_t n) {
  const std::string words = "Sphinx of black quartz, judge my vow; the five boxing wizards jump quickly. ";
  std::string line;
  while (line.size() < n) line += words;
  line.resize(n);
  return line;
}

// Filling shaped text grows with the glyphs, not with their square: overlaps are resolved glyph by glyph.
void BM_FillTextGlyphs(benchmark::State& state) {
  if (!load_font()) {
    state.SkipWithError("DejaVuSans.ttf is missing");
    return;
  }
  const std::string line = latin_line(static_cast<std::size_t>(state.range(0)));
  std::memcpy(lt::engine::text_input_buffer(line.size()), line.data(), line.size());
  const std::int32_t glyphs = lt::engine::shape_text_buffer(0);
  for (auto _ : state) benchmark::DoNotOptimize(lt::engine::fill_text_outline(24.0f, 0.2f));
  state.counters["glyphs"] = glyphs;
  state.SetComplexityN(glyphs);
}
BENCHMARK(BM_FillTextGlyphs)
    ->Arg(1840)
    ->Arg(7360)
    ->Arg(29440)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The display order of a long line that switches direction at every word.
void BM_VisualCharOrder(benchmark::State& state) {
  const std::string pair = "word \u05D0\u05D1\u05D2 ";  // 9 characters
  std::string text;
  for (std::int64_t chars = 0; chars < state.range(0); chars += 9) text += pair;
  std::size_t characters = 0;
  for (auto _ : state) {
    const auto order = lt::engine::visual_char_order(text, false);
    characters = order ? order->size() : 0;
    benchmark::DoNotOptimize(order);
  }
  state.counters["characters"] = static_cast<double>(characters);
  state.SetComplexityN(static_cast<std::int64_t>(characters));
}
BENCHMARK(BM_VisualCharOrder)->Arg(29500)->Arg(118000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
