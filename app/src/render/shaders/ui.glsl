// The immediate-mode UI's whole draw list: solid colour, glyph coverage and pictures in one pipeline.
layout(std140, binding = 0) uniform U { vec4 size; } u;

#ifdef STAGE_VERTEX
layout(location = 0) in vec2 xy;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
layout(location = 0) out vec2 v_uv;
layout(location = 1) out vec4 v_colour;
void main() {
  gl_Position = vec4(2.0 * xy.x / u.size.x - 1.0, 1.0 - 2.0 * xy.y / u.size.y, 0.0, 1.0);
  v_uv = uv;
  v_colour = colour;
}
#endif

#ifdef STAGE_FRAGMENT
layout(binding = 1) uniform sampler2D atlas;
layout(binding = 3) uniform sampler2D images;
layout(location = 0) in vec2 v_uv;
layout(location = 1) in vec4 v_colour;
layout(location = 0) out vec4 out_colour;
void main() {
  if (v_uv.x >= 2.0) {
    out_colour = texture(images, v_uv - vec2(2.0, 0.0)) * v_colour.a;
    return;
  }
  float coverage = v_uv.x >= 0.0 ? texture(atlas, v_uv).r : 1.0;
  float a = v_colour.a * coverage;
  out_colour = vec4(v_colour.rgb * a, a);
}
#endif
