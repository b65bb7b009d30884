// Gradient paint of a shape: a frame-sized gradient Background cut into the rendered shape by a Merge
// "In"; transparent stops add a luminance mask; radial gradients are stretched and placed by two
// Transforms; keyed end points become XYPaths.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "lt/fusion/keyframes.hpp"
#include "lt/fusion/number_format.hpp"
#include "lt/fusion/row_writers.hpp"
#include "lt/fusion/shape_tools.hpp"
#include "lt/fusion/splines.hpp"

namespace lt::fusion {
namespace {

// The end point is sampled on every frame of its keys' span; a bound keeps a stray frame number
// from writing millions of rows.
constexpr double kMaxSampledFrames = 100000;

double number_or(const Json& object, const char* name, double fallback) {
  const Json* member = find_member(object, name);
  return member != nullptr && member->is_number() ? member->get<double>() : fallback;
}

std::pair<double, double> point_or(const Json& object, const char* name, double x, double y) {
  const Json* list = find_member(object, name);
  if (list == nullptr || !list->is_array() || list->size() < 2) return {x, y};
  return {(*list)[0].is_number() ? (*list)[0].get<double>() : x, (*list)[1].is_number() ? (*list)[1].get<double>() : y};
}

std::string pair_text(double x, double y) {
  return fmt::format("{{ {}, {} }}", format_fusion_number(x), format_fusion_number(y));
}

void replace_all(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::vector<PreparedKey> axis_keys(const Json* list, double scale, double offset, double still) {
  const Json keys = list != nullptr && list->is_array() ? scale_offset_key_values(*list, scale, offset)
                                                        : Json::array({Json{{"frame", 0}, {"value", still}}});
  auto prepared = prepare_keyframes(keys);
  return prepared && prepared->is_array() ? collect_prepared_keys(*prepared) : std::vector<PreparedKey>{};
}

struct EaseKey {
  double frame, value, x1, y1, x2, y2;
  bool hold;
};

}  // namespace

double sample_eased_keys(const Json& object, const std::string& member, double frame, double fallback) {
  const Json* list = find_member(object, member);
  if (list == nullptr || !list->is_array() || list->empty()) return fallback;
  std::vector<EaseKey> keys;
  for (const Json& key : *list) {
    const Json* f = find_member(key, "frame");
    const Json* v = find_member(key, "value");
    if (f == nullptr || v == nullptr || !f->is_number() || !v->is_number()) continue;
    EaseKey k{f->get<double>(), v->get<double>(), 1.0 / 3, 1.0 / 3, 2.0 / 3, 2.0 / 3, false};
    if (const Json* ease = find_member(key, "ease_handles"); ease != nullptr && ease->is_array() && ease->size() == 4) {
      const auto item = [&](size_t i, double missing) { return (*ease)[i].is_number() ? (*ease)[i].get<double>() : missing; };
      k.x1 = item(0, 0);
      k.y1 = item(1, 0);
      k.x2 = item(2, 1);
      k.y2 = item(3, 1);
    }
    const Json* easing = find_member(key, "easing");
    k.hold = easing != nullptr && *easing == Json("Hold");
    keys.push_back(k);
  }
  if (keys.empty()) return fallback;
  std::stable_sort(keys.begin(), keys.end(), [](const EaseKey& a, const EaseKey& b) { return a.frame < b.frame; });
  if (frame <= keys.front().frame) return keys.front().value;
  if (frame >= keys.back().frame) return keys.back().value;
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const EaseKey& a = keys[i];
    const EaseKey& b = keys[i + 1];
    if (!(a.frame <= frame && frame <= b.frame)) continue;
    const double q = b.frame > a.frame ? (frame - a.frame) / (b.frame - a.frame) : 0.0;
    if (b.hold) return frame >= b.frame ? b.value : a.value;
    const auto bezier = [](double u, double p1, double p2) {
      return 3 * (1 - u) * (1 - u) * u * p1 + 3 * (1 - u) * u * u * p2 + u * u * u;
    };
    double lo = 0;
    double hi = 1;
    for (int n = 0; n < 50; ++n) {
      const double u = (lo + hi) / 2;
      if (q > bezier(u, b.x1, b.x2)) {
        lo = u;
      } else {
        hi = u;
      }
    }
    return a.value + (b.value - a.value) * bezier((lo + hi) / 2, b.y1, b.y2);
  }
  return keys.back().value;
}

std::optional<std::string> write_shape_gradient(const Json& gradient, const std::string& shape_tool,
                                                const std::string& bg, const std::string& mix, double w, double h,
                                                double a, int64_t frame_width, int64_t frame_height, int64_t x0,
                                                int64_t y0, int64_t x1, int64_t y1, FusionWarnings* warnings) {
  const Json* mode = find_member(gradient, "mode");
  const Json* stops = find_member(gradient, "stops");
  const bool linear = mode != nullptr && *mode == Json("linear");
  const bool radial = mode != nullptr && *mode == Json("radial");
  if (!(linear || radial) || stops == nullptr || !stops->is_array() || stops->empty()) return std::nullopt;
  const std::string type = linear ? "Linear" : "Radial";
  const auto [sx, sy] = point_or(gradient, "start", 0.0, 0.5);
  const auto [ex, ey] = point_or(gradient, "end", 1.0, 0.5);
  const double xs = h <= w ? w / std::max(h, 1e-9) : 1.0;
  const double ys = h <= w ? 1.0 : h / std::max(w, 1e-9);
  const double m = h <= w ? h : w;
  const std::pair<double, double> start_point{(sx - 0.5) * w + 0.5, (0.5 - sy) * h * a + 0.5};
  const std::pair<double, double> start = linear ? start_point : std::pair{0.5, 0.5};
  const double radius = std::hypot(ex - sx, ey - sy);
  const std::pair<double, double> end =
      linear ? std::pair{(ex - 0.5) * w + 0.5, (0.5 - ey) * h * a + 0.5} : std::pair{radius * m + 0.5, 0.5};

  std::vector<Json> sorted(stops->begin(), stops->end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Json& p, const Json& q) { return number_or(p, "p", 0) < number_or(q, "p", 0); });
  std::vector<std::string> colour_rows;
  std::vector<std::string> alpha_rows;
  bool transparent = false;
  for (const Json& stop : sorted) {
    const Json& s = stop.is_object() ? stop : Json::object();
    colour_rows.push_back(write_shape_stop_row(s));
    const std::string alpha = format_fusion_number(number_or(s, "a", 1));
    alpha_rows.push_back(fmt::format("\t\t\t\t\t\t\t[{}] = {{ {}, {}, {}, 1 }},", format_fusion_number(number_or(s, "p", 0)),
                                     alpha, alpha, alpha));
    transparent = transparent || std::abs(number_or(s, "a", 1) - 1) > std::numeric_limits<double>::epsilon();
  }
  const std::string start_line = "Start = Input { Value = " + pair_text(start.first, start.second) + ", },";
  const std::string end_line = "End = Input { Value = " + pair_text(end.first, end.second) + ", },";
  const std::string common = fmt::format(
      "\t\t\t\tWidth = Input {{ Value = {}, }},\n\t\t\t\tHeight = Input {{ Value = {}, }},\n"
      "\t\t\t\tUseFrameFormatSettings = Input {{ Value = 1, }},\n\t\t\t\tType = Input {{ Value = FuID {{ \"Gradient\" }}, }},\n"
      "\t\t\t\tGradientType = Input {{ Value = FuID {{ \"{}\" }}, }},\n\t\t\t\t{}\n\t\t\t\t{}\n",
      frame_width, frame_height, type, start_line, end_line);
  std::string main;
  std::string mask_line;
  if (transparent) {
    main += "\t\t" + bg + "AlphaBG = Background {\n\t\t\tInputs = {\n" + common +
            "\t\t\t\tGradient = Input { Value = Gradient { Colors = {\n" + fmt::format("{}", fmt::join(alpha_rows, "\n")) +
            "\n\t\t\t\t\t\t} }, },\n\t\t\t},\n\t\t},\n\t\t" + bg + "AlphaMask = BitmapMask {\n\t\t\tInputs = {\n" +
            "\t\t\t\tImage = Input { SourceOp = " + quote_fusion_text(bg + "AlphaBG") + ", Source = \"Output\", },\n" +
            "\t\t\t\tChannel = Input { Value = FuID { \"Luminance\" }, },\n\t\t\t},\n\t\t},\n";
    mask_line = "\n\t\t\t\tEffectMask = Input { SourceOp = " + quote_fusion_text(bg + "AlphaMask") + ", Source = \"Mask\", },";
  }
  const std::string foreground = radial ? bg + "Place" : bg;
  main += "\t\t" + bg + " = Background {\n\t\t\tInputs = {\n" + common +
          "\t\t\t\tGradient = Input {\n\t\t\t\t\tValue = Gradient {\n\t\t\t\t\t\tColors = {\n" +
          fmt::format("{}", fmt::join(colour_rows, "\n")) + "\n\t\t\t\t\t\t}\n\t\t\t\t\t},\n\t\t\t\t}," + mask_line +
          fmt::format("\n\t\t\t}},\n\t\t\tViewInfo = OperatorInfo {{ Pos = {{ {}, {} }} }},\n\t\t}},\n", x0, y0) + "\t\t" +
          mix + " = Merge {\n\t\t\tInputs = {\n\t\t\t\tOperator = Input { Value = FuID { \"In\" }, },\n" +
          "\t\t\t\tBackground = Input { SourceOp = " + quote_fusion_text(shape_tool) + ", Source = \"Output\", },\n" +
          "\t\t\t\tForeground = Input { SourceOp = " + quote_fusion_text(foreground) + ", Source = \"Output\", },\n" +
          "\t\t\t\tPerformDepthMerge = Input { Value = 0, },\n\t\t\t},\n" +
          fmt::format("\t\t\tViewInfo = OperatorInfo {{ Pos = {{ {}, {} }} }},\n\t\t}},\n", x1, y1);

  std::string modifiers;
  std::optional<std::string> start_path;
  if (const Json* keys = find_member(gradient, "endpoint_keyframes"); keys != nullptr) {
    const Json* start_x = find_member(*keys, "startX");
    const Json* start_y = find_member(*keys, "startY");
    if (start_x != nullptr || start_y != nullptr) {
      start_path = bg + "StartPath";
      modifiers += write_xy_path(axis_keys(start_x, w, 0.5 - 0.5 * w, start_point.first),
                                 axis_keys(start_y, -h * a, 0.5 * h * a + 0.5, start_point.second), *start_path,
                                 *start_path + "X", *start_path + "Y") +
                   "\n";
      if (linear)
        replace_all(main, start_line, "Start = Input { SourceOp = " + quote_fusion_text(*start_path) + ", Source = \"Value\", },");
    }
    std::vector<double> frames;
    for (const char* name : {"startX", "startY", "endX", "endY"}) {
      const Json* list = find_member(*keys, name);
      if (list == nullptr || !list->is_array()) continue;
      for (const Json& key : *list) {
        const Json* f = find_member(key, "frame");
        if (f != nullptr && f->is_number()) frames.push_back(f->get<double>());
      }
    }
    if (!frames.empty() || start_x != nullptr || start_y != nullptr || find_member(*keys, "endX") != nullptr ||
        find_member(*keys, "endY") != nullptr) {
      std::vector<PreparedKey> x_keys;
      std::vector<PreparedKey> y_keys;
      if (!frames.empty()) {
        const double f0 = std::floor(*std::min_element(frames.begin(), frames.end()));
        double f1 = std::ceil(*std::max_element(frames.begin(), frames.end()));
        if (f1 - f0 > kMaxSampledFrames) {
          f1 = f0 + kMaxSampledFrames;
          if (warnings != nullptr)
            warnings->push_back(fmt::format("the gradient end of {} is sampled over its first {} frames only", bg,
                                            kMaxSampledFrames));
        }
        for (double f = f0; f <= f1; f += 1) {
          const double fsx = sample_eased_keys(*keys, "startX", f, sx);
          const double fsy = sample_eased_keys(*keys, "startY", f, sy);
          const double fex = sample_eased_keys(*keys, "endX", f, ex);
          const double fey = sample_eased_keys(*keys, "endY", f, ey);
          PreparedKey kx;
          PreparedKey ky;
          kx.frame = ky.frame = f;
          kx.value = linear ? (fex - 0.5) * w + 0.5 : std::hypot(fex - fsx, fey - fsy) * std::min(w, h) + 0.5;
          ky.value = linear ? (0.5 - fey) * h * a + 0.5 : 0.5;
          x_keys.push_back(kx);
          y_keys.push_back(ky);
        }
      }
      const std::string end_path = bg + "EndPath";
      modifiers += write_xy_path(x_keys, y_keys, end_path, end_path + "X", end_path + "Y") + "\n";
      replace_all(main, end_line, "End = Input { SourceOp = " + quote_fusion_text(end_path) + ", Source = \"Value\", },");
    }
  }
  std::string out = modifiers + main;
  if (radial) {
    const std::string centre = start_path ? "Input { SourceOp = " + quote_fusion_text(*start_path) + ", Source = \"Value\", }"
                                          : "Input { Value = " + pair_text(start_point.first, start_point.second) + ", }";
    out += fmt::format(
        "\t\t{0}Ellipse = Transform {{\n\t\t\tInputs = {{\n\t\t\t\tUseSizeAndAspect = Input {{ Value = 0, }},\n"
        "\t\t\t\tXSize = Input {{ Value = {1}, }},\n\t\t\t\tYSize = Input {{ Value = {2}, }},\n"
        "\t\t\t\tInput = Input {{ SourceOp = {3}, Source = \"Output\", }},\n\t\t\t}},\n"
        "\t\t\tViewInfo = OperatorInfo {{ Pos = {{ {4}, {5} }} }},\n\t\t}},\n"
        "\t\t{0}Place = Transform {{\n\t\t\tInputs = {{\n\t\t\t\tCenter = {6},\n"
        "\t\t\t\tInput = Input {{ SourceOp = {7}, Source = \"Output\", }},\n\t\t\t}},\n"
        "\t\t\tViewInfo = OperatorInfo {{ Pos = {{ {8}, {5} }} }},\n\t\t}},\n",
        bg, format_fusion_number(xs), format_fusion_number(ys), quote_fusion_text(bg), x0, y0 + 55, centre,
        quote_fusion_text(bg + "Ellipse"), x0 + 110);
  }
  return out;
}

}  // namespace lt::fusion
