#include "lt/app/host/helpers/graph_segments.hpp"

#include <algorithm>

namespace lt::app {

void graph_segment_records(const GraphKeys& keys, const GraphView& view, const GraphRect& rect, size_t first,
                           size_t end, std::vector<GraphSegmentRecord>& out) {
  const double zoom = std::min(std::max(view.zoom, 0.05), 200.0);
  const double frames_per_width = std::max(view.visible_frames / zoom, 0.000001);
  const size_t pairs = std::min(keys.times.size(), keys.values.size());
  const auto screen_x = [&](double time) {
    return static_cast<float>(rect.x + (time - view.start) / frames_per_width * rect.width);
  };
  for (size_t i = first; i < end && i + 1 < pairs; ++i) {
    GraphSegmentRecord record;
    const std::array<double, 4> ease = i < keys.eases.size() && keys.eases[i]
                                           ? *keys.eases[i]
                                           : std::array<double, 4>{1.0 / 3.0, 1.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0};
    record.x1 = ease[0];
    record.y1 = ease[1];
    record.x2 = ease[2];
    record.y2 = ease[3];
    record.value_span = keys.values[i + 1] - keys.values[i];
    record.time_span = keys.times[i + 1] - keys.times[i];
    record.start_x = screen_x(keys.times[i]);
    record.end_x = screen_x(keys.times[i + 1]);
    record.hold = i < keys.holds.size() ? keys.holds[i] : 0;
    out.push_back(record);
  }
}

}  // namespace lt::app
