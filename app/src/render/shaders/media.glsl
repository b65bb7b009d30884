// Decoded pictures and video frames with their mip chains: exact area shrinking and an analytic edge.
// MODE fixes the read when the pipeline is built: 0 Catmull-Rom, 1 shrinking unrotated, 2 shrinking rotated.
layout(std140, binding = 0) uniform U {
  mat4 m;
  vec4 inv;   // linear part, target pixel to level-0 texel
  vec4 off;   // translation, supersample factor, level of detail
  vec4 misc;  // opacity, pad u, pad v, plain-edge switch
} u;

#ifdef STAGE_VERTEX
void main() {
  vec2 q = kUnitQuad[gl_VertexID];
  vec2 pad = u.misc.yz;
  vec2 widened = mix(-pad, vec2(1.0) + pad, q);
  gl_Position = u.m * vec4(widened, 0.0, 1.0);
}
#endif

#ifdef STAGE_FRAGMENT
layout(binding = 1) uniform sampler2D srcTex;
layout(location = 0) out vec4 out_colour;

vec2 to_texel(vec2 c) { return vec2(u.inv.x * c.x + u.inv.z * c.y + u.off.x, u.inv.y * c.x + u.inv.w * c.y + u.off.y); }

void main() {
  vec2 pos = gl_FragCoord.xy;
  float ss = u.off.z;
  vec2 c = (floor(pos / ss) + 0.5) * ss;
  vec2 t = to_texel(c);
  vec2 dims = vec2(textureSize(srcTex, 0));
  float cover = u.misc.x;
  if (u.misc.w < 0.5) {
    vec2 tp = to_texel(pos);
    float gx = max(length(vec2(u.inv.x, u.inv.z)), 1e-9);
    float gy = max(length(vec2(u.inv.y, u.inv.w)), 1e-9);
    float ex = clamp(0.5 + tp.x / gx, 0.0, 1.0) * clamp(0.5 + (dims.x - tp.x) / gx, 0.0, 1.0);
    float ey = clamp(0.5 + tp.y / gy, 0.0, 1.0) * clamp(0.5 + (dims.y - tp.y) / gy, 0.0, 1.0);
    cover = ex * ey * u.misc.x;
  }
  if (cover <= 0.0) {
    out_colour = vec4(0.0);
    return;
  }
  const int mode = MODE;
  if (mode != 0) {
    vec2 fx = vec2(u.inv.x, u.inv.y) * ss;
    vec2 fy = vec2(u.inv.z, u.inv.w) * ss;
    int levels = textureQueryLevels(srcTex);
    int l = min(max(int(floor(u.off.w)) - 2, 0), levels - 1);
    float k = exp2(float(l));
    ivec2 lsize = textureSize(srcTex, l);
    if (mode == 1) {
      vec2 half_size = vec2(abs(fx.x), abs(fy.y)) / k * 0.5;
      vec2 lo = t / k - half_size;
      vec2 hi = t / k + half_size;
      vec4 sum = vec4(0.0);
      float total = 0.0;
      vec2 start = floor(lo);
      for (int j = 0; j < 10; ++j) {
        float cy = start.y + float(j);
        float oy = min(hi.y, cy + 1.0) - max(lo.y, cy);
        if (oy <= 0.0) continue;
        for (int i = 0; i < 10; ++i) {
          float cx = start.x + float(i);
          float ox = min(hi.x, cx + 1.0) - max(lo.x, cx);
          if (ox <= 0.0) continue;
          ivec2 cell = clamp(ivec2(int(cx), int(cy)), ivec2(0), lsize - 1);
          float w = ox * oy;
          sum += texelFetch(srcTex, cell, l) * w;
          total += w;
        }
      }
      out_colour = sum / max(total, 1e-6) * cover;
      return;
    }
    vec4 sum = vec4(0.0);
    for (int j = 0; j < 4; ++j) {
      for (int i = 0; i < 4; ++i) {
        vec2 o = (vec2(float(i), float(j)) + 0.5) / 4.0 - 0.5;
        vec2 at = t + fx * o.x + fy * o.y;
        ivec2 cell = clamp(ivec2(floor(at / k)), ivec2(0), lsize - 1);
        sum += texelFetch(srcTex, cell, l);
      }
    }
    out_colour = sum / 16.0 * cover;
    return;
  }
  vec4 col = catmull_rom_read(srcTex, t);
  out_colour = vec4(max(col.rgb, vec3(0.0)), clamp(col.a, 0.0, 1.0)) * cover;
}
#endif
