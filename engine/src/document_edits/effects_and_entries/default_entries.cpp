#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"
#include "lt/engine/document_edits/reading/document_records.hpp"

namespace lt::engine {
namespace {

Json floats(std::initializer_list<double> values) {
  Json out = Json::array();
  for (double v : values) out.push_back(v);
  return out;
}

// Integer zeros, as older documents and new objects store the placement anchor.
Json integer_zeros() { return Json::array({std::uint64_t{0}, std::uint64_t{0}}); }

DefaultEntrySpec placement_spec() {
  return {"transform.placement",
          "placement",
          "transform",
          {{"position", floats({0.5, 0.5})},
           {"scale", floats({1.0, 1.0})},
           {"scaleUniform", 1.0},
           {"scaleX", 1.0},
           {"scaleY", 1.0},
           {"rotation", 0.0},
           {"anchor", integer_zeros()},
           {"opacity", 1.0}}};
}

DefaultEntrySpec compositing_spec() {
  return {"transform.compositing", "compositing", "transform", {{"blend", "Normal"}, {"combine", "Over"}}};
}

DefaultEntrySpec decoration_spec() {
  return {"text.decoration", "decoration", "source", {{"underline", false}, {"strikeout", false}}};
}

DefaultEntrySpec relative_spec() {
  return {"text.relative",
          "relative",
          "source",
          {{"level", "word"},
           {"position", floats({0.0, 0.0})},
           {"rotation", 0.0},
           {"scale", floats({1.0, 1.0})},
           {"anchor", floats({0.0, 0.0})},
           {"opacity", 1.0}}};
}

DefaultEntrySpec typography_spec() {
  return {"text.typography",
          "typography",
          "source",
          {{"readingDirection", "auto"},
           {"ligatures", "all"},
           {"kerning", "auto"},
           {"fontFeatures", ""},
           {"stylisticSet", std::uint64_t{0}}}};
}

DefaultEntrySpec stroke_spec() {
  return {"shape.stroke",
          "stroke",
          "source",
          {{"paint", "none"}, {"width", 0.02}, {"color", floats({0.35, 0.62, 0.95})}, {"opacity", 1.0}}};
}

std::string new_entry_id(const DefaultEntrySpec& spec, const std::string& clip_id) {
  if (spec.container == "transform") return "e_tr_" + spec.idStem + "_" + clip_id;
  const std::string first_word = spec.cap.substr(0, spec.cap.find('.'));
  return "e_src_" + first_word + "_" + spec.idStem + "_" + clip_id;
}

// The id of the first entry with the slot's cap, adding the entry when there is none.
std::optional<std::string> entry_id_for(Json& clip, const DefaultEntrySpec& spec, const std::string& clip_id,
                                        std::uint64_t& added) {
  Json& containers = fields::ensure_member(clip, "containers", Json::object());
  if (!containers.is_object()) return std::nullopt;
  Json& container =
      fields::ensure_member(containers, spec.container, Json{{"entries", Json::array()}, {"promoted", Json::array()}});
  if (!container.is_object()) return std::nullopt;
  Json& entries = fields::ensure_member(container, "entries", Json::array());
  if (!entries.is_array()) return std::nullopt;
  for (const Json& entry : entries) {
    const std::string* cap = fields::text_member(entry, "cap");
    if (cap == nullptr || *cap != spec.cap) continue;
    const std::string* id = fields::text_member(entry, "id");
    return id != nullptr ? std::optional<std::string>(*id) : std::nullopt;
  }
  std::string id = new_entry_id(spec, clip_id);
  Json entry = Json::object();
  entry["id"] = id;
  entry["cap"] = spec.cap;
  entry["on"] = true;
  entries.push_back(std::move(entry));
  ++added;
  return id;
}

std::uint64_t seed_one_clip(Json& clip) {
  if (!clip.is_object()) return 0;
  std::uint64_t added = 0;
  const std::string* object_type = fields::text_member(clip, "objectType");
  const std::string kind = object_type != nullptr ? *object_type : fields::text_or(clip, "type", "");
  const std::string clip_id = fields::text_or(clip, "id", "");
  for (const DefaultEntrySpec& spec : default_entries_for_kind(kind)) {
    const auto entry_id = entry_id_for(clip, spec, clip_id, added);
    if (!entry_id) continue;
    Json& properties = fields::ensure_member(clip, "properties", Json::object());
    if (!properties.is_object()) continue;
    const std::string prefix = spec.container == "transform" ? "tr." : "src.";
    for (const auto& [param, value] : spec.params) {
      const std::string key = prefix + *entry_id + "." + param;
      if (fields::has_member(properties, key)) continue;
      Json property = Json::object();
      property["keyframes"] = Json::array();
      property["static"] = value;
      properties[key] = std::move(property);
      ++added;
    }
  }
  if (Json* tracks = fields::array_member(clip, "tracks")) {
    for (Json& track : *tracks) {
      if (Json* clips = fields::array_member(track, "clips")) {
        for (Json& nested : *clips) added += seed_one_clip(nested);
      }
    }
  }
  return added;
}

std::uint64_t seed_scene(Json& scene) {
  std::uint64_t added = 0;
  if (Json* tracks = fields::array_member(scene, "tracks")) {
    for (Json& track : *tracks) {
      if (Json* clips = fields::array_member(track, "clips")) {
        for (Json& clip : *clips) added += seed_one_clip(clip);
      }
    }
  }
  return added;
}

}  // namespace

std::vector<DefaultEntrySpec> default_entries_for_kind(std::string_view kind) {
  if (kind == "group" || kind == "nestedTimeline") return {placement_spec(), compositing_spec()};
  if (kind == "text") return {decoration_spec(), relative_spec(), typography_spec()};
  if (kind == "shape") return {stroke_spec()};
  return {};
}

std::uint64_t seed_clip_defaults(Json& clip) { return seed_one_clip(clip); }

std::uint64_t seed_document_defaults(Json& document) {
  if (fields::has_member(document, "tracks")) return seed_scene(document);
  Json* scene = find_member(document, "scene");
  if (scene != nullptr && fields::has_member(*scene, "tracks")) return seed_scene(*scene);
  std::uint64_t added = 0;
  if (Json* timelines = find_member(document, "timelines")) {
    for (Json* each : scenes_with_tracks(*timelines)) added += seed_scene(*each);
  }
  return added;
}

}  // namespace lt::engine
