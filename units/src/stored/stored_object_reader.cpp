#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "lt/units/stored/exact_numbers.hpp"
#include "lt/units/stored/flat_names.hpp"
#include "lt/units/stored/property_values.hpp"
#include "lt/units/stored/stored_layers.hpp"
#include "lt/units/stored/stored_objects.hpp"
#include "lt/units/stored/stored_parts.hpp"
#include "stored_json.hpp"
#include "stored_stack.hpp"

namespace lt::units {
namespace {

// Nesting limit shared by the integer walk; deeper values are refused, never recursed into.
bool restore_walk(Json& value, const std::vector<std::uint64_t>& listed, std::uint64_t& counter, bool& ok, int depth) {
  if (value.is_number()) {
    if (std::binary_search(listed.begin(), listed.end(), counter)) {
      const double d = value.get<double>();
      if (std::fabs(d) < 9e15 && std::trunc(d) == d)
        value = static_cast<std::int64_t>(d);
      else
        ok = false;
    }
    ++counter;
    return true;
  }
  if (!value.is_structured()) return true;
  if (depth >= kMaxJsonDepth) return false;
  for (auto& element : value) {
    if (!restore_walk(element, listed, counter, ok, depth + 1)) return false;
  }
  return true;
}

// Reads one stored parameter into the properties made from params; false when it cannot be read.
bool read_param(const std::string& flat_key, const Json& stored, const std::string& cap, const std::string& key_prefix,
                const StoredValueContext& context, Json& from_params) {
  const auto row = param_for_flat_key(cap, flat_key);
  if (!row || !stored.is_object()) return false;
  const std::string key = key_prefix + row->param;
  if (const Json* raw = find_member(stored, "x-raw")) {
    Json clean = stored;
    clean.erase("x-raw");
    clean.erase("x-int");
    StoredValueContext lenient = context;
    lenient.exact = false;
    const auto again = store_property_value(*raw, row->kind, lenient);
    if (again && compact_json_text(*again) == compact_json_text(clean)) {
      from_params[key] = *raw;
      return true;
    }
  }
  auto property = read_stored_property(stored, row->kind, context);
  if (!property) return false;
  if (const Json* x_int = find_member(stored, "x-int"); x_int && x_int->is_array()) {
    if (!restore_integer_numbers(*property, *x_int)) return false;
  }
  from_params[key] = std::move(*property);
  return true;
}

struct StackRead {
  Json containers = Json::object();
  Json from_params = Json::object();
};

std::optional<StackRead> read_stack(const Json& stack, const Json* legacy, const Json* controls,
                                    const StoredValueContext& context) {
  StackRead out;
  if (!stack.is_object()) return out;
  const EntryNameList entries = entry_names_of(stack, true);
  const Json* promoted = object_member(controls, "promoted");
  const Json* legacy_containers = object_member(legacy, "containers");
  for (auto container = stack.begin(); container != stack.end(); ++container) {
    const auto prefix = container_prefix_of(container.key());
    if (!prefix || !container->is_array()) return std::nullopt;
    Json editing_entries = Json::array();
    for (const auto& element : *container) {
      const Json* id = find_member(element, "id");
      const Json* cap = find_member(element, "cap");
      if (!id || !id->is_string() || !cap || !cap->is_string()) return std::nullopt;
      const auto& cap_text = cap->get_ref<const std::string&>();
      Json entry = Json::object();
      entry["id"] = *id;
      entry["cap"] = *cap;
      if (const Json* on = find_member(element, "on")) entry["on"] = *on;
      const Json* entry_legacy = object_member(&element, "x-legacy");
      const Json* rest = object_member(entry_legacy, "entry");
      Json extra = rest ? *rest : Json::object();
      if (cap_text == "stagger") {
        const auto card = read_stored_stagger(element, entries);
        if (!card) return std::nullopt;
        for (auto it = card->begin(); it != card->end(); ++it) extra[it.key()] = *it;
        std::vector<std::string> names;
        for (auto it = extra.begin(); it != extra.end(); ++it) names.push_back(it.key());
        std::sort(names.begin(), names.end());
        for (const auto& name : names) entry[name] = extra[name];
      } else {
        for (auto it = extra.begin(); it != extra.end(); ++it) entry[it.key()] = *it;
      }
      if (const Json* order = find_member(entry_legacy, "order")) entry = reorder_members(std::move(entry), *order);
      editing_entries.push_back(std::move(entry));

      const std::string key_prefix = std::string(*prefix) + "." + id->get_ref<const std::string&>() + ".";
      if (const Json* params = object_member(&element, "params")) {
        for (auto param = params->begin(); param != params->end(); ++param) {
          if (!read_param(param.key(), *param, cap_text, key_prefix, context, out.from_params)) return std::nullopt;
        }
      }
      if (const Json* raw = object_member(entry_legacy, "params")) {
        for (auto param = raw->begin(); param != raw->end(); ++param)
          out.from_params[key_prefix + param.key()] = *param;
      }
    }
    Json editing_container = Json::object();
    editing_container["entries"] = std::move(editing_entries);
    if (const Json* kept = find_member(promoted, container.key())) editing_container["promoted"] = *kept;
    if (const Json* others = object_member(legacy_containers, container.key())) {
      for (auto it = others->begin(); it != others->end(); ++it) editing_container[it.key()] = *it;
    }
    out.containers[container.key()] = std::move(editing_container);
  }
  return out;
}

}  // namespace

std::string editing_type_of(std::string_view type) {
  constexpr std::array<std::string_view, 7> kShapeTypes{"ellipse", "polygon", "rect", "star", "line", "path", "shape"};
  if (std::find(kShapeTypes.begin(), kShapeTypes.end(), type) != kShapeTypes.end()) return "shape";
  return std::string(type);
}

Json apply_clip_order(Json clip, const Json& record) {
  if (!clip.is_object() || !record.is_object()) return clip;
  for (const char* name : {"properties", "containers"}) {
    const Json* order = find_member(record, name);
    const auto target = clip.find(name);
    if (order && target != clip.end() && target->is_object()) *target = reorder_members(std::move(*target), *order);
  }
  if (const Json* order = find_member(record, "clip")) clip = reorder_members(std::move(clip), *order);
  return clip;
}

bool restore_integer_numbers(Json& property, const Json& x_int) {
  std::vector<std::uint64_t> listed;
  for (const auto& position : x_int) {
    if (position.is_number_unsigned())
      listed.push_back(position.get<std::uint64_t>());
    else if (position.is_number_integer() && position.get<std::int64_t>() >= 0)
      listed.push_back(static_cast<std::uint64_t>(position.get<std::int64_t>()));
  }
  std::sort(listed.begin(), listed.end());
  std::uint64_t counter = 0;
  bool ok = true;
  if (!property.is_object()) return true;
  if (const auto value = property.find("static"); value != property.end()) {
    if (!restore_walk(*value, listed, counter, ok, 0)) return false;
  }
  if (const auto keyframes = property.find("keyframes"); keyframes != property.end() && keyframes->is_array()) {
    for (auto& keyframe : *keyframes) {
      if (!keyframe.is_object()) continue;
      if (const auto value = keyframe.find("value"); value != keyframe.end()) {
        if (!restore_walk(*value, listed, counter, ok, 0)) return false;
      }
    }
  }
  return ok;
}

std::optional<Json> read_stored_object(const Json& stored, const StoredValueContext& context) {
  if (!stored.is_object() || context.nesting > kMaxStoredNesting) return std::nullopt;
  const Json* legacy = object_member(&stored, "x-legacy");
  if (const Json* whole = find_member(legacy, "clip")) return *whole;

  Json clip = Json::object();
  const Json* id = find_member(stored, "id");
  if (!id) return std::nullopt;
  clip["id"] = *id;
  const Json* type = find_member(stored, "type");
  if (!type || !type->is_string()) return std::nullopt;
  const std::string editing_type = editing_type_of(type->get_ref<const std::string&>());
  clip["type"] = editing_type;
  if (!(legacy && legacy->contains("noObjectType"))) clip["objectType"] = editing_type;
  if (const Json* name = find_member(stored, "name")) clip["label"] = *name;
  if (const Json* caption = find_member(stored, "caption")) clip["text"] = *caption;
  if (const Json* start = find_member(stored, "start")) {
    // A start that is not a number is damage, not frame 0.
    if (!start->is_number()) return std::nullopt;
    const double s = start->get<double>();
    const Json* left = legacy ? find_member(*legacy, "left") : nullptr;
    if (left && left->is_number() &&
        std::bit_cast<std::uint64_t>(s) == std::bit_cast<std::uint64_t>(left->get<double>() / context.ppf)) {
      clip["left"] = *left;
    } else {
      clip["left"] = json_number_of(context.ppf * s);
    }
  }
  constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kCopied{
      {{"duration", "duration"}, {"sourceIn", "sourceIn"}, {"hidden", "hidden"}, {"parent", "parentId"}}};
  for (const auto& [from, to] : kCopied) {
    if (const Json* value = find_member(stored, from)) clip[std::string(to)] = *value;
  }
  if (const Json* layers = find_member(stored, "layers")) {
    auto tracks = read_group_layers(*layers, context);
    if (!tracks) return std::nullopt;
    clip["tracks"] = std::move(*tracks);
  }
  const Json* controls = object_member(&stored, "controls");
  if (const Json* raised = find_member(controls, "raised")) clip["raisedUp"] = *raised;

  const Json* stack = find_member(stored, "stack");
  StackRead read;
  if (stack) {
    auto stack_read = read_stack(*stack, legacy, controls, context);
    if (!stack_read) return std::nullopt;
    read = std::move(*stack_read);
  }
  const EntryKeyList keyed = entry_keys_of(stack ? entry_names_of(*stack, true) : EntryNameList{});
  Json properties = Json::object();
  if (const Json* flat = object_member(legacy, "flat")) properties = *flat;
  if (const Json* derived_flat = find_member(object_member(legacy, "derived"), "flat")) {
    const Json* stored_flat = object_member(legacy, "flat");
    auto joined = read_stored_loose_properties(*derived_flat, stored_flat ? *stored_flat : Json::object(),
                                               read.from_params, keyed);
    if (!joined) return std::nullopt;
    properties = std::move(*joined);
  }
  for (auto it = read.from_params.begin(); it != read.from_params.end(); ++it) properties[it.key()] = std::move(*it);
  if (stack || !properties.empty()) clip["properties"] = properties;
  if (stack) clip["containers"] = std::move(read.containers);

  if (const Json* fields = object_member(legacy, "fields")) {
    for (auto it = fields->begin(); it != fields->end(); ++it) clip[it.key()] = *it;
  }
  if (const Json* path = find_member(stored, "path")) {
    auto shape = read_stored_path(*path, context);
    if (!shape) return std::nullopt;
    clip["shape"] = std::move(*shape);
  }
  if (const Json* media = find_member(stored, "media")) {
    if (!media->is_object()) return std::nullopt;
    clip["media"] = media_from_stored(*media);
  }
  if (const Json* comp = find_member(stored, "comp")) clip["nestedTimelineId"] = *comp;
  if (const Json* linked = find_member(stored, "linked")) clip["avLinks"] = *linked;
  if (const Json* mask = find_member(stored, "mask")) {
    auto members = read_stored_mask(*mask);
    if (!members) return std::nullopt;
    for (auto& [name, value] : *members) clip[name] = std::move(value);
  }
  if (const Json* derived = object_member(legacy, "derived")) {
    if (derived->contains("midEffects")) clip["midEffects"] = Json::array();
    if (const Json* shape_form = find_member(*derived, "shape")) {
      auto shape = read_stored_shape_summary(*shape_form, properties, keyed);
      if (!shape) return std::nullopt;
      clip["shape"] = std::move(*shape);
    }
    if (const Json* text_form = find_member(*derived, "textProps")) {
      auto text_props = read_stored_text_settings(*text_form, properties, keyed);
      if (!text_props) return std::nullopt;
      clip["textProps"] = std::move(*text_props);
    }
  }
  if (const Json* order = find_member(legacy, "order")) clip = apply_clip_order(std::move(clip), *order);
  return clip;
}

}  // namespace lt::units
