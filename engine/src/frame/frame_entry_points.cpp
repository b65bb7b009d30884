// Per-thread buffers of the frame planner's flat entry points.
#include <new>
#include <stdexcept>

#include "frame/thread_buffer.hpp"
#include "lt/engine/frame/tape.hpp"

namespace lt::engine {
namespace {

struct PlannerBuffers {
  std::vector<float> items;
  std::vector<float> floats;
  std::vector<std::uint32_t> tape;
  std::vector<std::uint32_t> mask_pairs;
};

PlannerBuffers& planner_buffers() {
  static thread_local PlannerBuffers buffers;
  return buffers;
}

}  // namespace

float* plan_items_buffer(std::uint64_t n) { return detail::size_thread_buffer(planner_buffers().items, n); }
float* plan_floats_buffer(std::uint64_t n) { return detail::size_thread_buffer(planner_buffers().floats, n); }

std::int32_t plan_frame(std::uint64_t item_count) {
  PlannerBuffers& buffers = planner_buffers();
  // Memory running out while planning or copying out refuses the plan and keeps the outputs.
  try {
    PlannedFrame planned;
    if (!plan_frame_tables(buffers.items, item_count, buffers.floats, planned)) return -1;
    buffers.tape.reserve(planned.tape.size());
    buffers.mask_pairs.reserve(planned.mask_pairs.size());
    // Reuse the outputs' storage: the many small plans of a session should not reallocate.
    buffers.tape.assign(planned.tape.begin(), planned.tape.end());
    buffers.mask_pairs.assign(planned.mask_pairs.begin(), planned.mask_pairs.end());
    return planned.peak_slots;
  } catch (const std::bad_alloc&) {
    return -1;
  } catch (const std::length_error&) {
    return -1;
  }
}

std::uint64_t tape_len() { return planner_buffers().tape.size(); }
const std::uint32_t* tape_ptr() { return detail::output_address(planner_buffers().tape); }
std::uint64_t mask_pairs_len() { return planner_buffers().mask_pairs.size(); }
const std::uint32_t* mask_pairs_ptr() { return detail::output_address(planner_buffers().mask_pairs); }

}  // namespace lt::engine
