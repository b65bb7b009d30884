// Pictures and video frames placed by the media object's transform.
#include <fmt/format.h>

#include <cmath>

#include "canvas_draw/object_draw.hpp"
#include "lt/app/render/media_textures.hpp"
#include "lt/engine/read_model/property_reading.hpp"

namespace lt::app::canvas_draw {

void draw_media_object(const ObjectDraw& object) {
  const engine::ClipModel& clip = object.clip;
  DrawReport& report = object.scope.report;
  render::Renderer& renderer = object.renderer();
  if (!clip.mediaPath || clip.mediaPath->empty()) {
    report.report_skip("a media clip with no path");
    return;
  }
  const std::string& path = *clip.mediaPath;
  const double seconds = object.local / object.fps;
  std::string key;
  if (clip.mediaKind && *clip.mediaKind == "video") {
    auto frame = render::video_frame_key(renderer, path, seconds, object.fps);
    if (!frame) {
      report.report_skip(fmt::format("no decoder for {}", path));
      return;
    }
    key = std::move(*frame);
  } else if (auto frame = render::gif_frame_key(renderer, path, seconds)) {
    key = std::move(*frame);
  } else {
    if (render::picture_texture(renderer, path) == nullptr) {
      report.report_skip(fmt::format("could not decode {}", path));
      return;
    }
    key = path;
  }
  const ScopeView& v = object.view();
  const float w = static_cast<float>(engine::source_param_number_at(clip, ".width", object.local, 0.4)) * v.width;
  const float h = static_cast<float>(engine::source_param_number_at(clip, ".height", object.local, 0.4)) * v.width;
  const auto it = renderer.texture_cache.find(key);
  // A frame still on its way shows in a later picture.
  if (it == renderer.texture_cache.end()) return;
  const render::RenderTarget& texture = it->second;
  // The whole picture is drawn: what lies outside its alpha bounds is transparent anyway.
  Placement p = object_placement(object, w, h);
  p.tx -= p.m[0] * w / 2 + p.m[2] * h / 2;
  p.ty -= p.m[1] * w / 2 + p.m[3] * h / 2;
  Placement unit = p;
  unit.m = {p.m[0] * w / static_cast<float>(texture.width), p.m[1] * w / static_cast<float>(texture.width),
            p.m[2] * h / static_cast<float>(texture.height), p.m[3] * h / static_cast<float>(texture.height)};
  const render::RenderTarget& target = object.target();
  render::draw_media(renderer, target, texture, object_opacity(object),
                     placed_quad(unit, static_cast<float>(texture.width), static_cast<float>(texture.height),
                                 static_cast<float>(target.width), static_cast<float>(target.height)));
  report.drawn += 1;
}

}  // namespace lt::app::canvas_draw
