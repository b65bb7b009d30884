// Animated GIF lengths from frame delays, with the floors for zero and very short delays.
#include "lt/app/images/animated_image_length.hpp"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace lt::app {
namespace {

// Writes a 2 x 2 GIF with one frame per delay (in hundredths of a second).
std::filesystem::path write_gif(const std::string& name, const std::vector<int>& delays) {
  const auto path = std::filesystem::temp_directory_path() / name;
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  EXPECT_NE(gif, nullptr);
  GifColorType colours[2] = {{0, 0, 0}, {255, 255, 255}};
  ColorMapObject* map = GifMakeMapObject(2, colours);
  EGifPutScreenDesc(gif, 2, 2, 1, 0, map);
  for (const int delay : delays) {
    GraphicsControlBlock gcb{};
    gcb.DelayTime = delay;
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType ext[4];
    const std::size_t length = EGifGCBToExtension(&gcb, ext);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), ext);
    EGifPutImageDesc(gif, 0, 0, 2, 2, false, nullptr);
    GifPixelType row[2] = {0, 1};
    EGifPutLine(gif, row, 2);
    EGifPutLine(gif, row, 2);
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return path;
}

TEST(AnimatedImageLength, DelaysAddUpWithTheirFloors) {
  const struct {
    const char* name;
    std::vector<int> delays;
    std::optional<double> seconds;
  } cases[] = {
      {"lt_len_three.GIF", {5, 5, 5}, 0.15},
      {"lt_len_zero.gif", {0, 0}, 0.2},
      {"lt_len_short.gif", {1, 1, 1}, 0.06},
      {"lt_len_still.gif", {7}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto path = write_gif(c.name, c.delays);
    const auto length = animated_image_length(path.string());
    ASSERT_EQ(length.has_value(), c.seconds.has_value()) << c.name;
    if (length) {
      EXPECT_NEAR(*length, *c.seconds, 1e-12) << c.name;
    }
    std::filesystem::remove(path);
  }
  EXPECT_FALSE(animated_image_length("/no/such/file.gif"));
  EXPECT_FALSE(animated_image_length("picture.png"));
}

}  // namespace
}  // namespace lt::app
