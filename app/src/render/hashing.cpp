#include "lt/app/render/hashing.hpp"

#include <bit>

namespace lt::app::render {

uint32_t fnv1a32(std::span<const std::byte> bytes, uint32_t state) {
  for (std::byte b : bytes) {
    state ^= static_cast<uint32_t>(b);
    state *= 16777619u;
  }
  return state;
}

namespace {
void sip_round(uint64_t& v0, uint64_t& v1, uint64_t& v2, uint64_t& v3) {
  v0 += v1;
  v1 = std::rotl(v1, 13);
  v1 ^= v0;
  v0 = std::rotl(v0, 32);
  v2 += v3;
  v3 = std::rotl(v3, 16);
  v3 ^= v2;
  v0 += v3;
  v3 = std::rotl(v3, 21);
  v3 ^= v0;
  v2 += v1;
  v1 = std::rotl(v1, 17);
  v1 ^= v2;
  v2 = std::rotl(v2, 32);
}
}  // namespace

void SipHasher13::compress(uint64_t word) {
  v3_ ^= word;
  sip_round(v0_, v1_, v2_, v3_);
  v0_ ^= word;
}

void SipHasher13::write_u8(uint8_t value) {
  tail_ |= uint64_t{value} << (8 * tail_len_);
  ++tail_len_;
  ++length_;
  if (tail_len_ == 8) {
    compress(tail_);
    tail_ = 0;
    tail_len_ = 0;
  }
}

void SipHasher13::write(std::span<const std::byte> bytes) {
  for (std::byte b : bytes) write_u8(static_cast<uint8_t>(b));
}

void SipHasher13::write(std::string_view text) {
  for (char c : text) write_u8(static_cast<uint8_t>(c));
}

void SipHasher13::write_u32_le(uint32_t value) {
  for (int i = 0; i < 4; ++i) write_u8(static_cast<uint8_t>(value >> (8 * i)));
}

void SipHasher13::write_u64_le(uint64_t value) {
  for (int i = 0; i < 8; ++i) write_u8(static_cast<uint8_t>(value >> (8 * i)));
}

uint64_t SipHasher13::finish() const {
  uint64_t v0 = v0_, v1 = v1_, v2 = v2_, v3 = v3_;
  const uint64_t last = ((length_ & 0xFFu) << 56) | tail_;
  v3 ^= last;
  sip_round(v0, v1, v2, v3);
  v0 ^= last;
  v2 ^= 0xFFu;
  for (int i = 0; i < 3; ++i) sip_round(v0, v1, v2, v3);
  return v0 ^ v1 ^ v2 ^ v3;
}

uint64_t siphash13(std::span<const std::byte> bytes) {
  SipHasher13 hasher;
  hasher.write(bytes);
  return hasher.finish();
}

}  // namespace lt::app::render
