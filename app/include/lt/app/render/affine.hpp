#pragma once
#include "lt/app/render/renderer.hpp"

namespace lt::app::render {

// Inner applies first, outer second.
[[nodiscard]] constexpr Affine compose_affine(const Affine& o, const Affine& i) {
  return {o[0] * i[0] + o[2] * i[1], o[1] * i[0] + o[3] * i[1], o[0] * i[2] + o[2] * i[3],
          o[1] * i[2] + o[3] * i[3], o[0] * i[4] + o[2] * i[5] + o[4], o[1] * i[4] + o[3] * i[5] + o[5]};
}

}  // namespace lt::app::render
