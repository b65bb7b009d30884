#include "lt/app/canvas_eval/text_measure.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lt/app/text/engine_face.hpp"
#include "lt/app/text/text_direction.hpp"
#include "lt/app/text/text_layout.hpp"
#include "lt/engine/read_model/property_reading.hpp"
#include "lt/engine/read_model/text_settings.hpp"

namespace lt::app {
namespace {

struct LineRecord {
  float offset = 0;
  float advance = 0;
};

std::optional<std::pair<float, float>> ink_x_range(const std::vector<float>& vertices) {
  float lo = std::numeric_limits<float>::infinity(), hi = -lo;
  for (std::size_t i = 0; i + 1 < vertices.size(); i += 2) {
    if (std::isnan(vertices[i])) continue;
    lo = std::min(lo, vertices[i]);
    hi = std::max(hi, vertices[i]);
  }
  if (!(lo <= hi)) return std::nullopt;
  return std::pair{lo, hi};
}

}  // namespace

std::optional<MeasuredText> measure_text_object_at(const engine::ClipModel& clip, double frame, float width,
                                                   FontCatalogue& fonts) {
  if (!fonts.ready()) return std::nullopt;
  auto face = fonts.resolve_font_face(clip.font, clip.style, clip.text.empty() ? "M" : clip.text);
  if (!face) return std::nullopt;
  MeasuredText out;
  const float t = static_cast<float>(engine::text_size_at(clip, frame));
  const float factor = face_size_factor(*face);
  const bool rtl = text_is_rtl(engine::reading_direction_of(clip), clip.text);
  const float k = static_cast<float>(engine::property_number_at(clip, "tracking", frame, 1.0));
  const double spacing = engine::property_number_at(clip, "lineSpacing", frame, 1.0);
  const bool box = engine::text_mode_of(clip) == "paragraphs";
  const float box_w = box ? static_cast<float>(engine::text_box_dimension_of(clip, "boxWidth", "width")) * width : 0;
  const float box_h = box ? static_cast<float>(engine::text_box_dimension_of(clip, "boxHeight", "height")) * width : 0;
  const float a = engine::text_align_of(clip);
  const float v = engine::text_valign_of(clip);
  const float s = t * width * 0.597f * factor;
  const float tracking = (k - 1.0f) * t * width;
  const float pitch = (std::isnan(spacing) ? 0.05f : std::max(static_cast<float>(spacing), 0.05f)) * t * width * 0.8f;

  out.lines = break_text_lines(*face, clip.text, s, rtl, tracking, box, box_w);
  std::vector<LineRecord> records;
  float ink_left = std::numeric_limits<float>::max(), ink_right = -ink_left;
  for (const std::string& line : out.lines) {
    const float advance = measure_text_advance(*face, line, s, rtl, tracking).value_or(0.0f);
    std::optional<std::pair<float, float>> span;
    if (!line.empty()) {
      if (const auto mesh = tessellate_text_fill(*face, line, s, 0.25f, rtl, tracking)) {
        span = ink_x_range(mesh->mesh.vertices);
      }
    }
    if (span) {
      const float offset = a < 0 ? -span->first : a > 0 ? -span->second : -(span->first + span->second) / 2.0f;
      records.push_back({offset, advance});
      ink_left = std::min(ink_left, span->first + offset);
      ink_right = std::max(ink_right, span->second + offset);
    } else {
      records.push_back({a < 0 ? 0.0f : a > 0 ? -advance : -advance / 2.0f, advance});
    }
  }
  TextLayoutInput in;
  in.font_size = s;
  in.rtl = rtl;
  in.tracking = tracking;
  in.wrap = box;
  in.box_width = box_w;
  in.line_advance = pitch;
  in.alignment = static_cast<std::int8_t>(a);
  float ink_w = 0, shift = 0;
  if (const auto layout = shape_text_layout(*face, clip.text, in)) {
    float lo_x = std::numeric_limits<float>::infinity(), hi_x = -lo_x, lo_y = lo_x, hi_y = -lo_x;
    const auto& verts = layout->fill.vertices;
    for (std::size_t i = 0; i + 1 < verts.size(); i += 2) {
      lo_x = std::min(lo_x, verts[i]), hi_x = std::max(hi_x, verts[i]);
      lo_y = std::min(lo_y, verts[i + 1]), hi_y = std::max(hi_y, verts[i + 1]);
    }
    ink_w = hi_x - lo_x;
    shift = layout->centring_shift;
    out.ink_size = std::pair<double, double>{ink_w, hi_y - lo_y};
  } else if (std::all_of(clip.text.begin(), clip.text.end(), [](unsigned char c) { return std::isspace(c); })) {
    // Nothing to ink: an empty box rather than spans of minus infinity.
    out.ink_size = std::pair<double, double>{0.0, 0.0};
  }
  const float n = static_cast<float>(std::max<std::size_t>(out.lines.size(), 1));
  const float offset_x = box ? std::max(box_w - ink_w, 0.0f) * a * 0.5f : -a * ink_w * 0.5f;
  // s x (1 - |descender| / unitsPerEm): the top of a lone line centred on 0.
  const float above = -first_line_top(*face, 1, 0.0f, 0.0f, s);
  const float r = shift - (n - 1.0f) * pitch * 0.5f - above;
  const float b = (n - 1.0f) * 0.5f * pitch + shift;
  float offset_y = -(b + r) * 0.5f;
  if (v < 0) offset_y = box ? -0.5f * box_h - r : -r;
  if (v > 0) offset_y = box ? 0.5f * box_h - b : -b;
  out.offset_x = offset_x;
  out.offset_y = offset_y;
  if (box) {
    out.block_width = box_w;
    out.block_height = box_h;
  } else {
    float line_left = std::numeric_limits<float>::infinity(), line_right = -line_left;
    for (const LineRecord& record : records) {
      if (!std::isnan(record.offset)) line_left = std::min(line_left, record.offset);
      if (!std::isnan(record.offset + record.advance))
        line_right = std::max(line_right, record.offset + record.advance);
    }
    float j = line_right - line_left;
    float centre_x = 0;
    if (ink_right >= ink_left) {
      centre_x = offset_x + ((line_left + line_right) * 0.5f - (ink_left + ink_right) * 0.5f);
    } else {
      j = std::max(j, s * 0.5f);
      centre_x = -a * j * 0.5f;
    }
    const float h = n * pitch;
    out.block_width = j;
    out.block_height = h;
    out.block_centre = {centre_x, 0.5f * h + (r + offset_y - (pitch - s) * 0.5f)};
  }
  out.face = std::move(*face);
  out.face_factor = factor;
  return out;
}

}  // namespace lt::app
