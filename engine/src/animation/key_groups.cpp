#include "lt/engine/animation/key_groups.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "animation/key_access.hpp"
#include "animation/text_numbers.hpp"
#include "lt/engine/document_edits/reading/clip_location.hpp"

namespace lt::engine {
namespace {

using detail::find_member;

std::optional<KeySpan> read_span(const Json& element) {
  const Json* property = find_member(element, "property");
  const Json* start = find_member(element, "start");
  const Json* end = find_member(element, "end");
  if (!property || !property->is_string() || !start || !start->is_number() || !end || !end->is_number()) {
    return std::nullopt;
  }
  double a = start->get<double>();
  double b = end->get<double>();
  return KeySpan{property->get<std::string>(), std::min(a, b), std::max(a, b)};
}

std::uint8_t channel(double value, double m) {
  double scaled = std::round((value + m) * 255.0);
  if (std::isnan(scaled)) return 0;  // an absurd saturation can make inf − inf
  return static_cast<std::uint8_t>(std::clamp(scaled, 0.0, 255.0));
}

}  // namespace

std::vector<KeyGroup> read_key_groups(const Json& clip) {
  std::vector<KeyGroup> groups;
  const Json* stored = find_member(clip, "keyGroups");
  if (!stored || !stored->is_array()) return groups;
  for (const Json& element : *stored) {
    const Json* id = find_member(element, "id");
    if (!id || !id->is_string()) continue;
    KeyGroup group;
    group.id = id->get<std::string>();
    if (const Json* spans = find_member(element, "spans"); spans && spans->is_array()) {
      for (const Json& span : *spans) {
        if (auto read = read_span(span)) group.spans.push_back(std::move(*read));
      }
    }
    if (group.spans.empty()) continue;
    if (const Json* color = find_member(element, "color"); color && color->is_string()) {
      group.color = color->get<std::string>();
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

std::vector<KeyGroup> clip_key_groups(const Json& scope, std::string_view clip_id) {
  const Json* clip = find_clip(scope, clip_id);
  return clip ? read_key_groups(*clip) : std::vector<KeyGroup>{};
}

Json key_groups_json(std::span<const KeyGroup> groups) {
  Json out = Json::array();
  for (const KeyGroup& group : groups) {
    Json spans = Json::array();
    for (const KeySpan& span : group.spans) {
      Json stored = Json::object();
      stored["property"] = span.property;
      stored["start"] = number_json(span.start);
      stored["end"] = number_json(span.end);
      spans.push_back(std::move(stored));
    }
    Json stored = Json::object();
    stored["id"] = group.id;
    stored["color"] = group.color;
    stored["spans"] = std::move(spans);
    out.push_back(std::move(stored));
  }
  return out;
}

std::string next_key_group_id(std::span<const KeyGroup> groups) {
  std::uint64_t n = groups.size() + 1;
  auto taken = [&groups](const std::string& id) {
    return std::any_of(groups.begin(), groups.end(), [&id](const KeyGroup& g) { return g.id == id; });
  };
  while (taken("kg_" + std::to_string(n))) ++n;
  return "kg_" + std::to_string(n);
}

std::string new_key_group_color(std::uint64_t existing_groups) {
  double hue = std::round(std::fmod(static_cast<double>(existing_groups) * 137.50776405, 360.0));
  return "hsl(" + std::to_string(static_cast<long long>(hue)) + ", 68%, 58%)";
}

std::vector<KeySpan> spans_from_keyframes(std::span<const std::pair<std::string, double>> keys) {
  std::vector<KeySpan> spans;
  for (const auto& key : keys) {
    const std::string& property = key.first;
    double frame = key.second;
    auto found = std::find_if(spans.begin(), spans.end(), [&](const KeySpan& s) { return s.property == property; });
    if (found == spans.end()) {
      spans.push_back({property, frame, frame});
    } else {
      found->start = std::min(found->start, frame);
      found->end = std::max(found->end, frame);
    }
  }
  return spans;
}

std::optional<KeySpan> key_group_span(const KeyGroup& group, std::string_view property) {
  for (const KeySpan& span : group.spans) {
    if (span.property == property) return span;
  }
  return std::nullopt;
}

std::optional<std::string> key_group_overlap(std::span<const KeyGroup> groups, std::string_view property, double start,
                                             double end) {
  for (const KeyGroup& group : groups) {
    auto span = key_group_span(group, property);
    if (span && span->end >= start && end >= span->start) return std::string(property);
  }
  return std::nullopt;
}

std::pair<double, double> key_group_move_range(const KeyGroup& moving, std::string_view property,
                                               std::span<const double> key_frames, std::span<const KeyGroup> groups,
                                               double duration) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  auto span = key_group_span(moving, property);
  if (!span) return {-kInfinity, kInfinity};
  double low = 0.0;
  double high = std::max(duration, 0.0);
  for (double frame : key_frames) {
    if (span->start <= frame && frame <= span->end) continue;
    if (frame < span->start) {
      low = std::max(low, frame + 1.0);
    } else {
      high = std::min(high, frame - 1.0);
    }
  }
  for (const KeyGroup& other : groups) {
    if (other.id == moving.id) continue;
    auto other_span = key_group_span(other, property);
    if (!other_span) continue;
    if (other_span->end < span->start) {
      low = std::max(low, other_span->end + 1.0);
    } else if (other_span->start > span->end) {
      high = std::min(high, other_span->start - 1.0);
    }
  }
  return {low - span->start, high - span->end};
}

Rgb8 key_group_rgb(const KeyGroup& group) { return parse_hsl_color(group.color).value_or(Rgb8{138, 180, 248}); }

std::optional<Rgb8> parse_hsl_color(std::string_view text) {
  text = detail::trim_ascii(text);
  if (!text.starts_with("hsl(") || !text.ends_with(")") || text.size() < 5) return std::nullopt;
  std::string_view inside = text.substr(4, text.size() - 5);
  std::size_t first_comma = inside.find(',');
  if (first_comma == std::string_view::npos) return std::nullopt;
  std::size_t second_comma = inside.find(',', first_comma + 1);
  if (second_comma == std::string_view::npos) return std::nullopt;
  std::string_view third = inside.substr(second_comma + 1);
  third = third.substr(0, third.find(','));

  auto percent = [](std::string_view piece) {
    piece = detail::trim_ascii(piece);
    while (piece.ends_with('%')) piece.remove_suffix(1);
    return detail::parse_decimal(detail::trim_ascii(piece));
  };
  auto hue = detail::parse_decimal(detail::trim_ascii(inside.substr(0, first_comma)));
  auto saturation = percent(inside.substr(first_comma + 1, second_comma - first_comma - 1));
  auto lightness = percent(third);
  if (!hue || !saturation || !lightness) return std::nullopt;

  double h = std::fmod(*hue, 360.0);
  if (h < 0.0) h += 360.0;
  h /= 60.0;
  double c = (1.0 - std::fabs(2.0 * *lightness / 100.0 - 1.0)) * *saturation / 100.0;
  double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
  double r = c, g = 0.0, b = x;  // sector 5 and above
  switch (static_cast<int>(h)) {
    case 0:
      r = c, g = x, b = 0.0;
      break;
    case 1:
      r = x, g = c, b = 0.0;
      break;
    case 2:
      r = 0.0, g = c, b = x;
      break;
    case 3:
      r = 0.0, g = x, b = c;
      break;
    case 4:
      r = x, g = 0.0, b = c;
      break;
    default:
      break;
  }
  double m = *lightness / 100.0 - c / 2.0;
  return Rgb8{channel(r, m), channel(g, m), channel(b, m)};
}

}  // namespace lt::engine
