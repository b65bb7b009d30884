#include <cmath>

#include "key_tracks.hpp"
#include "kind_compiles.hpp"
#include "lt/engine/read_model/clip_queries.hpp"
#include "lt/engine/read_model/model_values.hpp"
#include "lt/engine/read_model/text_settings.hpp"
#include "lt/engine/text/utf8_text.hpp"
#include "paint_records.hpp"
#include "payload_numbers.hpp"

namespace lt::app::kelve {
namespace {

using engine::ClipModel;

bool is_white_space(char32_t c) {
  return (c >= 0x9 && c <= 0xD) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool has_words(std::string_view text) {
  const auto points = engine::decode_utf8(text);
  if (!points) return !text.empty();
  for (const auto& point : *points) {
    if (!is_white_space(point.value)) return true;
  }
  return false;
}

std::optional<std::string> static_text(const ClipModel& clip, std::string_view cap, std::string_view suffix) {
  const auto value = engine::static_param_value(clip, cap, suffix);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

Json colour_json(float r, float g, float b) { return Json::array({float_json(r), float_json(g), float_json(b)}); }

std::optional<Json> key_track_of(const ClipModel& clip, const std::string& key, std::optional<size_t> component) {
  auto it = clip.properties.find(key);
  if (it == clip.properties.end() || it->second.keyframes.empty()) return std::nullopt;
  return param_keys_to_json(clip, key, component);
}

std::optional<Json> paint_transform(const ClipModel& clip, std::string_view cap, Json& params) {
  const auto entry = engine::find_clip_entry(clip, cap);
  if (!entry) return std::nullopt;
  const double s = engine::container_param_number_at(clip, cap, ".scale", 0.0, 1.0);
  params["rotate"] = double_json(engine::container_param_number_at(clip, cap, ".rotate", 0.0, 0.0));
  params["scaleX"] = double_json(engine::container_param_number_at(clip, cap, ".scaleX", 0.0, s));
  params["scaleY"] = double_json(engine::container_param_number_at(clip, cap, ".scaleY", 0.0, s));
  for (const char* name : {"offset", "anchor"}) {
    const auto value = engine::static_param_value(clip, cap, std::string(".") + name);
    params[name] = value ? *value : Json::array({0, 0});
  }
  const std::string base = "src." + entry->second + ".";
  Json tracks = Json::object();
  for (const char* name : {"rotate", "scaleX", "scaleY"}) {
    if (auto track = key_track_of(clip, base + name, std::nullopt)) tracks[name] = std::move(*track);
  }
  if (auto scale = key_track_of(clip, base + "scale", std::nullopt)) {
    if (!tracks.contains("scaleX")) tracks["scaleX"] = *scale;
    if (!tracks.contains("scaleY")) tracks["scaleY"] = std::move(*scale);
  }
  for (const char* name : {"offset", "anchor"}) {
    for (auto [component, letter] : {std::pair{size_t{0}, "X"}, std::pair{size_t{1}, "Y"}}) {
      if (auto track = key_track_of(clip, base + name, component))
        tracks[std::string(name) + letter] = std::move(*track);
    }
  }
  if (tracks.empty()) return std::nullopt;
  return tracks;
}

std::optional<Json> paint_colour_keyframes(const ClipModel& clip, std::string_view cap, std::optional<Json> tracks) {
  const auto entry = engine::find_clip_entry(clip, cap);
  if (!entry) return tracks;
  const auto colour = key_track_of(clip, "src." + entry->second + ".color", std::nullopt);
  if (!colour) return tracks;
  Json out = tracks ? std::move(*tracks) : Json::object();
  const auto alpha_of = [](const Json& key) {
    const Json& value = key["value"];
    return value.is_array() && value.size() >= 4 && value[3].is_number() ? value[3].get<double>() : 1.0;
  };
  bool differs = false;
  for (const Json& key : *colour) differs = differs || std::abs(alpha_of(key) - 1.0) > 1e-6;
  if (differs) {
    double factor = 1.0;
    auto opacity = clip.properties.find("src." + entry->second + ".opacity");
    if (opacity != clip.properties.end() && opacity->second.static_value && opacity->second.static_value->is_number()) {
      factor = opacity->second.static_value->get<double>();
    }
    Json keys = Json::array();
    for (Json key : *colour) {
      key["value"] = double_json(alpha_of(key) * factor);
      keys.push_back(std::move(key));
    }
    out["opacity"] = std::move(keys);
  }
  out["color"] = *colour;
  return out;
}

Json paint_layer(bool on, Json params, std::optional<Json> tracks) {
  Json layer = Json::object();
  layer["on"] = on;
  layer["params"] = std::move(params);
  if (tracks) layer["param_keyframes"] = std::move(*tracks);
  return layer;
}

Json fill_layer(const ClipModel& clip) {
  Json params = Json::object();
  params["paint"] = "solid";
  if (!engine::find_clip_entry(clip, "text.fill")) {
    std::array<double, 4> c{1, 1, 1, 1};
    if (const auto key = engine::source_param_key(clip, ".color")) {
      const auto& value = clip.properties.at(*key).static_value;
      if (value && value->is_array() && value->size() >= 3) {
        for (size_t k = 0; k < 3; ++k) {
          if ((*value)[k].is_number()) c[k] = (*value)[k].get<double>();
        }
        c[3] = value->size() > 3 && (*value)[3].is_number() ? (*value)[3].get<double>() : 1.0;
      }
    }
    params["color"] = Json::array({double_json(c[0]), double_json(c[1]), double_json(c[2])});
    params["opacity"] = double_json(c[3]);
    return paint_layer(true, std::move(params), std::nullopt);
  }
  const bool none = engine::paint_is_none(clip, "text.fill");
  const auto colour = engine::paint_colour_at(clip, "text.fill", 0.0);
  params["color"] = colour_json(colour[0], colour[1], colour[2]);
  params["opacity"] = none ? Json(0.0) : float_json(colour[3]);
  if (!none) compile_text_gradient(clip, "text.fill", params);
  auto tracks = paint_transform(clip, "text.fill", params);
  return paint_layer(true, std::move(params), paint_colour_keyframes(clip, "text.fill", std::move(tracks)));
}

double outline_width(const ClipModel& clip) {
  if (!engine::find_clip_entry(clip, "text.outline") || engine::paint_is_none(clip, "text.outline")) return 0.0;
  for (const char* name : {".thickness", ".width"}) {
    const double w = engine::container_param_number_at(clip, "text.outline", name, 0.0, 0.0);
    if (w > 0) return w;
  }
  return 0.0;
}

Json outline_layer(const ClipModel& clip) {
  double width = outline_width(clip);
  if (!(width > 0)) return paint_layer(false, Json::object(), std::nullopt);
  Json params = Json::object();
  params["shape"] = "outline";
  params["paint"] = "solid";
  const auto colour = engine::container_param_value_at(clip, "text.outline", ".color", 0.0);
  std::array<float, 3> rgb{1, 1, 1};
  if (colour && colour->is_array()) {
    for (size_t k = 0; k < 3 && k < colour->size(); ++k) {
      if ((*colour)[k].is_number()) rgb[k] = static_cast<float>((*colour)[k].get<double>());
    }
  }
  params["color"] = colour_json(rgb[0], rgb[1], rgb[2]);
  params["opacity"] =
      float_json(static_cast<float>(engine::container_param_number_at(clip, "text.outline", ".opacity", 0.0, 1.0)));
  params["corners"] = static_text(clip, "text.outline", ".corners").value_or("round");
  if (auto line = static_text(clip, "text.outline", ".line"); line && *line != "solid") params["line"] = *line;
  const auto align = engine::container_param_value_at(clip, "text.outline", ".align", clip.sourceIn);
  if (align == std::optional<Json>(Json("outside"))) {
    params["outsideOnly"] = true;
    width *= 2;
  }
  params["thickness"] = double_json(width);
  compile_text_gradient(clip, "text.outline", params);
  auto tracks = paint_transform(clip, "text.outline", params);
  return paint_layer(true, std::move(params), paint_colour_keyframes(clip, "text.outline", std::move(tracks)));
}

Json typography_members(const ClipModel& clip) {
  Json t = Json::object();
  for (const char* name : {"underline", "strikeout"}) {
    const auto value = engine::static_param_value(clip, "text.decoration", std::string(".") + name);
    if (value == std::optional<Json>(Json(true))) t[name] = true;
  }
  for (auto [param, member] : {std::pair{"readingDirection", "reading_direction"}, std::pair{"ligatures", "ligatures"},
                               std::pair{"kerning", "kerning"}}) {
    const auto value = static_text(clip, "text.typography", std::string(".") + param);
    if (value && *value != "all" && *value != "auto") t[member] = *value;
  }
  if (const auto set = engine::static_param_value(clip, "text.typography", ".stylisticSet")) {
    std::int64_t reading = 0;
    if (set->is_number_integer() &&
        !(set->is_number_unsigned() && set->get<std::uint64_t>() > 9223372036854775807ull)) {
      reading = set->get<std::int64_t>();
    }
    if (reading != 0) t["stylistic_set"] = *set;
  }
  const auto align = engine::text_align_of(clip);
  if (align != 0) t["h_align"] = align < 0 ? "left" : "right";
  const auto valign = engine::text_valign_of(clip);
  if (valign != 0) t["v_align"] = valign < 0 ? "top" : "bottom";
  if (engine::text_mode_of(clip) == "paragraphs") {
    t["layout_type"] = "frame";
    t["layout_width"] = double_json(engine::text_box_dimension_of(clip, "boxWidth", "width"));
    t["layout_height"] = double_json(engine::text_box_dimension_of(clip, "boxHeight", "height"));
    t["layout_clip"] = engine::clip_to_box_of(clip);
  }
  return t;
}

}  // namespace

Compiled compile_text_object(const ClipModel& clip, FontCatalogue& fonts) {
  if (!has_words(clip.text)) return failure("a text object with no words");
  const std::string style = clip.style.empty() ? "Regular" : clip.style;
  const auto face = fonts.resolve_font_face(clip.font, style, clip.text);
  if (!face) {
    return failure(fmt::format("no installed system font can draw this text (requested {} {})", clip.font, style));
  }
  Json object = Json::object();
  object["kind"] = "text";
  object["text"] = clip.text;
  object["font"] = face->family;
  object["style"] = face->style;
  object["text_size"] = double_json(engine::source_param_number_at(clip, ".size", 0.0, 0.08));
  object["character_spacing"] = double_json(engine::source_param_number_at(clip, ".tracking", 0.0, 1.0));
  object["line_spacing"] = double_json(engine::source_param_number_at(clip, ".lineSpacing", 0.0, 1.0));
  object["text_layers"] = Json::array({fill_layer(clip), outline_layer(clip)});
  Json typography = typography_members(clip);
  for (auto& [name, value] : typography.items()) object[name] = std::move(value);
  return object;
}

}  // namespace lt::app::kelve
