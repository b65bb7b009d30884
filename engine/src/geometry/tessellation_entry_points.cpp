// Per-thread buffers and the flat path tessellation entry points.
#include "lt/engine/geometry/tessellation_entry_points.hpp"

#include <limits>

#include "frame/thread_buffer.hpp"
#include "geometry/mesh_output.hpp"
#include "lt/engine/geometry/tessellation.hpp"

namespace lt::engine {
namespace {

struct TessellationBuffers {
  std::vector<float> path_words;
  std::vector<float> dash_pattern;
  std::vector<float> vertices;
  std::vector<std::uint32_t> indices;
};

TessellationBuffers& tessellation_buffers() {
  static thread_local TessellationBuffers buffers;
  return buffers;
}

StrokeStyle stroke_style(float width, float tolerance, std::int32_t join, std::int32_t cap) {
  return StrokeStyle{width, line_join_from_code(join), line_cap_from_code(cap), kStrokeMiterLimit,
                     effective_tolerance(tolerance)};
}

}  // namespace

namespace detail {

std::int32_t store_mesh_output(const std::optional<Mesh>& mesh) {
  if (!mesh || mesh->indices.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return -1;
  TessellationBuffers& buffers = tessellation_buffers();
  // Room for both first: a failure then leaves both outputs as they were.
  buffers.vertices.reserve(mesh->vertices.size());
  buffers.indices.reserve(mesh->indices.size());
  buffers.vertices.assign(mesh->vertices.begin(), mesh->vertices.end());
  buffers.indices.assign(mesh->indices.begin(), mesh->indices.end());
  return static_cast<std::int32_t>(mesh->indices.size());
}

}  // namespace detail

float* path_input_buffer(std::uint64_t n) { return detail::size_thread_buffer(tessellation_buffers().path_words, n); }
float* dash_input_buffer(std::uint64_t n) { return detail::size_thread_buffer(tessellation_buffers().dash_pattern, n); }

std::int32_t fill_path_buffer(float tolerance, std::int32_t even_odd) {
  return detail::refusing_exhaustion([&] {
    const auto path = parse_path_words(tessellation_buffers().path_words);
    if (!path) return -1;
    return detail::store_mesh_output(
        tessellate_fill(*path, effective_tolerance(tolerance), even_odd != 0 ? FillRule::EvenOdd : FillRule::NonZero));
  });
}

std::int32_t stroke_path_buffer(float width, float tolerance, std::int32_t join, std::int32_t cap) {
  return detail::refusing_exhaustion([&] {
    const auto path = parse_path_words(tessellation_buffers().path_words);
    if (!path) return -1;
    return detail::store_mesh_output(tessellate_stroke(*path, stroke_style(width, tolerance, join, cap)));
  });
}

std::int32_t dash_stroke_path_buffer(float width, float tolerance, std::int32_t join, std::int32_t cap, float offset,
                                     float reference_length) {
  TessellationBuffers& buffers = tessellation_buffers();
  if (!dash_pattern_usable(buffers.dash_pattern)) return stroke_path_buffer(width, tolerance, join, cap);
  return detail::refusing_exhaustion([&] {
    const auto path = parse_path_words(buffers.path_words);
    if (!path) return -1;
    const StrokeStyle style = stroke_style(width, tolerance, join, cap);
    if (!stroke_width_usable(style.width)) return -1;
    const std::vector<Polyline> contours = flatten_path(*path, style.tolerance);
    const std::vector<Polyline> dashes = dash_contours(contours, buffers.dash_pattern, offset, reference_length);
    if (dashes.empty()) {
      buffers.vertices.clear();
      buffers.indices.clear();
      return 0;
    }
    return detail::store_mesh_output(tessellate_polyline_stroke(dashes, style));
  });
}

std::int32_t stroke_polyline_buffer(float width, float tolerance, std::int32_t join, std::int32_t cap) {
  return detail::refusing_exhaustion([&] {
    const auto lines = parse_polyline_words(tessellation_buffers().path_words);
    if (!lines) return -1;
    return detail::store_mesh_output(tessellate_polyline_stroke(*lines, stroke_style(width, tolerance, join, cap)));
  });
}

std::uint64_t vertex_output_len() { return tessellation_buffers().vertices.size(); }
const float* vertex_output_ptr() { return detail::output_address(tessellation_buffers().vertices); }
std::uint64_t index_output_len() { return tessellation_buffers().indices.size(); }
const std::uint32_t* index_output_ptr() { return detail::output_address(tessellation_buffers().indices); }

}  // namespace lt::engine
