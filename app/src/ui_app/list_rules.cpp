#include "lt/app/ui_app/list_rules.hpp"

#include <unicode/unistr.h>

#include <cmath>

#include "lt/app/host/text_rules.hpp"

namespace lt::app {
namespace {

constexpr double kHandleTolerance = 1e-4;

Json shipped_row(const engine::ParamSpec& spec) {
  Json row = Json::object();
  row["cap"] = spec.id;
  row["param"] = spec.param;
  row["label"] = spec.label;
  row["section"] = spec.section;
  row["type"] = spec.type;
  row["default"] = spec.default_value ? *spec.default_value : Json(nullptr);
  row["options"] = spec.options ? Json(*spec.options) : Json(nullptr);
  row["keyframeable"] = spec.keyframeable;
  row["keywords"] = spec.keywords;
  return row;
}

void remove_members_if(Json& properties, const auto& doomed) {
  if (!properties.is_object()) return;
  Json kept = Json::object();
  for (auto& [name, value] : properties.items()) {
    if (!doomed(name)) kept[name] = std::move(value);
  }
  properties = std::move(kept);
}

bool is_hold(const std::optional<std::string>& name) { return name && ascii_lower(*name) == "hold"; }

bool same_handles(const std::array<Json, 4>& a, const std::array<Json, 4>& b) {
  for (std::size_t k = 0; k < 4; ++k) {
    if (!a[k].is_number() || !b[k].is_number()) return false;
    if (!(std::abs(a[k].get<double>() - b[k].get<double>()) < kHandleTolerance)) return false;
  }
  return true;
}

std::string unicode_lower(std::string_view text) {
  std::string lower;
  icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())))
      .toLower()
      .toUTF8String(lower);
  return lower;
}

}  // namespace

Json shipped_parameter_rows(std::span<const engine::ParamSpec> definitions) {
  Json rows = Json::array();
  for (const engine::ParamSpec& spec : definitions) {
    if (spec.status == "shipped") rows.push_back(shipped_row(spec));
  }
  return rows;
}

Json shipped_parameter_rows(std::span<const engine::ParamSpec* const> definitions) {
  Json rows = Json::array();
  for (const engine::ParamSpec* spec : definitions) {
    if (spec->status == "shipped") rows.push_back(shipped_row(*spec));
  }
  return rows;
}

void prune_geometry_properties(Json& properties) {
  remove_members_if(properties, [](const std::string& name) { return name.find("~geometry~") != std::string::npos; });
}

void prune_source_properties(Json& properties, std::span<const std::string> removed_entry_ids) {
  remove_members_if(properties, [&](const std::string& name) {
    for (const std::string& id : removed_entry_ids) {
      if (name.starts_with("src." + id + ".")) return true;
    }
    return false;
  });
}

SharedEasing shared_key_easing(std::span<const KeyEasing> keys) {
  if (keys.empty()) return {};
  const KeyEasing& first = keys.front();
  const bool first_hold = is_hold(first.name);
  for (const KeyEasing& key : keys.subspan(1)) {
    const bool hold = is_hold(key.name);
    if (hold != first_hold) return {SharedEasing::Kind::mixed, {}};
    if (!hold && !same_handles(first.handles, key.handles)) return {SharedEasing::Kind::mixed, {}};
  }
  if (first_hold) return {SharedEasing::Kind::hold, {}};
  SharedEasing curve{SharedEasing::Kind::curve, {}};
  for (std::size_t k = 0; k < 4; ++k)
    curve.handles[k] = first.handles[k].is_number() ? first.handles[k].get<double>() : 0;
  return curve;
}

FontFaceKey font_face_key(std::string_view style_name) {
  FontFaceKey key;
  key.name = unicode_lower(style_name);
  const auto has = [&](std::string_view part) { return key.name.find(part) != std::string::npos; };
  key.italic = has("italic") || has("oblique");
  if (key.name == "normal" || key.name == "regular") {
    key.weight_class = 0;
  } else if (has("light")) {
    key.weight_class = 1;
  } else if (has("medium")) {
    key.weight_class = 2;
  } else if (has("semi")) {
    key.weight_class = 3;
  } else if (has("bold")) {
    key.weight_class = 4;
  } else if (has("black") || has("heavy")) {
    key.weight_class = 5;
  }
  return key;
}

}  // namespace lt::app
