// The one fragment program behind every effect, matte and transition: inputs A and B, premultiplied.
// MODE is the mode number fixed when the pipeline is built (one pipeline per dispatch branch); the
// block's mode.x is not read. PAIRED_TAPS marks the blur built for pixel-aligned axis steps.
layout(std140, binding = 0) uniform U {
  vec4 mode;   // x mode, y sigma, z step, w gain
  vec4 dir;    // x y direction, z w offset
  vec4 color;
  vec4 size;   // output size, channel mask r g
  vec4 chan;   // channel mask b a, mix amount
} u;

#ifdef STAGE_VERTEX
void main() { gl_Position = vec4(full_screen_position(gl_VertexID), 0.0, 1.0); }
#endif

#ifdef STAGE_FRAGMENT
layout(binding = 1) uniform sampler2D ta;
layout(binding = 2) uniform sampler2D tb;
layout(location = 0) out vec4 out_colour;

// A blur never reads more than this many taps a side: a wider reach widens the step instead.
const float kMaxTaps = 256.0;

vec4 at(sampler2D t, vec2 q) {
  vec2 uv = q / u.size.xy;
  if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) return vec4(0.0);
  return textureLod(t, uv, 0.0);
}
vec4 atc(sampler2D t, vec2 q) { return textureLod(t, clamp(q, vec2(0.5), u.size.xy - 0.5) / u.size.xy, 0.0); }
vec3 straight(vec4 c) { return c.a > 0.0001 ? c.rgb / c.a : c.rgb; }

vec4 line_mean(sampler2D t, vec2 q, vec2 d, float lo, float hi, float stp, float cap) {
  float len = max(hi - lo, 0.0);
  int n = int(clamp(ceil(len / max(stp, 0.25)), 1.0, max(cap, 1.0)));
  float piece = len / float(n);
  vec4 sum = vec4(0.0);
  for (int i = 0; i < n; ++i) sum += at(t, q + d * (lo + (float(i) + 0.5) * piece));
  return sum / float(n);
}

vec4 grain_cell(ivec2 cell, uint seed) {
  uint base = pcg(uint(cell.x) + pcg(uint(cell.y) + pcg(seed)));
  return vec4(gauss_of(base ^ 1u), gauss_of(base ^ 2u), gauss_of(base ^ 3u), gauss_of(base ^ 4u));
}

vec3 hue_wheel(vec3 c, float deg, float sat) {
  float mx = max(c.r, max(c.g, c.b));
  float mn = min(c.r, min(c.g, c.b));
  float d0 = mx - mn;
  if (d0 < 1e-6) return c;
  float l = (mx + mn) / 2.0;
  float d = min(d0 * sat, 1.0 - abs(2.0 * l - 1.0));
  float h;
  if (mx == c.r) {
    h = (c.g - c.b) / d0;
    if (h < 0.0) h += 6.0;
  } else if (mx == c.g) {
    h = (c.b - c.r) / d0 + 2.0;
  } else {
    h = (c.r - c.g) / d0 + 4.0;
  }
  h = h + deg / 60.0;
  h = h - 6.0 * floor(h / 6.0);
  float x = d * (1.0 - abs(mod(h, 2.0) - 1.0));
  vec3 k;
  if (h < 1.0) k = vec3(d, x, 0.0);
  else if (h < 2.0) k = vec3(x, d, 0.0);
  else if (h < 3.0) k = vec3(0.0, d, x);
  else if (h < 4.0) k = vec3(0.0, x, d);
  else if (h < 5.0) k = vec3(x, 0.0, d);
  else k = vec3(d, 0.0, x);
  return k + (l - d / 2.0);
}

float blur_weight(float d, float sigma, bool box) {
  return box ? clamp(sigma + 0.5 - abs(d), 0.0, 1.0) : exp(-0.5 * d * d / (sigma * sigma));
}

vec4 blur(vec2 p) {
  if (u.mode.y < 0.3) return at(ta, p);
  float sigma = max(u.mode.y, 0.0001);
  float stp = max(u.mode.z, 0.5);
  bool box = u.color.x > 0.5;
  float reach = box ? sigma + 1.0 : 3.0 * sigma;
  float n = ceil(reach / stp);
  if (n > kMaxTaps) {
    n = kMaxTaps;
    stp = reach / kMaxTaps;
  }
  int ni = int(n);
  vec4 sum = vec4(0.0);
  float wsum = 0.0;
#ifdef PAIRED_TAPS
  // Whole-pixel taps along an axis: taps i and i + 1 become one linear read between their texels, and
  // the sampler's transparent border stands in for the bounds check.
  if (stp == 1.0) {
    sum = textureLod(ta, p / u.size.xy, 0.0) * blur_weight(0.0, sigma, box);
    wsum = blur_weight(0.0, sigma, box);
    for (int i = 1; i <= ni; i += 2) {
      float fa = float(i);
      float wa = blur_weight(fa, sigma, box);
      float wb = i < ni ? blur_weight(fa + 1.0, sigma, box) : 0.0;
      float w = wa + wb;
      if (w <= 0.0) continue;
      vec2 o = u.dir.xy * (fa + wb / w);
      sum += (textureLod(ta, (p + o) / u.size.xy, 0.0) + textureLod(ta, (p - o) / u.size.xy, 0.0)) * w;
      wsum += 2.0 * w;
    }
    return sum / wsum;
  }
#endif
  for (int i = -ni; i <= ni; ++i) {
    float d = float(i) * stp;
    float w = blur_weight(d, sigma, box);
    sum += at(ta, p + u.dir.xy * d) * w;
    wsum += w;
  }
  return sum / wsum;
}

vec4 morph(vec2 p) {
  float reach = ceil(max(u.mode.y, 0.0));
  float stp = 1.0;
  if (reach > kMaxTaps) {
    stp = reach / kMaxTaps;
    reach = kMaxTaps;
  }
  int n = int(reach);
  float coverage = 0.0;
  for (int i = -n; i <= n; ++i) coverage = max(coverage, at(ta, p + u.dir.xy * (float(i) * stp)).a);
  return vec4(coverage);
}

int first_px(int b, float n, float span, float org) {
  if (span == floor(span) && org == floor(org)) {
    int m = 2 * b * int(span) - int(n);
    int d = 2 * int(n);
    int c = m >= 0 ? (m + d - 1) / d : -((-m) / d);
    return int(org) + c;
  }
  return int(ceil(org + float(b) * span / n - 0.5));
}

int block_of(int i, float n, float span, float org) {
  int b;
  if (span == floor(span) && org == floor(org)) {
    int m = (2 * (i - int(org)) + 1) * int(n);
    b = m >= 0 ? m / (2 * int(span)) : -1;
  } else {
    b = int(floor((float(i) + 0.5 - org) * n / span));
  }
  return clamp(b, 0, int(n) - 1);
}

vec4 pixelate(vec2 p) {
  int ss = int(max(u.chan.z, 1.0));
  float nx = u.dir.x;
  float ny = u.dir.y;
  ivec2 xy = ivec2(p);
  int sub = int(u.size.z);
  ivec2 asize = textureSize(ta, 0);
  if (sub == 3) {
    vec4 sum = vec4(0.0);
    for (int ky = 0; ky < ss; ++ky)
      for (int kx = 0; kx < ss; ++kx) sum += texelFetch(ta, clamp(xy * ss + ivec2(kx, ky), ivec2(0), asize - 1), 0);
    return sum / float(ss * ss);
  }
  if (sub == 0) {
    int wo = asize.x / ss;
    int i0 = clamp(first_px(xy.x, nx, u.mode.y, u.dir.z), 0, wo) * ss;
    int i1 = clamp(first_px(xy.x + 1, nx, u.mode.y, u.dir.z), 0, wo) * ss;
    if (i1 <= i0) return vec4(0.0);
    vec4 sum = vec4(0.0);
    for (int j = i0; j < i1; ++j) sum += to_display(texelFetch(ta, ivec2(j, clamp(xy.y, 0, asize.y - 1)), 0));
    return sum / float(i1 - i0);
  }
  if (sub == 1) {
    int ho = asize.y / ss;
    int i0 = clamp(first_px(xy.y, ny, u.mode.z, u.dir.w), 0, ho) * ss;
    int i1 = clamp(first_px(xy.y + 1, ny, u.mode.z, u.dir.w), 0, ho) * ss;
    if (i1 <= i0) return vec4(0.0);
    vec4 sum = vec4(0.0);
    for (int j = i0; j < i1; ++j) sum += texelFetch(ta, ivec2(clamp(xy.x, 0, asize.x - 1), j), 0);
    return sum / float(i1 - i0);
  }
  ivec2 o = xy / ss;
  vec2 oc = vec2(o) + 0.5;
  ivec2 bsize = textureSize(tb, 0);
  if (oc.x < u.dir.z || oc.x >= u.dir.z + u.mode.y || oc.y < u.dir.w || oc.y >= u.dir.w + u.mode.z) {
    return texelFetch(tb, clamp(xy, ivec2(0), bsize - 1), 0);
  }
  ivec2 block = ivec2(block_of(o.x, nx, u.mode.y, u.dir.z), block_of(o.y, ny, u.mode.z, u.dir.w));
  return from_display(texelFetch(ta, clamp(block, ivec2(0), asize - 1), 0));
}

vec4 grain(vec2 p) {
  vec4 a = at(ta, p);
  if (a.a < 0.0001) return a;
  uint seed = uint(u.dir.x) | (uint(u.dir.y) << 16u);
  float cell = max(u.mode.y, 0.25);
  float sw = max(clamp(u.mode.z, 0.0, 1.0), 0.001);
  float ss = max(u.chan.z, 1.0);
  vec2 pos = ss > 1.5 ? (floor(p / ss) + 0.5) * ss : p;
  vec2 q = pos / cell - 0.5;
  vec2 ci = floor(q);
  vec2 f = q - ci;
  float wx1 = clamp((f.x - 0.5) / sw + 0.5, 0.0, 1.0);
  float wy1 = clamp((f.y - 0.5) / sw + 0.5, 0.0, 1.0);
  vec2 wx = vec2(1.0 - wx1, wx1);
  vec2 wy = vec2(1.0 - wy1, wy1);
  float norm = sqrt((wx.x * wx.x + wx.y * wx.y) * (wy.x * wy.x + wy.y * wy.y));
  vec4 n = vec4(0.0);
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) n += wx[i] * wy[j] / norm * grain_cell(ivec2(ci) + ivec2(i, j), seed);
  float col = clamp(u.color.x, 0.0, 1.0);
  vec3 g = sqrt(1.0 - col) * n.w + sqrt(col) * n.xyz;
  vec3 s = enc709v(clamp(a.rgb / a.a, 0.0, 1.0));
  float y = dot(vec3(0.2126, 0.7152, 0.0722), s);
  float weight = mix(0.15, 1.0, 4.0 * y * (1.0 - y));
  s = clamp(s + g * u.mode.w * 0.2 * weight, 0.0, 1.0);
  return vec4(dec709v(s) * a.a, a.a);
}

vec4 tr(sampler2D t, vec2 r) {
  vec2 org = u.size.zw;
  vec2 fr = u.chan.xy;
  vec2 rel = r - org;
  if (rel.x < 0.0 || rel.y < 0.0 || rel.x > fr.x || rel.y > fr.y) return vec4(0.0);
  return textureLod(t, r / u.size.xy, 0.0);
}
vec4 over(vec4 top, vec4 bottom) { return top + bottom * (1.0 - top.a); }
float smooth_step01(float x) {
  float c = clamp(x, 0.0, 1.0);
  return c * c * (3.0 - 2.0 * c);
}

vec4 transition(vec2 p) {
  const int kind = int(round(MODE)) - 100;
  float pr = u.chan.z;
  vec2 org = u.size.zw;
  vec2 fr = u.chan.xy;
  vec2 q = p - org;
  float soft = max(u.mode.y, 0.002);
  if (kind == 0) return mix(tr(ta, p), tr(tb, p), pr);
  if (kind == 1) {
    vec2 d = u.dir.xy;
    float l = (abs(d.x) * fr.x + abs(d.y) * fr.y) / 2.0;
    float s = ((q.x - fr.x / 2.0) * d.x + (q.y - fr.y / 2.0) * d.y) / max(l, 0.0001);
    float t = (s + 1.0) / 2.0;
    return mix(tr(ta, p), tr(tb, p), smooth_step01((pr * (1.0 + soft) - t) / soft));
  }
  if (kind == 2 || kind == 3) {
    vec2 v = u.dir.xy;
    float span = abs(v.x) * fr.x + abs(v.y) * fr.y;
    if (kind == 2) return over(tr(tb, p - (pr - 1.0) * span * v), tr(ta, p - pr * span * v));
    if (u.color.y > 0.5) return over(tr(tb, p - (pr - 1.0) * span * v), tr(ta, p) * (1.0 - pr));
    return over(tr(ta, p - pr * span * v), tr(tb, p) * pr);
  }
  if (kind == 4) {
    vec2 c = u.dir.zw * fr;
    vec2 d = q - c;
    float dn;
    if (u.color.x < 0.5) {
      float rmax = sqrt(pow(max(c.x, fr.x - c.x), 2.0) + pow(max(c.y, fr.y - c.y), 2.0));
      dn = length(d) / max(rmax, 0.0001);
    } else {
      float hx = max(c.x, fr.x - c.x);
      float hy = max(c.y, fr.y - c.y);
      dn = pow(pow(abs(d.x) / max(hx, 0.0001), 6.0) + pow(abs(d.y) / max(hy, 0.0001), 6.0), 1.0 / 6.0) / pow(2.0, 1.0 / 6.0);
    }
    return mix(tr(ta, p), tr(tb, p), smooth_step01((pr * (1.0 + soft) - dn) / soft));
  }
  vec2 c = fr / 2.0;
  float z = u.mode.z;
  float sa = 1.0 - pr * z;
  float sb = 1.0 + (1.0 - pr) * z;
  if (u.color.z > 0.5) {
    sa = 1.0 + pr * z;
    sb = 1.0 - (1.0 - pr) * z;
  }
  float bl = u.mode.w * sin(3.14159265 * pr);
  if (bl <= 0.0) return mix(tr(ta, org + c + (q - c) / sa), tr(tb, org + c + (q - c) / sb), pr);
  vec4 sum_a = vec4(0.0);
  vec4 sum_b = vec4(0.0);
  for (int i = 0; i < 8; ++i) {
    float k = 1.0 + ((float(i) + 0.5) / 8.0 - 0.5) * bl * 0.3;
    sum_a += tr(ta, org + c + (q - c) / (sa * k));
    sum_b += tr(tb, org + c + (q - c) / (sb * k));
  }
  return mix(sum_a / 8.0, sum_b / 8.0, pr);
}

vec4 run_mode(vec2 p) {
  const float m = MODE;
  if (m > 49.5 && m < 50.5) {
    vec2 d0 = p - u.dir.xy;
    vec2 local = vec2(u.color.x * d0.x + u.color.y * d0.y, -u.color.y * d0.x + u.color.x * d0.y);
    vec2 q = abs(local) - u.dir.zw;
    float sd = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0);
    return vec4(clamp(0.5 - sd, 0.0, 1.0) * u.color.w);
  }
  if (m > 99.5 && m < 199.5) return transition(p);
  if (m < 1.5) return blur(p);
  vec4 A = at(ta, p);
  if (m < 2.5) {
    float s = at(ta, p - u.dir.zw).a * u.color.a;
    return vec4(u.color.rgb * s, s);
  }
  vec4 B = at(tb, p);
  if (m < 3.5) return A + B * (1.0 - A.a);
  if (m < 4.5) return A * u.mode.w * u.color;
  if (m > 6.5 && m < 7.5) {
    float luma = dot(vec3(0.2126, 0.7152, 0.0722), A.rgb / max(A.a, 0.00001));
    return A * clamp((luma - u.dir.z) / max(u.dir.w - u.dir.z, 0.00001), 0.0, 1.0);
  }
  if (m > 9.5 && m < 10.5) return A.a < 0.0001 ? vec4(0.0) : vec4(A.rgb / A.a * B.a, B.a);
  if (m > 12.5 && m < 13.5) {
    float a = A.a * u.color.a;
    return vec4(u.color.rgb * a, a);
  }
  if (m > 13.5 && m < 14.5) return morph(p);
  if (m > 21.5 && m < 22.5) {
    if (A.a < 0.0001) return A;
    vec3 sc = enc709v(max(straight(A), vec3(0.0)));
    float y = dot(vec3(0.299, 0.587, 0.114), sc);
    vec3 duo = mix(enc709v(max(u.color.rgb, vec3(0.0))), enc709v(max(u.dir.xyz, vec3(0.0))), y);
    return vec4(dec709v(mix(sc, duo, u.mode.y)) * A.a, A.a);
  }
  if (m > 22.5 && m < 23.5) {
    vec2 d = p - u.dir.xy;
    float r = length(d);
    float half_len = u.mode.y * r * 0.5;
    if (half_len < 0.005) return A;
    return line_mean(ta, p, d / r, -half_len, half_len, 1.0, u.mode.w);
  }
  if (m > 23.5 && m < 24.5) {
    if (A.a < 0.0001) return A;
    vec3 s = A.rgb / A.a;
    vec3 bs = B.rgb / max(B.a, 0.0001);
    return vec4(max(s + u.mode.y * (s - bs), vec3(0.0)) * A.a, A.a);
  }
  if (m > 24.5 && m < 25.5) {
    if (A.a < 0.0001) return A;
    vec3 c = enc709v(clamp(straight(A), 0.0, 1.0));
    vec3 t = clamp((c - u.color.x) / max(u.color.y - u.color.x, 0.0001), 0.0, 1.0);
    vec3 v = clamp(u.color.w + (u.mode.y - u.color.w) * pow(t, vec3(1.0 / max(u.color.z, 0.01))), 0.0, 1.0);
    return vec4(dec709v(v) * A.a, A.a);
  }
  if (m > 25.5 && m < 26.5) {
    if (A.a < 0.0001) return A;
    float n = max(u.mode.y, 2.0);
    vec3 c = enc709v(clamp(straight(A), 0.0, 1.0));
    vec3 q = min(floor(c * n), vec3(n - 1.0)) / (n - 1.0);
    return vec4(dec709v(q) * A.a, A.a);
  }
  if (m > 26.5 && m < 27.5) {
    mat2 M = mat2(u.size.z, u.size.w, u.chan.x, u.chan.y);
    float det = M[0][0] * M[1][1] - M[1][0] * M[0][1];
    if (abs(det) < 1e-8) return A;
    vec2 local = inverse(M) * (p - u.dir.xy);
    vec3 q = vec3((local + u.dir.zw) / max(u.mode.z, 0.25), u.mode.w);
    uint seed = uint(max(u.color.x, 0.0));
    float nx = dsp_noise(q, pcg(seed ^ 0x51ED270Bu));
    float ny = dsp_noise(q, pcg(seed ^ 0xA2C4F6E1u));
    return atc(ta, p + M * (u.mode.y * vec2(nx, ny)));
  }
  if (m > 27.5 && m < 28.5) {
    vec2 c = u.dir.xy;
    vec2 d = p - c;
    vec4 rr, gg, bb;
    if (u.color.z > 0.5) {
      rr = atc(ta, p - u.dir.zw * u.mode.y);
      gg = atc(ta, p - u.dir.zw * u.mode.z);
      bb = atc(ta, p - u.dir.zw * u.mode.w);
    } else {
      rr = atc(ta, c + d / (1.0 + u.mode.y));
      gg = abs(u.mode.z) <= 1e-12 ? atc(ta, p) : atc(ta, c + d / (1.0 + u.mode.z));
      bb = atc(ta, c + d / (1.0 + u.mode.w));
    }
    vec4 fringed = vec4(rr.r, gg.g, bb.b, max(rr.a, max(gg.a, bb.a)));
    if (u.color.x > 0.0 || u.color.y > 0.5) {
      float k = clamp((length(d) / max(u.color.w, 0.25) - u.color.x) / max(1.0 - u.color.x, 0.0001), 0.0, 1.0);
      if (u.color.y > 0.5) k = 1.0 - k;
      return mix(atc(ta, p), fringed, k);
    }
    return fringed;
  }
  if (m > 28.5 && m < 29.5) {
    vec2 c = u.dir.xy;
    vec2 d = p - c;
    float r = length(d) / max(u.mode.z, 0.25);
    if (r >= 1.0) return A;
    float t = 1.0 - r * r;
    return atc(ta, c + d * (1.0 - u.mode.y * t * t));
  }
  if (m > 16.5 && m < 17.5) {
    if (u.mode.z - u.mode.y < 0.01) return A;
    return line_mean(ta, p, u.dir.xy, u.mode.y, u.mode.z, 1.0, u.mode.w);
  }
  if (m > 20.5 && m < 21.5) {
    float hw = u.dir.x / 2.0;
    float hh = u.dir.y / 2.0;
    vec2 q = p - vec2(u.dir.z + hw, u.dir.w + hh);
    float hd = sqrt(hw * hw + hh * hh);
    float rd = clamp(u.size.z, 0.0, 1.0);
    float sx = hw * 1.41421356 * (1.0 - rd) + hd * rd;
    float sy = hh * 1.41421356 * (1.0 - rd) + hd * rd;
    float k2 = (hw / sx) * (hw / sx) + (hh / sy) * (hh / sy);
    float d = sqrt(((q.x / sx) * (q.x / sx) + (q.y / sy) * (q.y / sy)) / k2);
    float t = clamp((d - u.mode.y) / max(u.mode.z, 0.00001), 0.0, 1.0);
    float g = 1.0 - u.mode.w * t * t * (3.0 - 2.0 * t);
    return vec4(A.rgb * g, A.a);
  }
  if (m > 19.5 && m < 20.5) return pixelate(p);
  if (m > 18.5 && m < 19.5) {
    if (A.a <= 0.0001) return A;
    vec3 c = max(straight(A), vec3(0.0));
    bool display = u.size.w > 0.5;
    if (display) c = enc709v(c);
    c = hue_wheel(c, u.mode.y, u.mode.z);
    if (display) c = dec709v(c);
    return vec4(c * A.a, A.a);
  }
  if (m > 17.5 && m < 18.5) {
    if (A.a <= 0.0001) return A;
    vec3 c = max(straight(A), vec3(0.0));
    bool display = u.size.w > 0.5;
    if (display) c = enc709v(c);
    vec3 r0 = vec3(u.mode.y, u.mode.z, u.mode.w);
    vec3 r1 = vec3(u.dir.x, u.dir.y, u.dir.z);
    vec3 r2 = vec3(u.dir.w, u.color.x, u.color.y);
    vec3 o = vec3(u.color.z, u.color.w, u.size.z);
    c = max(vec3(dot(r0, c), dot(r1, c), dot(r2, c)) + o, vec3(0.0));
    if (display) c = dec709v(c);
    return vec4(c * A.a, A.a);
  }
  if (m > 15.5 && m < 16.5) return grain(p);
  if (m > 89.5 && m < 90.5) {
    uint px = uint(p.x);
    uint h = pcg(px);
    return vec4(float(h & 2047u), float((h >> 11u) & 2047u), float(h >> 22u), gauss_of(px));
  }
  if (m > 14.5 && m < 15.5) {
    vec3 c = straight(A);
    c = max((c * u.mode.w - 0.5) * u.mode.y + 0.5, vec3(0.0));
    return vec4(c * A.a, A.a);
  }
  if (m > 11.5 && m < 12.5) return A + B * u.mode.w;
  if (m > 10.5) return A * B.a;
  if (m > 8.5 && m < 9.5) {
    if (u.mode.y < 1.5) return A + B - A * B;
    if (u.mode.y < 2.5) return A * B;
    return B * (A + (1.0 - A.a));
  }
  if (m > 7.5 && m < 8.5) return clamp(A, 0.0, 1.0);
  if (m > 5.5 && m < 6.5) return textureLod(ta, p * u.dir.zw / vec2(textureSize(ta, 0)), 0.0);
  vec4 mask = vec4(u.size.z, u.size.w, u.chan.x, u.chan.y);
  return mix(A, B, mask * u.chan.z);
}

void main() { out_colour = run_mode(gl_FragCoord.xy); }
#endif
