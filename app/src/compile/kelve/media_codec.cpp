#include "kind_compiles.hpp"

namespace lt::app::kelve {

// The container sniff of media import answers this once it is part of the program; until then no
// codec is written and the hosts read the file themselves.
std::optional<std::string> media_codec_tag(const std::string& path) {
  (void)path;
  return std::nullopt;
}

}  // namespace lt::app::kelve
