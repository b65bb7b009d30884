// Single-input effects: blur, colour, crop, tint and an offset copy. MODE is fixed when the pipeline
// is built; PAIRED_TAPS marks the blur built for a source the size of the target and an axis direction.
layout(std140, binding = 0) uniform U {
  vec4 params;  // x mode
  vec4 extra;
  vec4 texel;   // 1/w, 1/h, w, h of the source
  vec4 off;     // offset in pixels
} u;

#ifdef STAGE_VERTEX
layout(location = 0) out vec2 v_uv;
void main() {
  vec2 p = full_screen_position(gl_VertexID);
  gl_Position = vec4(p, 0.0, 1.0);
  v_uv = full_screen_uv(p);
}
#endif

#ifdef STAGE_FRAGMENT
layout(binding = 1) uniform sampler2D srcTex;
layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 out_colour;
void main() {
  const int mode = MODE;
  if (mode == 1) {
    float sigma = u.params.y;
    if (sigma < 0.15) {
      out_colour = texture(srcTex, v_uv);
      return;
    }
    int r = int(min(ceil(3.0 * sigma), 64.0));
    vec2 dir = u.params.zw * u.texel.xy;
    float k = -1.0 / (2.0 * sigma * sigma);
    vec4 sum = texture(srcTex, v_uv);
    float wsum = 1.0;
#ifdef PAIRED_TAPS
    // Taps land on texel centres: taps i and i + 1 become one linear read between them.
    for (int i = 1; i <= r; i += 2) {
      float fa = float(i);
      float wa = exp(fa * fa * k);
      float wb = i < r ? exp((fa + 1.0) * (fa + 1.0) * k) : 0.0;
      float w = wa + wb;
      vec2 o = dir * (fa + wb / w);
      sum += (texture(srcTex, v_uv + o) + texture(srcTex, v_uv - o)) * w;
      wsum += 2.0 * w;
    }
#else
    for (int i = 1; i <= r; ++i) {
      float fi = float(i);
      float w = exp(fi * fi * k);
      sum += (texture(srcTex, v_uv + dir * fi) + texture(srcTex, v_uv - dir * fi)) * w;
      wsum += 2.0 * w;
    }
#endif
    out_colour = sum / max(wsum, 0.0001);
    return;
  }
  vec4 c = texture(srcTex, v_uv);
  if (mode == 2) {
    vec3 k = c.a > 0.0001 ? c.rgb / c.a : c.rgb;
    k = max((k * u.params.y - 0.5) * u.params.z + 0.5, vec3(0.0));
    out_colour = vec4(k * c.a, c.a);
    return;
  }
  if (mode == 3) {
    bool inside = u.extra.x <= v_uv.x && v_uv.x <= u.extra.z && u.extra.y <= v_uv.y && v_uv.y <= u.extra.w;
    out_colour = inside ? c : vec4(0.0);
    return;
  }
  if (mode == 4) {
    float a = c.a * u.params.y;
    out_colour = vec4(u.extra.rgb * a, a);
    return;
  }
  vec2 uv = v_uv - vec2(u.off.x * u.texel.x, u.off.y * u.texel.y);
  vec4 shifted = texture(srcTex, uv);
  bool outside = uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0;
  out_colour = outside ? vec4(0.0) : shifted;
}
#endif
