// Sums each k x k block of a half-float band into one output pixel (export read-back).
layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;
layout(std430, binding = 0) readonly buffer Raw { uint words[]; } raw;
layout(std430, binding = 1) buffer Sum { vec4 pixels[]; } sums;
layout(std140, binding = 2) uniform P { uvec4 a; uvec4 b; } p;  // ow rows k y0 | stride

// Exact binary16 widening, the same as the CPU read-back's.
float half_to_float(uint h) {
  uint sign = (h & 0x8000u) << 16u;
  uint e = (h >> 10u) & 0x1Fu;
  uint m = h & 0x3FFu;
  if (e == 0u) {
    if (m == 0u) return uintBitsToFloat(sign);
    int shift = 0;
    while ((m & 0x400u) == 0u) {
      m <<= 1u;
      ++shift;
    }
    m &= 0x3FFu;
    return uintBitsToFloat(sign | (uint(127 - 15 + 1 - shift) << 23u) | (m << 13u));
  }
  if (e == 31u) return uintBitsToFloat(sign | 0x7F800000u | (m << 13u));
  return uintBitsToFloat(sign | ((e - 15u + 127u) << 23u) | (m << 13u));
}

void main() {
  uint x = gl_GlobalInvocationID.x;
  uint y = gl_GlobalInvocationID.y;
  uint ow = p.a.x;
  uint rows = p.a.y;
  uint k = p.a.z;
  uint y0 = p.a.w;
  uint stride = p.b.x;
  if (x >= ow || y >= rows) return;
  vec4 sum = vec4(0.0);
  for (uint dy = 0u; dy < k; ++dy) {
    for (uint dx = 0u; dx < k; ++dx) {
      uint c = x * k + dx;
      uint r = y * k + dy;
      uint w0 = raw.words[r * stride + 2u * c];
      uint w1 = raw.words[r * stride + 2u * c + 1u];
      sum += vec4(half_to_float(w0 & 0xFFFFu), half_to_float(w0 >> 16u), half_to_float(w1 & 0xFFFFu), half_to_float(w1 >> 16u));
    }
  }
  sums.pixels[(y0 + y) * ow + x] = sum;
}
