// A device on an on-screen window (the test script's private X server): frames render to textures and
// are shown with present().
#include <SDL.h>
#include <SDL_syswm.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "lt/app/gpu/device.hpp"
#include "lt/app/render/draw.hpp"
#include "lt/app/render/read_back.hpp"

namespace lt::app::gpu {
namespace {

TEST(WindowDevice, RendersAndPresentsIntoAnX11Window) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  // SDL's desktop-bus connection is only released at quit when asked to.
  SDL_SetHint("SDL_SHUTDOWN_DBUS_ON_QUIT", "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("lt window device", 0, 0, 64, 32, SDL_WINDOW_HIDDEN);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
    GTEST_SKIP() << "no X11 window";
  }
  {
    auto device = create_window_device({"lumatrope window", {info.info.x11.display, info.info.x11.window}});
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->has_window());
    auto renderer = render::create_render_pipelines(device);
    ASSERT_TRUE(renderer) << renderer.error();
    render::RenderTarget frame = render::take_pooled_target(**renderer, 64, 32);
    render::fill_target(**renderer, frame, {0.2f, 0.4f, 0.6f, 1});
    render::flush_pending_passes(**renderer);
    device->present(frame.texture);
    EXPECT_EQ(device->take_error(), std::nullopt);
    auto px = render::read_back_target(**renderer, frame);
    ASSERT_TRUE(px);
    EXPECT_NEAR((*px)[2], 0.6f, 1e-3f);
    render::recycle_target(**renderer, std::move(frame));
  }
  auto headless = create_headless_device();
  if (headless) {
    EXPECT_FALSE(headless->has_window());
    headless->present(nullptr);
    EXPECT_TRUE(headless->take_error().has_value());
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
}

}  // namespace
}  // namespace lt::app::gpu
