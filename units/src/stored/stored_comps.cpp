#include "lt/units/stored/stored_comps.hpp"

#include "lt/units/stored/stored_layers.hpp"
#include "stored_json.hpp"

namespace lt::units {
namespace {

struct CompName {
  std::string_view scene;
  std::string_view stored;
  bool layers;
};
constexpr CompName kCompNames[] = {
    {"sceneFps", "fps", false},
    {"timelineWidth", "width", false},
    {"timelineHeight", "height", false},
    {"tracks", "layers", true},
    {"audioTracks", "audioLayers", true},
};

const CompName* by_scene_name(std::string_view name) {
  for (const auto& row : kCompNames) {
    if (row.scene == name) return &row;
  }
  return nullptr;
}

const CompName* by_stored_name(std::string_view name) {
  for (const auto& row : kCompNames) {
    if (row.stored == name) return &row;
  }
  return nullptr;
}

double positive_or(const Json& object, std::string_view name, double fallback) {
  if (!object.is_object()) return fallback;
  const auto found = object.find(name);
  if (found == object.end() || !found->is_number()) return fallback;
  const double value = found->get<double>();
  return value > 0.0 ? value : fallback;
}

Json whole_scene(const Json& scene) {
  Json legacy = Json::object();
  legacy["scene"] = scene;
  Json comp = Json::object();
  comp["x-legacy"] = std::move(legacy);
  return comp;
}

}  // namespace

StoredValueContext scene_writing_context(const Json& scene) {
  StoredValueContext context;
  context.width = positive_or(scene, "timelineWidth", 1920.0);
  context.height = positive_or(scene, "timelineHeight", 1080.0);
  context.ppf = positive_or(scene, "ppf", 1.0);
  return context;
}

StoredValueContext comp_reading_context(const Json& comp) {
  StoredValueContext context;
  context.width = positive_or(comp, "width", 1920.0);
  context.height = positive_or(comp, "height", 1080.0);
  if (const Json* legacy = object_member(comp, "x-legacy")) {
    if (const auto fields = legacy->find("fields"); fields != legacy->end()) context.ppf = positive_or(*fields, "ppf", 1.0);
  }
  return context;
}

Json store_comp(const Json& scene) {
  if (!scene.is_object() || scene.contains("x-legacy")) return whole_scene(scene);
  const StoredValueContext context = scene_writing_context(scene);
  Json comp = Json::object();
  Json fields = Json::object();
  for (auto it = scene.begin(); it != scene.end(); ++it) {
    const CompName* row = by_scene_name(it.key());
    if (!row) {
      fields[it.key()] = *it;
    } else if (row->layers) {
      if (!it->is_array()) return whole_scene(scene);
      Json layers = Json::array();
      for (const auto& track : *it) layers.push_back(store_layer(track, context));
      comp[std::string(row->stored)] = std::move(layers);
    } else {
      comp[std::string(row->stored)] = *it;
    }
  }
  if (!fields.empty()) {
    Json legacy = Json::object();
    legacy["fields"] = std::move(fields);
    comp["x-legacy"] = std::move(legacy);
  }
  if (comp_reads_back(comp, scene)) return comp;
  if (!comp.contains("x-legacy")) comp["x-legacy"] = Json::object();
  comp["x-legacy"]["order"] = member_names(scene);
  if (comp_reads_back(comp, scene)) return comp;
  return whole_scene(scene);
}

std::optional<Json> read_stored_comp(const Json& comp) {
  if (!comp.is_object()) return std::nullopt;
  const Json* legacy = object_member(comp, "x-legacy");
  if (legacy) {
    if (const auto whole = legacy->find("scene"); whole != legacy->end()) return *whole;
  }
  const StoredValueContext context = comp_reading_context(comp);
  Json scene = Json::object();
  for (auto it = comp.begin(); it != comp.end(); ++it) {
    if (it.key() == "format" || it.key() == "x-legacy") continue;
    const CompName* row = by_stored_name(it.key());
    if (!row) return std::nullopt;
    if (!row->layers) {
      scene[std::string(row->scene)] = *it;
      continue;
    }
    if (!it->is_array()) return std::nullopt;
    Json tracks = Json::array();
    for (const auto& layer : *it) {
      auto track = read_stored_layer(layer, context);
      if (!track) return std::nullopt;
      tracks.push_back(std::move(*track));
    }
    scene[std::string(row->scene)] = std::move(tracks);
  }
  if (legacy) {
    if (const auto fields = legacy->find("fields"); fields != legacy->end() && fields->is_object()) {
      for (auto it = fields->begin(); it != fields->end(); ++it) scene[it.key()] = *it;
    }
    if (const auto order = legacy->find("order"); order != legacy->end()) scene = reorder_members(std::move(scene), *order);
  }
  return scene;
}

bool comp_reads_back(const Json& comp, const Json& scene) {
  const auto back = read_stored_comp(comp);
  return back && compact_json_text(*back) == compact_json_text(scene);
}

}  // namespace lt::units
