// Memory running out anywhere inside a tessellation call refuses the call and keeps the outputs.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "allocation/failing_allocation.hpp"
#include "lt/engine/geometry/tessellation_entry_points.hpp"
#include "lt/engine/text/text_entry_points.hpp"
#include "text/test_fonts.hpp"

namespace lt::engine {
namespace {

void load_floats(float* buffer, const std::vector<float>& words) {
  if (!words.empty()) std::memcpy(buffer, words.data(), words.size() * sizeof(float));
}

struct Outputs {
  std::vector<float> vertices;
  std::vector<std::uint32_t> indices;
  friend bool operator==(const Outputs&, const Outputs&) = default;
};

Outputs outputs() {
  return {{vertex_output_ptr(), vertex_output_ptr() + vertex_output_len()},
          {index_output_ptr(), index_output_ptr() + index_output_len()}};
}

TEST(OutOfMemory, EveryTessellationCallRefusesAndKeepsItsOutputs) {
  const std::vector<std::uint8_t> font = testing::read_file_bytes(testing::kDejaVuSans);
  ASSERT_FALSE(font.empty()) << "missing " << testing::kDejaVuSans;
  // A looped path with a hole: the fill resolves crossings, the strokes have joins and caps.
  const std::vector<float> path{0,  0,  0, 1,  40, 0, 1,  40, 40, 1,  10, 40, 2, 0,  30, -10, 10, 20, -5, 4, 0,
                                10, 10, 1, 10, 20, 1, 20, 20, 1,  20, 10, 4,  0, 50, 50, 3,   60, 70, 70, 50};
  const std::vector<float> triangle{0, 0, 0, 1, 1, 0, 1, 1, 1, 4};
  const auto load_path = [&] { load_floats(path_input_buffer(path.size()), path); };
  const auto shape_text = [&] {
    testing::load_font(font);
    testing::load_text("Ag");
    ASSERT_EQ(shape_text_buffer(0), 2);
  };
  struct Case {
    const char* what;
    std::function<void()> inputs;
    std::function<std::int32_t()> call;
  };
  const std::vector<Case> cases{
      {"fill", load_path, [] { return fill_path_buffer(0.1f, 0); }},
      {"even-odd fill", load_path, [] { return fill_path_buffer(0.1f, 1); }},
      {"stroke", load_path, [] { return stroke_path_buffer(3, 0.1f, 1, 1); }},
      {"dashed stroke",
       [&] {
         load_path();
         load_floats(dash_input_buffer(3), {5, 2, 1});
       },
       [] { return dash_stroke_path_buffer(3, 0.1f, 0, 2, 1, 0); }},
      {"polyline",
       [&] {
         load_floats(path_input_buffer(10), {0, 0, 0, 5, 10, 0, 1, 10, 10, 4});
       },
       [] { return stroke_polyline_buffer(2, 0.1f, 0, 1); }},
      {"text fill", shape_text, [] { return fill_text_outline(30, 0.1f); }},
      {"text stroke", shape_text, [] { return stroke_text_outline(30, 0.1f, 1); }},
      {"dashed text", shape_text, [] { return dash_text_outline(30, 0.1f, 1, 0, 3); }},
  };
  for (const Case& c : cases) {
    Outputs before;
    const std::int64_t allocations = testing::fail_each_allocation_in_turn(
        [&] {
          // Outputs of another shape first, so a refusal that touched them shows.
          load_floats(path_input_buffer(triangle.size()), triangle);
          ASSERT_EQ(fill_path_buffer(0.1f, 0), 3);
          before = outputs();
          c.inputs();
        },
        c.call,
        [&](std::int64_t k, std::int32_t result) {
          EXPECT_EQ(result, -1) << c.what << ", allocation " << k;
          EXPECT_EQ(outputs(), before) << c.what << ", allocation " << k;
        });
    EXPECT_GT(allocations, 3) << c.what;
    EXPECT_NE(outputs(), before) << c.what;
  }
}

}  // namespace
}  // namespace lt::engine
