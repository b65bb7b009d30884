#include "lt/app/media/renderer_media.hpp"

#include <fstream>

#include "lt/app/media/media_reader.hpp"
#include "lt/app/media/media_sniff.hpp"
#include "lt/app/media/still_images.hpp"

namespace lt::app::media {
namespace {

class RendererMedia final : public render::MediaDecoder {
 public:
  Result<render::DecodedPicture> read_picture_file(const std::filesystem::path& path) override {
    std::ifstream in(path, std::ios::binary);
    std::string head(8, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    if (container_kind_of(head) == "png") return stills_->read_picture_file(path);
    auto picture = load_image_file(path);
    if (!picture) return failure("could not read the picture " + path_text(path));
    render::DecodedPicture decoded;
    decoded.width = picture->width;
    decoded.height = picture->height;
    decoded.rgba8 = std::move(picture->rgba);
    return decoded;
  }
  Result<render::DecodedAnimation> decode_animated_gif(const std::filesystem::path& path) override {
    return stills_->decode_animated_gif(path);
  }
  bool can_decode_video() const override { return true; }
  Result<render::DecodedVideoFrame> decode_video_frame(const std::filesystem::path& path, double seconds) override {
    auto frame = decode_video_routed(reader_, path.string(), seconds);
    if (!frame) return failure(frame.error());
    return render::DecodedVideoFrame{frame->width, frame->height, std::move(frame->pixels)};
  }

 private:
  std::unique_ptr<render::MediaDecoder> stills_ = render::make_still_picture_decoder();
  MediaReader reader_ = new_media_reader();
};

}  // namespace

std::unique_ptr<render::MediaDecoder> make_media_decoder() { return std::make_unique<RendererMedia>(); }

}  // namespace lt::app::media
