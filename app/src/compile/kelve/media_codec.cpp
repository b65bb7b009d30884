#include "kind_compiles.hpp"
#include "lt/app/media/media_sniff.hpp"

namespace lt::app::kelve {

// A file that cannot be sniffed writes no codec: the hosts read the file themselves.
std::optional<std::string> media_codec_tag(const std::string& path) {
  const auto sniff = media::sniff_media_file(path);
  if (!sniff) return std::nullopt;
  return media::primary_codec_tag(sniff->codecs);
}

}  // namespace lt::app::kelve
