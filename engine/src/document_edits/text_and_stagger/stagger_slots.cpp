#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "document_edits/reading/track_access.hpp"
#include "lt/engine/document_edits/keyframes.hpp"
#include "lt/engine/document_edits/text_and_stagger.hpp"
#include "lt/engine/read_model/clip_queries.hpp"
#include "lt/engine/stagger/relative_rows.hpp"
#include "lt/engine/stagger/stagger_card.hpp"
#include "lt/engine/stagger/stagger_rows.hpp"

namespace lt::engine {
namespace {

constexpr std::string_view kWired =
    "a wire drives it -- a wired param takes its value from elsewhere, so there is no animation of its own to stagger";
constexpr std::string_view kNoTwin = "that has no absolute twin";
constexpr std::string_view kScaleDiffers =
    "the relative Scale's X and Y differ, and the object's own Size is one number -- make them equal first";

// A row's neutral value as the document stores computed values: floating-point numbers.
Json neutral_value(RelativeParam param) {
  Json value = relative_row_identity(param);
  if (value.is_number()) return value.get<double>();
  for (Json& element : value) {
    if (element.is_number()) element = element.get<double>();
  }
  return value;
}

bool is_placement_row(const StaggerRow& row) {
  return row.kind == StaggerRow::Kind::Relative || row.kind == StaggerRow::Kind::Transform;
}

std::optional<std::string_view> twin_name(RelativeParam param) {
  switch (param) {
    case RelativeParam::Position:
      return "center";
    case RelativeParam::Scale:
      return "size";
    case RelativeParam::Rotation:
      return "angle";
    case RelativeParam::Opacity:
      return "blend";
    case RelativeParam::Anchor:
      return std::nullopt;
  }
  return std::nullopt;
}

bool wired(const ClipModel& clip, std::string_view key) {
  return std::any_of(clip.paramLinks.begin(), clip.paramLinks.end(),
                     [&](const ParamLinkModel& link) { return link.to == key; });
}

const PropertyModel* property_of(const ClipModel& clip, const std::string& key) {
  auto it = clip.properties.find(key);
  return it == clip.properties.end() ? nullptr : &it->second;
}

std::pair<double, double> clip_span(const ClipModel& clip) {
  const double first = std::floor(clip.sourceIn + 0.5);
  return {first, std::max(clip.duration, 1.0) + first - 1};
}

std::optional<Json> rest_of(const ClipModel& clip, const std::string& key) {
  const PropertyModel* property = property_of(clip, key);
  if (property == nullptr) return std::nullopt;
  const auto [first, last] = clip_span(clip);
  return prevailing_value(property->keyframes, property->static_value, first, last, kRestingTolerance);
}

// The text's rest angle and size, with the composition's aspect ratio.
RelativePlacement rest_placement(const ClipModel& clip, double aspect) {
  const auto number_rest = [&](std::string_view name, double fallback) {
    const auto rest = rest_of(clip, model_param_key(clip, name));
    return rest && rest->is_number() ? rest->get<double>() : fallback;
  };
  return {number_rest("angle", 0), number_rest("size", 1), aspect};
}

bool animated(const PropertyModel* property) { return property != nullptr && !property->keyframes.empty(); }

// The keys with each value converted, or none when one cannot be.
template <class Convert>
std::optional<Json> converted_keys(const Json& keys, Convert convert) {
  Json out = Json::array();
  for (const Json& key : keys) {
    const Json* value = find_member(key, "value");
    if (value == nullptr) return std::nullopt;
    auto converted = convert(*value);
    if (!converted) return std::nullopt;
    Json copy = key;
    copy["value"] = std::move(*converted);
    out.push_back(std::move(copy));
  }
  return out;
}

Json* card_entry(Json& clip) {
  Json* entries = json_at_pointer(clip, "/containers/effects/entries");
  if (entries == nullptr || !entries->is_array()) return nullptr;
  for (Json& entry : *entries) {
    const std::string* cap = fields::text_member(entry, "cap");
    if (cap != nullptr && *cap == "stagger") return &entry;
  }
  return nullptr;
}

}  // namespace

EditOutcome add_to_text_stagger(Json& scene, std::string_view clip_id, std::string_view row_name, double aspect) {
  auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return refuse_edit(found.refusal);
  const std::string* type = fields::text_member(*found.clip, "objectType");
  if (type == nullptr || *type != "text") {
    return refuse_edit("only a text object staggers -- it is the one with words to play one after another");
  }
  const ClipModel model = read_clip_model(*found.clip);
  const auto row = stagger_row_of_key(model, row_name);
  if (!row) {
    return refuse_edit(
        "that cannot be staggered -- a row of the text's relative transform, the object's own Position, Scale, "
        "Rotation "
        "or Opacity, a Fill or Stroke's Opacity or Blur, or a Gaussian blur's Size");
  }
  const auto slot_key = stagger_slot_model_key(model, *row);
  if (!slot_key) {
    return refuse_edit(row->kind == StaggerRow::Kind::Paint
                           ? "this text has no such layer"
                           : "this text has no relative transform yet -- it is added when the project is opened");
  }
  if (model.stagger && stagger_card_connects(*model.stagger, *slot_key)) {
    return refuse_edit("that is already in a slot of the Stagger");
  }
  if (wired(model, *slot_key)) return refuse_edit(kWired);
  if (is_placement_row(*row) && stagger_level_conflict(model)) {
    return refuse_edit(
        "level mixed: the Stagger's By and the relative rows' level differ -- choose one with stagger.set by first");
  }

  std::optional<Json> rest;
  std::optional<Json> relative_property;
  std::string own_key;
  if (row->kind == StaggerRow::Kind::Transform) {
    const auto twin = twin_name(row->param);
    if (!twin) return refuse_edit(kNoTwin);
    own_key = model_param_key(model, *twin);
    if (wired(model, own_key)) return refuse_edit(kWired);
    if (row->param == RelativeParam::Position && center_pair_keys(model, "center")) {
      return refuse_edit(
          "its X and Y are unlinked -- link them first (right-click the lane), so one offset can carry both");
    }
    const Json neutral = neutral_value(row->param);
    if (const PropertyModel* relative = property_of(model, *slot_key);
        relative != nullptr &&
        (animated(relative) ||
         (relative->static_value && !json_values_match(*relative->static_value, neutral, kRestingTolerance)))) {
      return refuse_edit(
          "the text's relative row already has its own value -- put that row in the slot directly, or reset it first");
    }
    rest = rest_of(model, own_key);
    if (!rest) rest = relative_twin_default(row->param);
    const RelativePlacement placement = rest_placement(model, aspect);
    if (!relative_from_absolute(row->param, *rest, *rest, placement)) {
      return refuse_edit(
          "it rests at 0, so nothing would show -- a Stagger needs somewhere visible for the text to arrive");
    }
    auto keys = converted_keys(property_keyframes_copy(*found.clip, own_key), [&](const Json& value) {
      return relative_from_absolute(row->param, value, *rest, placement);
    });
    if (!keys) return refuse_edit("a keyframe's value is not the shape this param takes");
    relative_property = Json{{"keyframes", std::move(*keys)}, {"static", neutral}};
  }

  EditOutcome card = ensure_stagger_card(scene, clip_id);
  if (!card.id) return card;
  Json* clip = clip_at_path_mut(scene, found.path);
  if (clip == nullptr) return refuse_edit(sentences::kClipMoved);
  Json* entry = card_entry(*clip);
  const std::string by = entry == nullptr ? std::string() : fields::text_or(*entry, "by", "");

  if (relative_property) {
    Json* properties = find_member(*clip, "properties");
    if (properties == nullptr) properties = &fields::ensure_member(*clip, "properties", Json::object());
    if (properties->is_object()) {
      Json& own = fields::ensure_member(*properties, own_key, Json::object());
      if (own.is_object()) {
        fields::set_member(own, "keyframes", Json::array());
        fields::set_member(own, "static", *rest);
      }
      (*properties)[*slot_key] = std::move(*relative_property);
      const auto relative_entry = source_entry_id(*clip, "text.relative");
      if (relative_entry && !by.empty() && by != "all") {
        Json& level = fields::ensure_member(*properties, "src." + *relative_entry + ".level", Json::object());
        if (level.is_object()) fields::set_member(level, "static", by);
      }
    }
  }
  if (entry != nullptr && entry->is_object()) {
    Json* connected = fields::array_member(*entry, "connected");
    if (connected != nullptr) {
      connected->push_back(*slot_key);
    } else {
      fields::set_member(*entry, "connected", Json::array({*slot_key}));
    }
    const Json* empty = find_member(*entry, "emptySlots");
    if (empty != nullptr && empty->is_number_integer() && empty->get<std::int64_t>() >= 2) {
      fields::set_member(*entry, "emptySlots", empty->get<std::int64_t>() - 1);
    }
  }
  return edit_done(std::move(*card.id));
}

EditOutcome release_stagger_row(Json& scene, std::string_view clip_id, std::string_view row_name, double aspect) {
  auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return refuse_edit(found.refusal);
  const ClipModel model = read_clip_model(*found.clip);
  if (!model.stagger) return refuse_edit("this text has no Stagger");
  const auto row = stagger_row_of_key(model, row_name);
  if (!row) return refuse_edit("that is not something a Stagger takes");
  const auto slot_key = stagger_slot_model_key(model, *row);
  if (!slot_key || !stagger_card_connects(*model.stagger, *slot_key))
    return refuse_edit("that is not in a slot of the Stagger");

  std::optional<Json> own_keys;
  std::optional<Json> own_static;
  std::string own_key;
  if (row->kind == StaggerRow::Kind::Transform) {
    const auto twin = twin_name(row->param);
    if (!twin) return refuse_edit(kNoTwin);
    own_key = model_param_key(model, *twin);
    const PropertyModel* own = property_of(model, own_key);
    const PropertyModel* relative = property_of(model, *slot_key);
    const Json neutral = neutral_value(row->param);
    const Json relative_value = relative != nullptr && relative->static_value ? *relative->static_value : neutral;
    const bool moves_back = animated(relative) || !json_values_match(relative_value, neutral, kRestingTolerance);
    if (moves_back) {
      if (animated(own)) {
        return refuse_edit("the text's own value was animated again since -- remove one of the two animations first");
      }
      const Json base = own != nullptr && own->static_value ? *own->static_value : relative_twin_default(row->param);
      const RelativePlacement placement = rest_placement(model, aspect);
      const auto back = [&](const Json& value) { return absolute_from_relative(row->param, value, base, placement); };
      own_keys = converted_keys(property_keyframes_copy(*found.clip, *slot_key), back);
      if (!own_keys) {
        return refuse_edit(row->param == RelativeParam::Scale
                               ? kScaleDiffers
                               : std::string_view("a keyframe on the relative row is not the shape this param takes"));
      }
      own_static = back(relative_value);
      if (!own_static) return refuse_edit(kScaleDiffers);
    }
  }

  Json* clip = clip_at_path_mut(scene, found.path);
  if (clip == nullptr) return refuse_edit(sentences::kClipMoved);
  if (own_keys) {
    if (Json* properties = fields::object_member(*clip, "properties")) {
      Json& own = fields::ensure_member(*properties, own_key, Json::object());
      if (own.is_object()) {
        fields::set_member(own, "keyframes", std::move(*own_keys));
        fields::set_member(own, "static", std::move(*own_static));
      }
      (*properties)[*slot_key] = Json{{"keyframes", Json::array()}, {"static", neutral_value(row->param)}};
    }
  }
  if (Json* entry = card_entry(*clip)) {
    if (Json* connected = fields::array_member(*entry, "connected")) {
      connected->erase(std::remove(connected->begin(), connected->end(), Json(*slot_key)), connected->end());
    }
  }
  return edit_done();
}

}  // namespace lt::engine
