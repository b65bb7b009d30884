// Solid fills of tessellated paths.
layout(std140, binding = 0) uniform U {
  vec4 size;
  vec4 colour;  // straight RGBA
  vec4 m0;
  vec4 m1;
} u;

#ifdef STAGE_VERTEX
layout(location = 0) in vec2 xy;
void main() {
  vec2 p = vec2(u.m0.x * xy.x + u.m0.z * xy.y + u.m1.x, u.m0.y * xy.x + u.m0.w * xy.y + u.m1.y);
  gl_Position = vec4(2.0 * p.x / u.size.x - 1.0, 1.0 - 2.0 * p.y / u.size.y, 0.0, 1.0);
}
#endif

#ifdef STAGE_FRAGMENT
layout(location = 0) out vec4 out_colour;
void main() { out_colour = vec4(u.colour.rgb * u.colour.a, u.colour.a); }
#endif
