#include <algorithm>
#include <array>

#include "lt/units/stored/exact_numbers.hpp"
#include "lt/units/stored/stored_layers.hpp"
#include "lt/units/stored/stored_objects.hpp"
#include "lt/units/stored/stored_parts.hpp"
#include "stored_json.hpp"
#include "stored_stack.hpp"

namespace lt::units {
namespace {

constexpr std::string_view kGeometryPrefix = "shape.geometry.";

// Members the fixed steps take; the member walk passes them over.
constexpr std::array<std::string_view, 14> kTakenMembers{"id",       "type",     "objectType", "label",     "text",
                                                         "left",     "duration", "sourceIn",   "hidden",    "parentId",
                                                         "raisedUp", "tracks",   "properties", "containers"};

// The stored "type": the clip's type, with shapes named by their geometry.
std::optional<std::string> stored_type(const Json& clip, const std::vector<std::string>& caps) {
  const Json* object_type = find_member(clip, "objectType");
  const Json* type = find_member(clip, "type");
  const Json* chosen = object_type ? object_type : type;
  if (!chosen || !chosen->is_string() || !type || !type->is_string()) return std::nullopt;
  const auto& t = chosen->get_ref<const std::string&>();
  if (type->get_ref<const std::string&>() != t) return std::nullopt;
  if (t != "shape") return t;
  for (const auto& cap : caps) {
    if (cap.size() < kGeometryPrefix.size() || !cap.starts_with(kGeometryPrefix)) continue;
    const std::string geometry = cap.substr(kGeometryPrefix.size());
    if (geometry == "ngon") return "polygon";
    if (geometry == "rectangle") return "rect";
    return geometry;
  }
  const Json* shape = find_member(clip, "shape");
  if (shape && shape->is_object()) {
    const Json* kind = find_member(*shape, "kind");
    if (kind && kind->is_string() && kind->get_ref<const std::string&>() == "path") return "path";
  }
  return "shape";
}

// The stored object's "x-legacy" as it is built: "left" and "fields" in place, the rest at the end.
struct LegacyParts {
  Json legacy = Json::object();
  Json derived = Json::object();
  Json flat = Json::object();

  Json& fields() {
    if (!legacy.contains("fields")) legacy["fields"] = Json::object();
    return legacy["fields"];
  }
};

// Loose properties: those no entry took, with the ones repeating a placement parameter named only.
void write_loose_properties(const Json* properties, const StoredStack* stack, LegacyParts& parts) {
  if (!properties) return;
  Json leftover = Json::object();
  for (auto it = properties->begin(); it != properties->end(); ++it) {
    if (!stack || !stack->used_keys.contains(it.key())) leftover[it.key()] = *it;
  }
  static const EntryKeyList kNoEntries;
  const EntryKeyList& entries = stack ? stack->keyed_entries : kNoEntries;
  if (auto form = stored_loose_properties(leftover, *properties, entries)) {
    const auto back = read_stored_loose_properties(form->derived_flat, form->flat, *properties, entries);
    if (back && same_text(*back, leftover)) {
      parts.derived["flat"] = std::move(form->derived_flat);
      leftover = std::move(form->flat);
    }
  }
  parts.flat = std::move(leftover);
}

void write_shape(const Json& shape, const Json* properties, const EntryKeyList& entries,
                 const StoredValueContext& context, Json& out, LegacyParts& parts) {
  if (auto path = stored_path_from_shape(shape, context)) {
    const auto back = read_stored_path(*path, context);
    if (back && same_text(*back, shape)) {
      out["path"] = std::move(*path);
      return;
    }
  }
  if (properties) {
    if (auto form = stored_shape_summary_from_shape(shape, *properties, entries)) {
      const auto back = read_stored_shape_summary(*form, *properties, entries);
      if (back && same_text(*back, shape)) {
        parts.derived["shape"] = std::move(*form);
        return;
      }
    }
  }
  parts.fields()["shape"] = shape;
}

void write_text_props(const Json& text_props, const Json* properties, const EntryKeyList& entries, LegacyParts& parts) {
  if (text_props.is_object() && properties) {
    if (auto form = stored_text_settings_from_props(text_props, *properties, entries)) {
      const auto back = read_stored_text_settings(*form, *properties, entries);
      if (back && same_text(*back, text_props)) {
        parts.derived["textProps"] = std::move(*form);
        return;
      }
    }
  }
  parts.fields()["textProps"] = text_props;
}

void write_media(const Json& media, Json& out, LegacyParts& parts) {
  if (media.is_object()) {
    Json stored = media_to_stored(media);
    if (same_text(media_from_stored(stored), media)) {
      out["media"] = std::move(stored);
      return;
    }
  }
  parts.fields()["media"] = media;
}

void write_mask(const Json& clip, Json& out, LegacyParts& parts) {
  constexpr std::array<std::string_view, 3> kMaskMembers{"isMask", "useAsMatte", "maskTargets"};
  std::array<const Json*, 3> present{};
  bool any = false;
  for (std::size_t i = 0; i < 3; ++i) any |= (present[i] = find_member(clip, kMaskMembers[i])) != nullptr;
  if (!any) return;
  if (auto mask = stored_mask_from_members(present[0], present[1], present[2])) {
    // Kept only when reading gives exactly the present members back, in order.
    if (const auto back = read_stored_mask(*mask)) {
      std::size_t i = 0;
      bool same = true;
      for (std::size_t m = 0; m < 3; ++m) {
        if (!present[m]) continue;
        if (i >= back->size() || (*back)[i].first != kMaskMembers[m] || !same_text((*back)[i].second, *present[m]))
          same = false;
        ++i;
      }
      if (same && i == back->size()) {
        out["mask"] = std::move(*mask);
        return;
      }
    }
  }
  for (std::size_t m = 0; m < 3; ++m) {
    if (present[m]) parts.fields()[std::string(kMaskMembers[m])] = *present[m];
  }
}

}  // namespace

Json media_to_stored(const Json& media) {
  Json out = Json::object();
  for (auto it = media.begin(); it != media.end(); ++it) out[it.key() == "path" ? "src" : it.key()] = *it;
  return out;
}

Json media_from_stored(const Json& media) {
  Json out = Json::object();
  for (auto it = media.begin(); it != media.end(); ++it) out[it.key() == "src" ? "path" : it.key()] = *it;
  return out;
}

std::optional<Json> stored_from_document(const Json& clip, const StoredValueContext& context) {
  if (!clip.is_object() || !clip.contains("id") || context.nesting > kMaxStoredNesting) return std::nullopt;
  const Json* containers = find_member(clip, "containers");
  const Json* properties = find_member(clip, "properties");
  if (properties && !properties->is_object()) return std::nullopt;

  std::optional<StoredStack> stack;
  if (containers && containers->is_object()) {
    stack = write_stored_stack(*containers, properties, context);
    if (!stack) return std::nullopt;
  } else if (properties && !properties->empty()) {
    return std::nullopt;
  }
  static const EntryKeyList kNoEntries;
  const EntryKeyList& entries = stack ? stack->keyed_entries : kNoEntries;

  LegacyParts parts;
  write_loose_properties(properties, stack ? &*stack : nullptr, parts);

  static const std::vector<std::string> kNoCaps;
  auto type = stored_type(clip, stack ? stack->caps : kNoCaps);
  if (!type) return std::nullopt;

  Json out = Json::object();
  out["id"] = clip["id"];
  out["type"] = std::move(*type);
  if (const Json* label = find_member(clip, "label")) out["name"] = *label;
  if (const Json* text = find_member(clip, "text")) out["caption"] = *text;
  if (const Json* left = find_member(clip, "left")) {
    if (!left->is_number()) return std::nullopt;
    const double l = left->get<double>();
    std::optional<double> start;
    if (left->is_number_float()) start = exact_divide(context.exact, l, context.ppf);
    if (!start) {
      start = l / context.ppf;
      parts.legacy["left"] = *left;
    }
    out["start"] = json_number_of(*start);
  }
  if (const Json* duration = find_member(clip, "duration")) out["duration"] = *duration;
  if (const Json* source_in = find_member(clip, "sourceIn")) out["sourceIn"] = *source_in;
  if (const Json* hidden = find_member(clip, "hidden")) out["hidden"] = *hidden;
  if (const Json* parent = find_member(clip, "parentId")) out["parent"] = *parent;
  if (stack) out["stack"] = std::move(stack->stack);

  Json controls = Json::object();
  if (const Json* raised = find_member(clip, "raisedUp")) controls["raised"] = *raised;
  if (stack && !stack->promoted.empty()) controls["promoted"] = std::move(stack->promoted);
  if (!controls.empty()) out["controls"] = std::move(controls);

  if (const Json* tracks = find_member(clip, "tracks")) {
    auto layers = store_group_layers(*tracks, context);
    if (!layers) return std::nullopt;
    out["layers"] = std::move(*layers);
  }

  for (auto it = clip.begin(); it != clip.end(); ++it) {
    const std::string& name = it.key();
    if (std::find(kTakenMembers.begin(), kTakenMembers.end(), name) != kTakenMembers.end()) continue;
    if (name == "isMask" || name == "useAsMatte" || name == "maskTargets") continue;
    if (name == "avLinks")
      out["linked"] = *it;
    else if (name == "nestedTimelineId")
      out["comp"] = *it;
    else if (name == "textProps")
      write_text_props(*it, properties, entries, parts);
    else if (name == "midEffects") {
      if (it->is_array() && it->empty())
        parts.derived["midEffects"] = true;
      else
        parts.fields()["midEffects"] = *it;
    } else if (name == "shape")
      write_shape(*it, properties, entries, context, out, parts);
    else if (name == "media")
      write_media(*it, out, parts);
    else
      parts.fields()[name] = *it;
  }
  write_mask(clip, out, parts);

  Json& legacy = parts.legacy;
  if (!parts.derived.empty()) legacy["derived"] = std::move(parts.derived);
  if (!clip.contains("objectType")) legacy["noObjectType"] = true;
  if (!parts.flat.empty()) legacy["flat"] = std::move(parts.flat);
  if (stack && !stack->containers.empty()) legacy["containers"] = std::move(stack->containers);
  if (!legacy.empty()) out["x-legacy"] = std::move(legacy);
  return out;
}

}  // namespace lt::units
