// Shared by every module: fixed geometry, display curves and resampling helpers.
// Pixel positions count from the target's top-left (clip control is upper-left).

const vec2 kUnitQuad[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(0.0, 1.0), vec2(0.0, 1.0), vec2(1.0, 0.0), vec2(1.0, 1.0));

vec2 full_screen_position(int i) { return vec2(i == 1 ? 3.0 : -1.0, i == 2 ? 3.0 : -1.0); }
vec2 full_screen_uv(vec2 clip) { return vec2((clip.x + 1.0) * 0.5, (1.0 - clip.y) * 0.5); }

float enc709(float x) { return x >= 0.018 ? 1.099 * pow(x, 0.45) - 0.099 : 4.5 * x; }
float dec709(float v) { return v >= 0.081 ? pow((v + 0.099) / 1.099, 1.0 / 0.45) : v / 4.5; }
vec3 enc709v(vec3 c) { return vec3(enc709(c.r), enc709(c.g), enc709(c.b)); }
vec3 dec709v(vec3 c) { return vec3(dec709(c.r), dec709(c.g), dec709(c.b)); }
float srgb_dec(float e) { return e <= 0.04045 ? e / 12.92 : pow((e + 0.055) / 1.055, 2.4); }

vec4 catmull_rom_weights(float x) {
  float x2 = x * x;
  float x3 = x2 * x;
  return vec4(-0.5 * x3 + x2 - 0.5 * x, 1.5 * x3 - 2.5 * x2 + 1.0, -1.5 * x3 + 2.0 * x2 + 0.5 * x, 0.5 * x3 - 0.5 * x2);
}

// 16 exact texels of level 0 around texel position t, weighted Catmull-Rom.
vec4 catmull_rom_read(sampler2D tex, vec2 t) {
  ivec2 size = textureSize(tex, 0);
  vec2 pt = t - 0.5;
  vec2 base = floor(pt);
  vec2 fr = pt - base;
  vec4 wx = catmull_rom_weights(fr.x);
  vec4 wy = catmull_rom_weights(fr.y);
  vec4 sum = vec4(0.0);
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) {
      ivec2 c = clamp(ivec2(base) + ivec2(i - 1, j - 1), ivec2(0), size - 1);
      sum += texelFetch(tex, c, 0) * wx[i] * wy[j];
    }
  }
  return sum;
}

// Integer hashes and noise shared with the CPU twins (wrapping 32-bit arithmetic).
uint pcg(uint v) {
  uint s = v * 747796405u + 2891336453u;
  uint w = ((s >> ((s >> 28u) + 4u)) ^ s) * 277803737u;
  return (w >> 22u) ^ w;
}
float unit_of(uint h) { return (float(h >> 8u) + 0.5) / 16777216.0; }
float gauss_of(uint h) {
  uint a = pcg(h ^ 0x68E31DA4u);
  uint b = pcg(a ^ 0xB5297A4Du);
  return sqrt(-2.0 * log(unit_of(a))) * cos(6.2831853 * unit_of(b));
}
float lattice(ivec3 c, uint salt) {
  return unit_of(pcg(uint(c.x) + pcg(uint(c.y) + pcg(uint(c.z) + pcg(salt))))) * 2.0 - 1.0;
}
float fade(float f) { return f * f * f * (f * (f * 6.0 - 15.0) + 10.0); }
float dsp_noise(vec3 q, uint salt) {
  vec3 fl = floor(q);
  ivec3 i = ivec3(fl);
  vec3 f = q - fl;
  vec3 w = vec3(fade(f.x), fade(f.y), fade(f.z));
  float c000 = lattice(i, salt);
  float c100 = lattice(i + ivec3(1, 0, 0), salt);
  float c010 = lattice(i + ivec3(0, 1, 0), salt);
  float c110 = lattice(i + ivec3(1, 1, 0), salt);
  float c001 = lattice(i + ivec3(0, 0, 1), salt);
  float c101 = lattice(i + ivec3(1, 0, 1), salt);
  float c011 = lattice(i + ivec3(0, 1, 1), salt);
  float c111 = lattice(i + ivec3(1, 1, 1), salt);
  float x00 = c000 * (1.0 - w.x) + c100 * w.x;
  float x10 = c010 * (1.0 - w.x) + c110 * w.x;
  float x01 = c001 * (1.0 - w.x) + c101 * w.x;
  float x11 = c011 * (1.0 - w.x) + c111 * w.x;
  float y0 = x00 * (1.0 - w.y) + x10 * w.y;
  float y1 = x01 * (1.0 - w.y) + x11 * w.y;
  return y0 * (1.0 - w.z) + y1 * w.z;
}

vec4 to_display(vec4 c) { return c.a > 0.00001 ? vec4(enc709v(clamp(c.rgb / c.a, 0.0, 1.0)) * c.a, c.a) : c; }
vec4 from_display(vec4 c) { return c.a > 0.00001 ? vec4(dec709v(clamp(c.rgb / c.a, 0.0, 1.0)) * c.a, c.a) : c; }
