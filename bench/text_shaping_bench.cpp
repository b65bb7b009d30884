// Shaping and outlining paragraphs, as the UI painter and canvas do for every changed text.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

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

}  // namespace
