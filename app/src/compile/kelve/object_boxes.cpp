#include "object_boxes.hpp"

#include <algorithm>
#include <cmath>

#include "lt/app/render/shape_outline.hpp"
#include "lt/app/text/text_geometry.hpp"
#include "lt/engine/read_model/clip_queries.hpp"
#include "lt/engine/read_model/model_values.hpp"

namespace lt::app::kelve {
namespace {

using engine::ClipModel;

constexpr double kDegrees = 57.29577951308232;

std::string normal_shape_kind(const ClipModel& clip) {
  if (clip.pathParams) return "path";
  if (clip.shapeKind == "rect") return "rectangle";
  if (clip.shapeKind == "polygon") return "ngon";
  return clip.shapeKind;
}

// Lines are this many text sizes apart before the text's own line spacing.
constexpr double kLineHeight = 1.2;

// A text's box: its paragraph box, else its widest line by the face that draws it and its lines.
std::optional<std::pair<double, double>> text_half_extents(const ClipModel& clip, double frame, float width,
                                                           FontCatalogue* fonts) {
  const double size = engine::param_number_at(clip, ".size", frame, 0.08) * width;
  const auto mode = engine::clip_value_at(clip, engine::model_param_key(clip, "textMode"), frame);
  if (mode == std::optional<Json>(Json("paragraphs"))) {
    const auto box = [&](const char* name) {
      const auto value = engine::clip_value_at(clip, engine::model_param_key(clip, name), frame);
      return (value && value->is_number() ? value->get<double>() : 0.5) * width;
    };
    return std::pair{box("boxWidth") / 2.0, box("boxHeight") / 2.0};
  }
  if (fonts == nullptr) return std::nullopt;
  const auto face = fonts->resolve_font_face(clip.font, clip.style.empty() ? "Regular" : clip.style, clip.text);
  if (!face) return std::nullopt;
  const float tracking = static_cast<float>(engine::param_number_at(clip, ".tracking", frame, 1.0));
  double widest = 0;
  size_t lines = 0;
  size_t start = 0;
  while (start <= clip.text.size()) {
    const size_t end = std::min(clip.text.find('\n', start), clip.text.size());
    const auto advance = measure_text_advance(*face, std::string_view(clip.text).substr(start, end - start),
                                              static_cast<float>(size), false, tracking);
    widest = std::max(widest, static_cast<double>(advance.value_or(0.0f)));
    ++lines;
    start = end + 1;
  }
  const double spacing = engine::param_number_at(clip, ".lineSpacing", frame, 1.0);
  return std::pair{widest / 2.0, static_cast<double>(lines) * size * kLineHeight * spacing / 2.0};
}

// Half extents of the unscaled box in pixels at the clip's own frame.
std::optional<std::pair<double, double>> own_half_extents(const ClipModel& clip, double frame, float width,
                                                          float height, FontCatalogue* fonts) {
  if (clip.objectType == "text") return text_half_extents(clip, frame, width, fonts);
  if (clip.objectType == "shape") {
    render::ShapeSource source;
    source.param = [&](std::string_view name) -> std::optional<double> {
      const auto key = engine::source_param_key(clip, name);
      if (!key) return std::nullopt;
      const auto value = engine::clip_value_at(clip, *key, frame);
      if (!value || !value->is_number()) return std::nullopt;
      return value->get<double>();
    };
    const auto outline = render::shape_geometry_at(source, normal_shape_kind(clip), width, height);
    if (!outline) return std::nullopt;
    return std::pair{outline->width / 2.0, outline->height / 2.0};
  }
  if (clip.objectType == "media") {
    return std::pair{engine::param_number_at(clip, ".width", frame, 0.4) * width / 2.0,
                     engine::param_number_at(clip, ".height", frame, 0.4) * width / 2.0};
  }
  if (clip.objectType == "adjustment") return std::pair{width / 2.0, height / 2.0};
  return std::nullopt;
}

double own_frame(const ClipModel& clip, double timeline_frame, double ppf) {
  return timeline_frame - clip.left / ppf + clip.sourceIn;
}

std::pair<double, double> effective_scale(const ClipModel& clip, double frame) {
  const double size = engine::property_number_at(clip, "size", frame, 1.0);
  return {engine::property_number_at(clip, "scaleX", frame, 1.0) * size,
          engine::property_number_at(clip, "scaleY", frame, 1.0) * size};
}

PlacedBox placed_box(const ClipModel& clip, double frame, float width, float height, std::pair<double, double> half) {
  const auto centre = engine::property_pair_at(clip, "center", frame, {0.5, 0.5});
  const auto [sx, sy] = effective_scale(clip, frame);
  PlacedBox box;
  box.cx = centre.first * width;
  box.cy = centre.second * height;
  box.hx = half.first * sx;
  box.hy = half.second * sy;
  box.rotation = engine::property_number_at(clip, "angle", frame, 0.0) / kDegrees;
  return box;
}

}  // namespace

std::optional<std::pair<float, float>> anchor_offset_at(const ClipModel& clip, const CompileArgs& args,
                                                        double timeline_frame) {
  const double ppf = args.ppf();
  const double frame = own_frame(clip, timeline_frame, ppf);
  const auto a = engine::property_pair_at(clip, "anchor", frame, {0.0, 0.0});
  if (clip.objectType == "group") {
    double lo_x = INFINITY, lo_y = INFINITY, hi_x = -INFINITY, hi_y = -INFINITY;
    for (const engine::TrackModel& track : clip.tracks) {
      if (!track.enabled) continue;
      for (const ClipModel& child : track.clips) {
        const double child_frame = own_frame(child, frame, ppf);
        const auto half = own_half_extents(child, child_frame, args.width, args.height, args.fonts);
        if (!half) continue;
        const PlacedBox box = placed_box(child, child_frame, args.width, args.height, *half);
        const double c = std::abs(std::cos(box.rotation)), s = std::abs(std::sin(box.rotation));
        const double ex = std::abs(box.hx) * c + std::abs(box.hy) * s;
        const double ey = std::abs(box.hx) * s + std::abs(box.hy) * c;
        lo_x = std::min(lo_x, box.cx - ex);
        hi_x = std::max(hi_x, box.cx + ex);
        lo_y = std::min(lo_y, box.cy - ey);
        hi_y = std::max(hi_y, box.cy + ey);
      }
    }
    if (lo_x > hi_x) return std::nullopt;
    const double cx = (lo_x + hi_x) / 2 - args.width / 2.0, cy = (lo_y + hi_y) / 2 - args.height / 2.0;
    return std::pair{static_cast<float>(cx + a.first * (hi_x - lo_x) / 2),
                     static_cast<float>(cy - a.second * (hi_y - lo_y) / 2)};
  }
  const auto half = own_half_extents(clip, frame, args.width, args.height, args.fonts);
  if (!half) return std::nullopt;
  const auto [sx, sy] = effective_scale(clip, frame);
  if ((std::abs(a.first) < 1e-9 && std::abs(a.second) < 1e-9) || std::abs(sx) < 1e-6 || std::abs(sy) < 1e-6) {
    return std::pair{0.0f, 0.0f};
  }
  return std::pair{static_cast<float>(half->first * a.first), static_cast<float>(-half->second * a.second)};
}

std::optional<PlacedBox> adjustment_region_at(const ClipModel& clip, const CompileArgs& args, double timeline_frame) {
  const double frame = own_frame(clip, timeline_frame, args.ppf());
  const auto half = own_half_extents(clip, frame, args.width, args.height, args.fonts);
  if (!half) return std::nullopt;
  const PlacedBox box = placed_box(clip, frame, args.width, args.height, *half);
  const double tol = std::max<double>(args.width, 1.0) * 0.01 / 1920 + 0.001;
  const bool covers = box.cx - std::abs(box.hx) <= tol && box.cx + std::abs(box.hx) >= args.width - tol &&
                      box.cy - std::abs(box.hy) <= tol && box.cy + std::abs(box.hy) >= args.height - tol;
  if (std::abs(box.rotation) < 1e-6 && covers) return std::nullopt;
  return box;
}

}  // namespace lt::app::kelve
