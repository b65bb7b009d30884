#pragma once
// One headless renderer on the software adapter for the GPU tests of this program.
#include <gtest/gtest.h>

#include <memory>

#include "lt/app/gpu/device.hpp"
#include "lt/app/render/draw.hpp"
#include "lt/app/render/read_back.hpp"
#include "lt/app/render/renderer.hpp"

namespace lt::app::render::testing {

class GpuTest : public ::testing::Test {
 public:
  void SetUp() override {
    device_ = gpu::create_headless_device();
    if (!device_) GTEST_SKIP() << "no GPU adapter";
    auto made = create_render_pipelines(device_);
    ASSERT_TRUE(made) << made.error();
    renderer_ = std::move(*made);
  }

  Renderer& r() { return *renderer_; }

  std::vector<float> pixels(const RenderTarget& target) {
    auto read = read_back_target(*renderer_, target);
    EXPECT_TRUE(read) << (read ? "" : read.error());
    return read ? *read : std::vector<float>(size_t{target.width} * target.height * 4, -1.0f);
  }

  static std::array<float, 4> at(const std::vector<float>& px, uint32_t width, uint32_t x, uint32_t y) {
    const size_t i = (size_t{y} * width + x) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
  }

  std::shared_ptr<gpu::Device> device_;
  std::unique_ptr<Renderer> renderer_;
};

// Half floats hold about three decimal digits.
inline void expect_rgba_near(const std::array<float, 4>& got, const std::array<float, 4>& want, float tolerance = 2e-3f) {
  for (size_t c = 0; c < 4; ++c) EXPECT_NEAR(got[c], want[c], tolerance) << "channel " << c;
}

}  // namespace lt::app::render::testing
