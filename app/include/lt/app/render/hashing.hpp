#pragma once
// Content hashes whose values are part of file names and probe output.
#include <cstdint>
#include <span>
#include <string_view>

namespace lt::app::render {

inline constexpr uint32_t kFnvOffsetBasis = 0x811C9DC5u;
[[nodiscard]] uint32_t fnv1a32(std::span<const std::byte> bytes, uint32_t state = kFnvOffsetBasis);

// SipHash-1-3 with both keys zero, fed incrementally.
class SipHasher13 {
 public:
  void write(std::span<const std::byte> bytes);
  void write(std::string_view text);
  void write_u8(uint8_t value);
  void write_u32_le(uint32_t value);
  void write_u64_le(uint64_t value);
  [[nodiscard]] uint64_t finish() const;

 private:
  void compress(uint64_t word);
  uint64_t v0_ = 0x736f6d6570736575ull;
  uint64_t v1_ = 0x646f72616e646f6dull;
  uint64_t v2_ = 0x6c7967656e657261ull;
  uint64_t v3_ = 0x7465646279746573ull;
  uint64_t tail_ = 0;
  uint32_t tail_len_ = 0;
  uint64_t length_ = 0;
};

[[nodiscard]] uint64_t siphash13(std::span<const std::byte> bytes);

}  // namespace lt::app::render
