#pragma once
// The draw records of a parameter's value graph: one per pair of neighbouring keyframes.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lt::app {

struct GraphView {
  double zoom = 1;
  double visible_frames = 1;  // the frame span the graph shows at zoom 1
  double start = 0;           // the first frame shown
};

struct GraphRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

struct GraphSegmentRecord {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // ease control points
  double value_span = 0;
  double time_span = 0;
  float start_x = 0;
  float end_x = 0;
  uint8_t hold = 0;
};

struct GraphKeys {
  std::span<const double> times;
  std::span<const double> values;
  std::span<const std::optional<std::array<double, 4>>> eases;  // custom ease per key, when stored
  std::span<const uint8_t> holds;                               // hold flag per key, when stored
};

// Appends one record per segment i in [first, end) (keys i and i + 1) that both keys exist for.
void graph_segment_records(const GraphKeys& keys, const GraphView& view, const GraphRect& rect, size_t first,
                           size_t end, std::vector<GraphSegmentRecord>& out);

}  // namespace lt::app
