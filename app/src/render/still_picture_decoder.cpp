// Reads PNG stills so pictures can be drawn before the media subsystem arrives.
#include <fstream>
#include <iterator>

#include "lt/app/images/png.hpp"
#include "lt/app/render/media_source.hpp"

namespace lt::app::render {
namespace {

class StillPictureDecoder final : public MediaDecoder {
 public:
  Result<DecodedPicture> read_picture_file(const std::filesystem::path& path) override {
    std::ifstream in(path, std::ios::binary);
    if (!in) return failure("could not open " + path.string());
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto decoded = images::decode_png(bytes);
    if (!decoded) return failure(decoded.error());
    DecodedPicture picture;
    picture.width = decoded->width;
    picture.height = decoded->height;
    const size_t pixels = size_t{decoded->width} * decoded->height;
    picture.rgba8.resize(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
      for (size_t c = 0; c < 4; ++c) {
        uint32_t v = c < decoded->channels ? decoded->samples[i * decoded->channels + c] : (decoded->bit_depth == 16 ? 65535u : 255u);
        if (decoded->bit_depth == 16) v >>= 8;
        picture.rgba8[i * 4 + c] = static_cast<uint8_t>(v);
      }
    }
    return picture;
  }
  Result<DecodedAnimation> decode_animated_gif(const std::filesystem::path&) override {
    return failure("animated pictures are not decoded here");
  }
  bool can_decode_video() const override { return false; }
  Result<DecodedVideoFrame> decode_video_frame(const std::filesystem::path&, double) override {
    return failure("video is not decoded here");
  }
};

}  // namespace

std::unique_ptr<MediaDecoder> make_still_picture_decoder() { return std::make_unique<StillPictureDecoder>(); }

}  // namespace lt::app::render
