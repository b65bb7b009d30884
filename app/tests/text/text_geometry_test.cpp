#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "fonts/font_fixtures.hpp"
#include "lt/app/render/shape_outline.hpp"
#include "lt/app/text/engine_face.hpp"
#include "lt/app/text/text_geometry.hpp"
#include "lt/engine/text/text_entry_points.hpp"

namespace lt::app {
namespace {

ResolvedFontFace inter() {
  static const std::string bytes = testing::read_bytes(testing::staged_inter());
  return resolved_face_from_bytes(bytes);
}

TEST(PathGeometry, RefusedOrEmptyPathsGiveNothing) {
  const std::vector<std::vector<float>> nothing = {
      {0, 1, 1}, {0, 0, 0, 6, 1, 1}, {1, 5, 5}, {0, 0, 0, 2, 1, 1, 2, 2, 3}};
  for (const auto& words : nothing) EXPECT_FALSE(tessellate_through_engine(words, 0.1f, 0));
  const std::vector<float> square{0, 0, 0, 1, 10, 0, 1, 10, 10, 1, 0, 10, 4};
  const auto zero = tessellate_through_engine(square, 0, 0);
  const auto floor = tessellate_through_engine(square, 0.001f, 0);
  ASSERT_TRUE(zero && floor);
  EXPECT_EQ(zero->indices, floor->indices);
}

TEST(PathGeometry, DashNeedsBothDashAndGap) {
  const std::vector<float> line{0, 0, 0, 1, 100, 0};
  const auto solid = stroke_path_through_engine(line, 2, 0.1f, 0, 0, DashStyle{});
  const auto zero_gap = stroke_path_through_engine(line, 2, 0.1f, 0, 0, DashStyle{true, 5, 0});
  const auto dashed = stroke_path_through_engine(line, 2, 0.1f, 0, 0, DashStyle{true, 5, 5});
  ASSERT_TRUE(solid && zero_gap && dashed);
  EXPECT_EQ(solid->indices, zero_gap->indices);
  EXPECT_EQ(dashed->triangle_count(), solid->triangle_count() * 10);
  EXPECT_TRUE(stroke_polyline_through_engine(std::vector<float>{0, 0, 0, 5, 10, 0, 1, 10, 10}, 2, 0.1f, 0, 0));
}

TEST(PathGeometry, AppendingMovesAndOffsets) {
  ASSERT_TRUE(tessellate_through_engine(std::vector<float>{0, 0, 0, 1, 10, 0, 1, 10, 10, 4}, 0.1f, 0));
  std::vector<float> vertices{1, 1, 2, 2, 9};  // an odd trailing float is dropped
  std::vector<std::uint32_t> indices{0, 1, 0};
  const MeshRange r = append_tessellation_output(vertices, indices, 100, -1);
  EXPECT_EQ(r, (MeshRange{2, 5, 3, 6}));
  EXPECT_EQ(vertices.size(), 10u);
  for (std::size_t i = 4; i < vertices.size(); i += 2) {
    EXPECT_TRUE(vertices[i] == 100.0f || vertices[i] == 110.0f);
    EXPECT_TRUE(vertices[i + 1] == -1.0f || vertices[i + 1] == 9.0f);
  }
  EXPECT_EQ(*std::min_element(indices.begin() + 3, indices.end()), 2u);
}

TEST(TextGeometry, AdvanceAndTracking) {
  EXPECT_EQ(measure_text_advance(inter(), "", 20, false, 5), 0.0f);
  const auto one = measure_text_advance(inter(), "a", 20, false, 2);
  const auto three = measure_text_advance(inter(), "aaa", 20, false, 0);
  const auto tracked = measure_text_advance(inter(), "aaa", 20, false, 2);
  ASSERT_TRUE(one && three && tracked);
  EXPECT_NEAR(*three, *one * 3, 1e-3);
  EXPECT_NEAR(*tracked, *three + 4, 1e-3);
}

TEST(TextGeometry, TinyTrackingTakesTheWholeRunPath) {
  const auto plain = shape_text_geometry(inter(), "Hello", 40, 0.2f, false);
  const auto tiny = tessellate_text_fill(inter(), "Hello", 40, 0.2f, false, 0.00005f);
  ASSERT_TRUE(plain && tiny);
  EXPECT_EQ(plain->mesh.vertices, tiny->mesh.vertices);
  EXPECT_EQ(plain->glyph_count, 5u);
  EXPECT_GT(plain->units_per_em, 0);
  const auto tracked = tessellate_text_fill(inter(), "Hello", 40, 0.2f, false, 10);
  ASSERT_TRUE(tracked);
  float max_x = 0, tracked_max_x = 0;
  for (std::size_t i = 0; i < plain->mesh.vertices.size(); i += 2) max_x = std::max(max_x, plain->mesh.vertices[i]);
  for (std::size_t i = 0; i < tracked->mesh.vertices.size(); i += 2) {
    tracked_max_x = std::max(tracked_max_x, tracked->mesh.vertices[i]);
  }
  EXPECT_NEAR(tracked_max_x - max_x, 40, 0.5);
}

TEST(TextGeometry, SpacesOnlyAndZeroWidthGiveNothing) {
  const OutlineStyle outline{2, 1, 0};
  EXPECT_FALSE(shape_text_geometry(inter(), "   ", 40, 0.2f, false));
  EXPECT_FALSE(tessellate_text_fill(inter(), "   ", 40, 0.2f, false, 3));
  EXPECT_FALSE(tessellate_text_glyphs(inter(), "   ", 40, 0.2f, false, 0, outline));
  EXPECT_FALSE(tessellate_text_outline(inter(), "Hi", 40, 0.2f, false, 0, OutlineStyle{0, 1, 0}));
  EXPECT_TRUE(tessellate_text_outline(inter(), "Hi", 40, 0.2f, false, 0, outline));
  EXPECT_TRUE(tessellate_text_outline(inter(), "Hi", 40, 0.2f, false, 1, OutlineStyle{2, 2, 2}));
}

TEST(TextGeometry, GlyphMeshesCarryRangesAndClusters) {
  const auto meshes = tessellate_text_glyphs(inter(), "a b", 40, 0.2f, false, 0, OutlineStyle{1, 1, 0});
  ASSERT_TRUE(meshes);
  ASSERT_EQ(meshes->glyphs.size(), 3u);
  EXPECT_EQ(meshes->glyphs[1].cluster, 1u);
  EXPECT_EQ(meshes->glyphs[2].cluster, 2u);
  EXPECT_EQ(meshes->glyphs[1].fill.index_start, meshes->glyphs[1].fill.index_end);  // the space has no outline
  EXPECT_EQ(meshes->glyphs[2].fill.index_end, meshes->fill.indices.size());
  EXPECT_EQ(meshes->glyphs[2].outline.vertex_end, meshes->outline.vertex_count());
  EXPECT_GT(meshes->glyphs[0].outline.index_end, meshes->glyphs[0].outline.index_start);
}

TEST(TextGeometry, PolygonAndStarWords) {
  for (std::uint32_t sides : {0u, 1u, 2u}) {
    const auto w = render::polygon_path_words(0, 0, 10, 10, sides, false, 0.5f);
    EXPECT_EQ(w.size(), 7u);  // move, line, close
  }
  const auto star = render::polygon_path_words(0, 0, 100, 100, 5, true, 0.5f);
  ASSERT_EQ(star.size(), 31u);
  EXPECT_EQ(star[0], 0.0f);
  EXPECT_EQ(star[1], 100.0f);  // first point on the right, outer radius
  EXPECT_EQ(star[2], 50.0f);
  const float inner_x = star[4] - 50, inner_y = star[5] - 50;
  EXPECT_NEAR(std::hypot(inner_x, inner_y), 25.0, 1e-3);
  EXPECT_EQ(star.back(), 4.0f);
}

}  // namespace
}  // namespace lt::app

namespace lt::app {
namespace {

TEST(EngineFace, ReloadsWhenAnotherFontWasLoadedMeanwhile) {
  const auto dejavu = resolved_face_from_bytes(testing::read_bytes(testing::kDejaVuSans));
  const auto a = measure_text_advance(inter(), "abc", 20, false, 0);
  const auto b = measure_text_advance(dejavu, "abc", 20, false, 0);
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
  // Someone else puts DejaVu into the engine directly; Inter must be loaded again, not assumed.
  const std::string bytes = testing::read_bytes(testing::kDejaVuSans);
  std::memcpy(engine::font_input_buffer(bytes.size()), bytes.data(), bytes.size());
  EXPECT_EQ(measure_text_advance(inter(), "abc", 20, false, 0), a);
}

TEST(EngineFace, AdvanceFactorOfStaticFacesIsOne) {
  EXPECT_EQ(face_advance_factor(inter()), 1.0f);
  EXPECT_EQ(face_advance_factor(resolved_face_from_bytes("not a font")), 1.0f);
  EXPECT_EQ(face_advance_factor(ResolvedFontFace{}), 1.0f);
}

}  // namespace
}  // namespace lt::app
