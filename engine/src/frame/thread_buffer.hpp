#pragma once
// Sizing of the per-thread buffers behind the engine's flat entry points.
#include <cstdint>
#include <new>
#include <vector>

namespace lt::engine::detail {

// Past this many elements a sizing call refuses rather than let one request exhaust memory.
inline constexpr std::uint64_t kMaxBufferElements = std::uint64_t{1} << 30;

// Drops the buffer's contents and makes it hold exactly n zeroed elements, keeping its capacity.
// The address of an empty buffer is a valid, never-null address that must not be read.
// Gives nullptr only when n is beyond kMaxBufferElements or memory runs out.
template <class T>
[[nodiscard]] T* size_thread_buffer(std::vector<T>& buffer, std::uint64_t n) {
  alignas(16) static thread_local T empty_marker[1]{};
  if (n > kMaxBufferElements) return nullptr;
  buffer.clear();
  try {
    buffer.resize(static_cast<std::size_t>(n));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return buffer.empty() ? empty_marker : buffer.data();
}

// Address of an output: the first element, or a never-null marker when the output is empty.
template <class T>
[[nodiscard]] const T* output_address(const std::vector<T>& buffer) {
  alignas(16) static thread_local const T empty_marker[1]{};
  return buffer.empty() ? empty_marker : buffer.data();
}

}  // namespace lt::engine::detail
