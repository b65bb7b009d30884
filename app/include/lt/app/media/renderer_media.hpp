#pragma once
// The renderer's door to media: pictures of every format the program reads (PNG through the still
// reader the renderer had before, DPX through our own reader, the rest through the image decoders)
// and video pictures decoded on the renderer's own thread through its own media reader.
#include <memory>

#include "lt/app/render/media_source.hpp"

namespace lt::app::media {

[[nodiscard]] std::unique_ptr<render::MediaDecoder> make_media_decoder();

}  // namespace lt::app::media
