#include <array>

#include "lt/units/stored/exact_numbers.hpp"
#include "lt/units/stored/value_conversions.hpp"
#include "stored_json.hpp"

namespace lt::units {
namespace {

constexpr std::string_view kColourPrefix = "color(srgb ";

bool has_exact_members(const Json& object, std::initializer_list<std::string_view> names) {
  if (!object.is_object() || object.size() != names.size()) return false;
  auto member = object.begin();
  for (const auto name : names) {
    if (member.key() != name) return false;
    ++member;
  }
  return true;
}

std::optional<Json> percent_pair(const Json& point, bool exact) {
  if (!is_number_pair(point)) return std::nullopt;
  const auto x = exact_percent(exact, point[0].get<double>());
  if (!x) return std::nullopt;
  const auto y = exact_percent(exact, point[1].get<double>());
  if (!y) return std::nullopt;
  return Json::array({*x, *y});
}

std::optional<Json> stop_to_stored(const Json& stop, bool exact) {
  if (!has_exact_members(stop, {"p", "color", "a"})) return std::nullopt;
  const Json& p = stop["p"];
  const Json& colour = stop["color"];
  const Json& alpha = stop["a"];
  if (!p.is_number() || !colour.is_array() || colour.size() != 3 || !alpha.is_number()) return std::nullopt;
  const auto at = exact_percent(exact, p.get<double>());
  if (!at) return std::nullopt;
  std::array<double, 3> encoded{};
  for (std::size_t i = 0; i < 3; ++i) {
    if (!colour[i].is_number()) return std::nullopt;
    const double c = colour[i].get<double>();
    if (!(c >= 0.0 && c <= 1.0)) return std::nullopt;
    const auto e = exact_bt709_encode(exact, c);
    if (!e) return std::nullopt;
    encoded[i] = *e;
  }
  const double a = alpha.get<double>();
  const auto text = colour_text(encoded[0], encoded[1], encoded[2], &a);
  if (!text) return std::nullopt;
  Json out = Json::object();
  out["at"] = *at;
  out["color"] = *text;
  return out;
}

std::optional<Json> percent_pair_from_stored(const Json& pair) {
  if (!is_number_pair(pair)) return std::nullopt;
  return Json::array({json_number_of(pair[0].get<double>() / 100.0), json_number_of(pair[1].get<double>() / 100.0)});
}

}  // namespace

std::optional<std::string> colour_text(double r, double g, double b, const double* alpha) {
  std::string text(kColourPrefix);
  const std::array<double, 3> channels{r, g, b};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto number = plain_number_text(channels[i]);
    if (!number) return std::nullopt;
    if (i > 0) text += ' ';
    text += *number;
  }
  if (alpha) {
    const auto number = plain_number_text(*alpha);
    if (!number) return std::nullopt;
    text += " / ";
    text += *number;
  }
  text += ')';
  return text;
}

std::optional<ColourText> read_colour_text(std::string_view text) {
  if (text.size() < kColourPrefix.size() + 1 || !text.starts_with(kColourPrefix) || text.back() != ')') return std::nullopt;
  std::string_view inner = text.substr(kColourPrefix.size(), text.size() - kColourPrefix.size() - 1);
  ColourText out{};
  if (const auto slash = inner.find(" / "); slash != std::string_view::npos) {
    out.alpha = read_number_text(inner.substr(slash + 3));
    if (!out.alpha) return std::nullopt;
    inner = inner.substr(0, slash);
  }
  std::array<double, 3> channels{};
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t space = inner.find(' ', start);
    const auto piece = inner.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start);
    const auto number = read_number_text(piece);
    if (!number || count == 3) return std::nullopt;
    channels[count++] = *number;
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
  if (count != 3) return std::nullopt;
  out.r = channels[0];
  out.g = channels[1];
  out.b = channels[2];
  return out;
}

std::optional<Json> gradient_to_stored(const Json& gradient, bool exact) {
  if (!has_exact_members(gradient, {"mode", "start", "end", "stops"})) return std::nullopt;
  if (!gradient["mode"].is_string() || !gradient["stops"].is_array()) return std::nullopt;
  Json stops = Json::array();
  for (const auto& stop : gradient["stops"]) {
    auto stored = stop_to_stored(stop, exact);
    if (!stored) return std::nullopt;
    stops.push_back(std::move(*stored));
  }
  auto from = percent_pair(gradient["start"], exact);
  if (!from) return std::nullopt;
  auto to = percent_pair(gradient["end"], exact);
  if (!to) return std::nullopt;
  Json out = Json::object();
  out["type"] = gradient["mode"];
  out["from"] = std::move(*from);
  out["to"] = std::move(*to);
  out["stops"] = std::move(stops);
  return out;
}

std::optional<Json> gradient_from_stored(const Json& stored) {
  if (!stored.is_object()) return std::nullopt;
  const auto stops_at = stored.find("stops");
  if (stops_at == stored.end() || !stops_at->is_array()) return std::nullopt;
  Json stops = Json::array();
  for (const auto& stop : *stops_at) {
    if (!stop.is_object()) return std::nullopt;
    const auto colour_at = stop.find("color");
    if (colour_at == stop.end() || !colour_at->is_string()) return std::nullopt;
    const auto colour = read_colour_text(colour_at->get_ref<const std::string&>());
    if (!colour || !colour->alpha) return std::nullopt;
    const auto at = stop.find("at");
    if (at == stop.end() || !at->is_number()) return std::nullopt;
    Json editing = Json::object();
    editing["p"] = json_number_of(at->get<double>() / 100.0);
    editing["color"] = Json::array({json_number_of(bt709_decode(colour->r)), json_number_of(bt709_decode(colour->g)),
                                     json_number_of(bt709_decode(colour->b))});
    editing["a"] = json_number_of(*colour->alpha);
    stops.push_back(std::move(editing));
  }
  const auto type = stored.find("type");
  if (type == stored.end()) return std::nullopt;
  const auto from = stored.find("from");
  const auto to = stored.find("to");
  if (from == stored.end() || to == stored.end()) return std::nullopt;
  auto start = percent_pair_from_stored(*from);
  auto end = percent_pair_from_stored(*to);
  if (!start || !end) return std::nullopt;
  Json out = Json::object();
  out["mode"] = *type;
  out["start"] = std::move(*start);
  out["end"] = std::move(*end);
  out["stops"] = std::move(stops);
  return out;
}

}  // namespace lt::units
