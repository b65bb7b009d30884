// Gradient-filled paths: the pixel's place along the gradient looks a 256-texel ramp up.
layout(std140, binding = 0) uniform GradU {
  vec4 geom;  // linear x1 y1 x2 y2, or radial cx cy r
  vec4 mode;  // x radial, y opacity
} g;
layout(std140, binding = 3) uniform ShapeU {
  vec4 size;
  vec4 bbox;
  vec4 m0;
  vec4 m1;
} s;

#ifdef STAGE_VERTEX
layout(location = 0) in vec2 xy;
layout(location = 0) out vec2 v_local;
layout(location = 1) out vec4 v_colour;
void main() {
  vec2 p = vec2(s.m0.x * xy.x + s.m0.z * xy.y + s.m1.x, s.m0.y * xy.x + s.m0.w * xy.y + s.m1.y);
  gl_Position = vec4(2.0 * p.x / s.size.x - 1.0, 1.0 - 2.0 * p.y / s.size.y, 0.0, 1.0);
  v_local = (xy - s.bbox.xy) / max(s.bbox.zw - s.bbox.xy, vec2(1e-6, 1e-6));
  v_colour = vec4(1.0);
}
#endif

#ifdef STAGE_FRAGMENT
layout(binding = 1) uniform sampler2D rampTex;
layout(location = 0) in vec2 v_local;
layout(location = 1) in vec4 v_colour;
layout(location = 0) out vec4 out_colour;
void main() {
  float t;
  if (g.mode.x > 0.5) {
    t = length(v_local - g.geom.xy) / max(g.geom.z, 1e-6);
  } else {
    vec2 d = g.geom.zw - g.geom.xy;
    float dd = dot(d, d);
    t = dd < 1e-12 ? 1.0 : dot(v_local - g.geom.xy, d) / dd;
  }
  t = clamp(t, 0.0, 1.0);
  vec4 c = texture(rampTex, vec2(t, 0.5));
  float a = c.a * g.mode.y;
  out_colour = vec4(c.rgb * a, a);
}
#endif
