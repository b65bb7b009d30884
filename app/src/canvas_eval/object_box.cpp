// The oriented box of an object's content at a frame, by kind.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "lt/app/canvas_eval/object_boxes.hpp"
#include "lt/app/text/engine_face.hpp"
#include "lt/app/text/text_direction.hpp"
#include "lt/app/text/text_layout.hpp"
#include "lt/engine/geometry/path_geometry.hpp"
#include "lt/engine/read_model/property_reading.hpp"
#include "lt/engine/read_model/text_settings.hpp"

namespace lt::app {
namespace {

using engine::ClipModel;

struct Content {
  float w = 0, h = 0, ox = 0, oy = 0;
};

constexpr std::size_t kMeasuredTexts = 1024;

double guard_ppf(double ppf) { return ppf > 0 ? ppf : 1.0; }

Content measure_titles(const ResolvedFontFace& face, const std::string& text, const TextLayoutInput& in, float align,
                       float valign);

std::optional<Content> text_content(const ClipModel& clip, double frame, FontCatalogue* fonts, float width) {
  if (fonts == nullptr) return std::nullopt;
  const auto face = fonts->resolve_font_face(clip.font, clip.style, clip.text.empty() ? "M" : clip.text);
  if (!face) return std::nullopt;
  const float em = static_cast<float>(engine::text_size_at(clip, frame)) * width;
  TextLayoutInput in;
  in.font_size = em * 0.597f * face_size_factor(*face);
  in.rtl = text_is_rtl(engine::reading_direction_of(clip), clip.text);
  in.tracking = static_cast<float>(engine::property_number_at(clip, "tracking", frame, 1.0) - 1.0) * em;
  in.line_advance = engine::text_line_advance_at(clip, frame, width);
  in.box_width = static_cast<float>(engine::text_box_dimension_of(clip, "boxWidth", "width")) * width;
  if (engine::text_mode_of(clip) == "paragraphs") {
    return Content{in.box_width, static_cast<float>(engine::text_box_dimension_of(clip, "boxHeight", "height")) * width,
                   0, 0};
  }
  const float align = engine::text_align_of(clip);
  const float valign = engine::text_valign_of(clip);
  // Measuring shapes and tessellates the whole text: the answer is kept per object, frame, text, face
  // and every number the measure depends on.
  thread_local std::map<std::string, Content> measured;
  std::string key =
      fmt::format("{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}:{}:{}\x1f{} {} {} {} {} {} {}", clip.id, frame, clip.text,
                  face->family, face->style, static_cast<const void*>(face->data ? face->data->data() : nullptr),
                  face->data ? face->data->size() : 0, face->face_index, face->axis_values.size(), in.font_size,
                  in.tracking, in.line_advance, in.box_width, in.rtl, align, valign);
  if (auto it = measured.find(key); it != measured.end()) return it->second;
  if (measured.size() >= kMeasuredTexts) measured.clear();
  const auto content = measure_titles(*face, clip.text, in, align, valign);
  measured.emplace(std::move(key), content);
  return content;
}

Content measure_titles(const ResolvedFontFace& face, const std::string& text, const TextLayoutInput& in, float align,
                       float valign) {
  const float f = in.font_size, a = in.line_advance;
  if (const auto layout = shape_text_layout(face, text, in)) {
    float lo_x = std::numeric_limits<float>::infinity(), hi_x = -lo_x, lo_y = lo_x, hi_y = -lo_x;
    const auto& v = layout->fill.vertices;
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
      lo_x = std::min(lo_x, v[i]), hi_x = std::max(hi_x, v[i]);
      lo_y = std::min(lo_y, v[i + 1]), hi_y = std::max(hi_y, v[i + 1]);
    }
    Content content{hi_x - lo_x, hi_y - lo_y, 0, 0};
    content.ox = -align * content.w / 2.0f;
    const std::size_t n = std::max<std::size_t>(layout->line_count, 1);
    const float top = first_line_top(face, n, a, layout->centring_shift, f);
    const float last = layout->centring_shift + static_cast<float>(n - 1) / 2.0f * a;
    content.oy = valign < 0 ? -top : valign > 0 ? -last : -(top + last) / 2.0f;
    return content;
  }
  const auto lines = break_text_lines(face, text, f, in.rtl, in.tracking, false, in.box_width);
  float widest = 0;
  for (const std::string& line : lines) {
    widest = std::max(widest, measure_text_advance(face, line, f, in.rtl, in.tracking).value_or(0.0f));
  }
  Content content;
  content.w = std::max(widest, f / 2.0f);
  content.h = static_cast<float>(std::max<std::size_t>(lines.size(), 1) - 1) * a + f;
  content.ox = -align * content.w / 2.0f;
  content.oy = -valign * content.h / 2.0f;
  return content;
}

void merge_extent(ContentBounds& bounds, const ObjectBox& box) {
  const float c = std::abs(std::cos(box.angle)), s = std::abs(std::sin(box.angle));
  const float ex = c * box.hw + s * box.hh;
  const float ey = s * box.hw + c * box.hh;
  // std::min keeps its first argument against a NaN, so a NaN never replaces a number.
  bounds.min_x = std::min(bounds.min_x, box.cx - ex);
  bounds.min_y = std::min(bounds.min_y, box.cy - ey);
  bounds.max_x = std::max(bounds.max_x, box.cx + ex);
  bounds.max_y = std::max(bounds.max_y, box.cy + ey);
}

std::optional<Content> content_of(const ClipModel& clip, const engine::SceneModel* scene, double ppf, double frame,
                                  FontCatalogue* fonts, float width, float height) {
  const std::string& kind = clip.objectType;
  if (kind == "shape" || kind == "slot") {
    const auto geometry = engine::geometry_kind_of(clip);
    if ((geometry ? std::string(*geometry) : clip.shapeKind) == "background") return std::nullopt;
    if (const auto path = engine::object_path_geometry(clip, frame)) {
      const PathBox box = path_box_px(*path, width, width / height);
      return Content{box.w, box.h, box.dx, box.dy};
    }
    return Content{static_cast<float>(engine::source_param_number_at(clip, ".width", frame, 0.2)) * width,
                   static_cast<float>(engine::source_param_number_at(clip, ".height", frame, 0.2)) * width, 0, 0};
  }
  if (kind == "media") {
    return Content{static_cast<float>(engine::source_param_number_at(clip, ".width", frame, 0.4)) * width,
                   static_cast<float>(engine::source_param_number_at(clip, ".height", frame, 0.4)) * width, 0, 0};
  }
  if (kind == "group") {
    const auto bounds = group_content_bounds_at(clip, ppf, frame, fonts, width, height);
    if (!bounds) return std::nullopt;
    return Content{bounds->max_x - bounds->min_x, bounds->max_y - bounds->min_y,
                   (bounds->min_x + bounds->max_x) / 2.0f - width / 2.0f,
                   (bounds->min_y + bounds->max_y) / 2.0f - height / 2.0f};
  }
  if (kind == "adjustment") return Content{width, height, 0, 0};
  if (kind == "null") {
    const double d = scene != nullptr && scene->width > 0 ? scene->width : width;
    const float side = static_cast<float>(100.0 * width / d);
    return Content{side, side, 0, 0};
  }
  if (kind == "nestedTimeline") {
    if (scene == nullptr || !clip.nestedTimelineId) return std::nullopt;
    const engine::SceneModel* nested = engine::find_comp_by_id(*scene, *clip.nestedTimelineId);
    if (nested == nullptr) return std::nullopt;
    if (nested->width > 0 && nested->height > 0) {
      const double k = width / std::max(scene->width, 1.0);
      return Content{static_cast<float>(nested->width * k), static_cast<float>(nested->height * k), 0, 0};
    }
    return Content{width, height, 0, 0};
  }
  if (kind == "text") return text_content(clip, frame, fonts, width);
  return std::nullopt;
}

}  // namespace

std::optional<ContentBounds> group_content_bounds_at(const ClipModel& group, double ppf, double frame,
                                                     FontCatalogue* fonts, float width, float height) {
  const float inf = std::numeric_limits<float>::infinity();
  ContentBounds bounds{inf, inf, -inf, -inf};
  bool any = false;
  for (const engine::TrackModel& track : group.tracks) {
    if (!track.enabled) continue;
    for (const ClipModel& child : track.clips) {
      const auto box = object_box_at(child, nullptr, ppf, frame, fonts, width, height);
      if (!box) continue;
      merge_extent(bounds, *box);
      any = true;
    }
  }
  if (!any) return std::nullopt;
  return bounds;
}

std::optional<ObjectBox> object_box_at(const ClipModel& clip, const engine::SceneModel* scene, double ppf, double frame,
                                       FontCatalogue* fonts, float width, float height) {
  const double first = clip.left / guard_ppf(ppf);
  if (clip.hidden || frame < first || frame >= first + std::max(clip.duration, 1.0)) return std::nullopt;
  const double local = frame - first + clip.sourceIn;
  engine::ObjectTransform t = engine::own_transform_at(clip, local);
  if (scene != nullptr) t = engine::object_transform_at(*scene, clip, t, frame, static_cast<double>(width / height));
  const auto content = content_of(clip, scene, ppf, local, fonts, width, height);
  if (!content) return std::nullopt;
  const bool group = clip.objectType == "group";
  const auto& b = t.parent_map;
  const float sx = static_cast<float>(t.scale.first), sy = static_cast<float>(t.scale.second);
  const float px = static_cast<float>(t.center.first) * width;
  const float py = (1.0f - static_cast<float>(t.center.second)) * height;
  const float ax = static_cast<float>(t.anchor.first) * content->w / 2.0f;
  const float ay = -static_cast<float>(t.anchor.second) * content->h / 2.0f;
  const float angle = static_cast<float>(t.angle) * -0.017453292f;
  const float c = std::cos(angle), s = std::sin(angle);
  const auto turn = [&](float x, float y) { return std::pair{x * c - y * s, x * s + y * c}; };
  const float bx = b[0] * ax + b[2] * ay, by = b[1] * ax + b[3] * ay;
  const auto [spx, spy] = turn(sx * ax, sy * ay);
  const auto [sox, soy] = group ? std::pair{content->ox, content->oy} : turn(sx * content->ox, sy * content->oy);
  ObjectBox box;
  box.pivot_x = px + bx + (group ? content->ox : 0.0f);
  box.pivot_y = py + by + (group ? content->oy : 0.0f);
  box.cx = px + bx - spx + sox;
  box.cy = py + by - spy + soy;
  box.hw = sx * content->w / 2.0f;
  box.hh = sy * content->h / 2.0f;
  box.angle = angle;
  return box;
}

}  // namespace lt::app
