// Pictures, layers and flat fills placed by a 4x4 matrix; also every mip level's shrink. MODE fixes the
// branch when the pipeline is built: 0 bilinear, 1 Catmull-Rom, 2 on the display curve, 3 flat paint.
layout(std140, binding = 0) uniform U {
  mat4 m;
  vec4 opacity;  // x opacity, y paint mode, z filter mode
  vec4 colour;
} u;

#ifdef STAGE_VERTEX
layout(location = 0) out vec2 v_uv;
void main() {
  vec2 q = kUnitQuad[gl_VertexID];
  gl_Position = u.m * vec4(q, 0.0, 1.0);
  v_uv = q;
}
#endif

#ifdef STAGE_FRAGMENT
layout(binding = 1) uniform sampler2D srcTex;
layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 out_colour;
void main() {
  const int mode = MODE;
  if (mode == 3) {
    out_colour = u.colour * u.opacity.x;
    return;
  }
  if (mode == 2) {
    vec4 c = texture(srcTex, v_uv);
    if (c.a <= 0.00001) {
      out_colour = vec4(0.0);
      return;
    }
    vec3 s = clamp(c.rgb / c.a, 0.0, 1.0);
    vec3 e = enc709v(s) * c.a;
    out_colour = vec4(srgb_dec(e.r), srgb_dec(e.g), srgb_dec(e.b), c.a) * u.opacity.x;
    return;
  }
  if (mode == 1) {
    vec4 c = catmull_rom_read(srcTex, v_uv * vec2(textureSize(srcTex, 0)));
    out_colour = max(c, vec4(0.0)) * u.opacity.x;
    return;
  }
  out_colour = texture(srcTex, v_uv) * u.opacity.x;
}
#endif
