#pragma once
// The uniform blocks as the shader modules declare them (std140, every member a vec4 or mat4), and the
// vertex layouts. A size change here must match the GLSL block of the same name.
#include <array>

namespace lt::app::render {

using QuadBlock = std::array<float, 24>;      // U of quad: m, opacity, colour
using MediaBlock = std::array<float, 28>;     // U of media: m, inv, off, misc
using BlendBlock = std::array<float, 4>;      // U of blend: mode
using ShapeBlock = std::array<float, 16>;     // U of shape: size, colour, m0, m1
using EffectBlock = std::array<float, 16>;    // U of effect: params, extra, texel, off
using GradientBlock = std::array<float, 8>;   // GradU: geom, mode
using GradientShapeBlock = std::array<float, 16>;  // ShapeU of gradient: size, bbox, m0, m1
using UiBlock = std::array<float, 4>;         // U of ui: size
using FxBlock = std::array<float, 20>;        // U of fx: mode, dir, color, size, chan
using FrameReadBlock = std::array<uint32_t, 8>;  // P of frame_read: ow rows k y0 stride p0 p1 p2

static_assert(sizeof(QuadBlock) == 96 && alignof(QuadBlock) == 4);
static_assert(sizeof(MediaBlock) == 112);
static_assert(sizeof(BlendBlock) == 16);
static_assert(sizeof(ShapeBlock) == 64);
static_assert(sizeof(EffectBlock) == 64);
static_assert(sizeof(GradientBlock) == 32);
static_assert(sizeof(GradientShapeBlock) == 64);
static_assert(sizeof(UiBlock) == 16);
static_assert(sizeof(FxBlock) == 80);
static_assert(sizeof(FrameReadBlock) == 32);

inline constexpr unsigned kShapeVertexStride = 8;  // x, y
inline constexpr unsigned kUiVertexStride = 32;    // x, y, u, v, r, g, b, a
static_assert(kShapeVertexStride == 2 * sizeof(float) && kUiVertexStride == 8 * sizeof(float));

}  // namespace lt::app::render
