// Blend modes: the source composited onto the backdrop; the output replaces the target.
// MODE is fixed when the pipeline is built (one pipeline per mode), so only its own branch is compiled.
layout(std140, binding = 0) uniform U { vec4 mode; } u;

#ifdef STAGE_VERTEX
layout(location = 0) out vec2 v_uv;
void main() {
  vec2 p = full_screen_position(gl_VertexID);
  gl_Position = vec4(p, 0.0, 1.0);
  v_uv = full_screen_uv(p);
}
#endif

#ifdef STAGE_FRAGMENT
layout(binding = 1) uniform sampler2D backTex;
layout(binding = 2) uniform sampler2D srcTex;
layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 out_colour;

float lum(vec3 k) { return 0.3 * k.r + 0.59 * k.g + 0.11 * k.b; }
vec3 clip_colour(vec3 k) {
  float l = lum(k);
  float n = min(k.r, min(k.g, k.b));
  float x = max(k.r, max(k.g, k.b));
  if (n < 0.0) k = l + (k - l) * l / max(l - n, 1e-6);
  if (x > 1.0) k = l + (k - l) * (1.0 - l) / max(x - l, 1e-6);
  return k;
}
vec3 set_lum(vec3 k, float l) { return clip_colour(k + (l - lum(k))); }
float sat(vec3 k) { return max(k.r, max(k.g, k.b)) - min(k.r, min(k.g, k.b)); }
vec3 set_sat(vec3 k, float s) {
  float mx = max(k.r, max(k.g, k.b));
  float mn = min(k.r, min(k.g, k.b));
  if (mx <= mn) return vec3(0.0);
  return (k - mn) * s / (mx - mn);
}

float blend_channel(int mode, float b, float s) {
  if (mode == 1) return b * s;
  if (mode == 2) return b + s - b * s;
  if (mode == 3) return b <= 0.5 ? 2.0 * b * s : 1.0 - 2.0 * (1.0 - b) * (1.0 - s);
  if (mode == 4) return min(b, s);
  if (mode == 5) return max(b, s);
  if (mode == 6) {
    if (b <= 0.0) return 0.0;
    if (s >= 1.0) return 1.0;
    return min(1.0, b / (1.0 - s));
  }
  if (mode == 7) {
    if (b >= 1.0) return 1.0;
    if (s <= 0.0) return 0.0;
    return 1.0 - min(1.0, (1.0 - b) / s);
  }
  if (mode == 8) return s <= 0.5 ? 2.0 * s * b : 1.0 - 2.0 * (1.0 - s) * (1.0 - b);
  if (mode == 9) {
    if (s <= 0.5) return b - (1.0 - 2.0 * s) * b * (1.0 - b);
    float d = b <= 0.25 ? ((16.0 * b - 12.0) * b + 4.0) * b : sqrt(b);
    return b + (2.0 * s - 1.0) * (d - b);
  }
  if (mode == 10) return abs(b - s);
  if (mode == 11) return b + s - 2.0 * b * s;
  return s;
}

void main() {
  vec4 back = texture(backTex, v_uv);
  vec4 src = texture(srcTex, v_uv);
  const int mode = MODE;
  if (mode == 16) {
    out_colour = src * back.a;
    return;
  }
  if (mode == 17) {
    out_colour = src * (1.0 - back.a);
    return;
  }
  vec3 b = back.a > 0.0001 ? back.rgb / back.a : back.rgb;
  vec3 s = src.a > 0.0001 ? src.rgb / src.a : src.rgb;
  vec3 blended;
  if (mode == 12) {
    blended = set_lum(set_sat(s, sat(b)), lum(b));
  } else if (mode == 13) {
    blended = set_lum(set_sat(b, sat(s)), lum(b));
  } else if (mode == 14) {
    blended = set_lum(s, lum(b));
  } else if (mode >= 15) {
    blended = set_lum(b, lum(s));
  } else {
    blended = vec3(blend_channel(mode, b.r, s.r), blend_channel(mode, b.g, s.g), blend_channel(mode, b.b, s.b));
  }
  vec3 mixed = mix(s, blended, back.a);
  float alpha = src.a + back.a * (1.0 - src.a);
  out_colour = vec4(mixed * src.a + b * back.a * (1.0 - src.a), alpha);
}
#endif
