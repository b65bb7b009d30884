#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "document_edits/reading/json_fields.hpp"
#include "document_edits/tracks_and_stacking/track_placement.hpp"
#include "lt/engine/document_edits/bins_and_pool.hpp"
#include "lt/engine/document_edits/clips.hpp"
#include "lt/engine/document_edits/reading/clip_location.hpp"
#include "lt/engine/document_edits/reading/document_access.hpp"

namespace lt::engine {
namespace {

struct KindRow {
  const char* type;
  const char* name;
  const char* geometry;  // nullptr: no shape entries
};

KindRow kind_row(NewObjectKind kind) {
  switch (kind) {
    case NewObjectKind::rectangle:
      return {"shape", "Rectangle", "rectangle"};
    case NewObjectKind::ellipse:
      return {"shape", "Ellipse", "ellipse"};
    case NewObjectKind::polygon:
      return {"shape", "Polygon", "ngon"};
    case NewObjectKind::star:
      return {"shape", "Star", "star"};
    case NewObjectKind::text:
      return {"text", "Meow Meow", nullptr};
    case NewObjectKind::adjustment:
      return {"adjustment", "Adjustment Layer", nullptr};
    case NewObjectKind::background:
      return {"shape", "Background", "rectangle"};
    case NewObjectKind::solid:
      return {"shape", "Solid", "rectangle"};
    case NewObjectKind::null:
      return {"null", "Null", nullptr};
  }
  return {"null", "Null", nullptr};
}

Json floats(std::initializer_list<double> values) {
  Json out = Json::array();
  for (double v : values) out.push_back(v);
  return out;
}

Json integer_zeros() { return Json::array({std::uint64_t{0}, std::uint64_t{0}}); }

Json entry(const std::string& id, const std::string& cap) {
  Json e = Json::object();
  e["id"] = id;
  e["cap"] = cap;
  e["on"] = true;
  return e;
}

Json container(Json entries, Json promoted = Json::array()) {
  Json c = Json::object();
  c["entries"] = std::move(entries);
  c["promoted"] = std::move(promoted);
  return c;
}

struct SourceBuild {
  Json entries = Json::array();
  Json promoted = Json::array();
};

// The source entries and their stored defaults, in their table order.
SourceBuild add_source(NewObjectKind kind, const std::string& clip_id, const NewObjectPlacement& placement,
                       const std::string& name, Json& properties) {
  SourceBuild out;
  const auto put = [&](const std::string& entry_id, const char* param, Json value) {
    store_static_property(properties, "src." + entry_id + "." + param, std::move(value));
  };
  const KindRow row = kind_row(kind);
  if (row.geometry != nullptr) {
    const std::string geometry = "e_src_shape_geometry_" + std::string(row.geometry) + "_" + clip_id;
    const std::string fill = "e_src_shape_fill_" + clip_id;
    const std::string stroke = "e_src_shape_stroke_" + clip_id;
    out.entries.push_back(entry(geometry, "shape.geometry." + std::string(row.geometry)));
    out.entries.push_back(entry(fill, "shape.fill"));
    out.entries.push_back(entry(stroke, "shape.stroke"));
    const bool flat = kind == NewObjectKind::background || kind == NewObjectKind::solid;
    put(geometry, "width", fields::float_value(placement.width));
    put(geometry, "height", fields::float_value(placement.height));
    if (kind == NewObjectKind::polygon || kind == NewObjectKind::star) put(geometry, "sides", std::uint64_t{5});
    if (kind == NewObjectKind::star) put(geometry, "innerRadius", 0.37);
    if (kind == NewObjectKind::rectangle || flat) put(geometry, "cornerRadius", 0.0);
    put(geometry, "angle", 0.0);
    put(fill, "paint", "solid");
    if (flat) {
      put(fill, "color", kind == NewObjectKind::background ? floats({0.5, 0.5, 0.5}) : floats({0.85, 0.85, 0.85}));
      put(fill, "opacity", 1.0);
      put(stroke, "paint", "none");
      put(stroke, "width", 0.02);
      put(stroke, "color", floats({0.35, 0.62, 0.95}));
      put(stroke, "opacity", 1.0);
      out.promoted =
          Json::array({"src." + fill + ".color", "src." + geometry + ".width", "src." + geometry + ".height"});
    } else {
      put(fill, "color", floats({1.0, 1.0, 1.0}));
      put(fill, "opacity", 1.0);
      put(stroke, "color", floats({0.35, 0.62, 0.95}));
      put(stroke, "opacity", 1.0);
      put(stroke, "paint", "none");
      put(stroke, "width", 0.02);
    }
    return out;
  }
  if (kind != NewObjectKind::text) return out;
  const auto id = [&](const char* part) { return "e_src_text_" + std::string(part) + "_" + clip_id; };
  for (const char* part : {"content", "font", "fill", "outline", "layout", "decoration", "typography", "relative"}) {
    out.entries.push_back(entry(id(part), "text." + std::string(part)));
  }
  put(id("content"), "content", name);
  put(id("font"), "family", "Open Sans");
  put(id("font"), "style", "Regular");
  put(id("font"), "size", 0.08);
  put(id("font"), "tracking", 1.0);
  put(id("fill"), "paint", "solid");
  put(id("fill"), "color", floats({1.0, 1.0, 1.0}));
  put(id("fill"), "opacity", 1.0);
  put(id("layout"), "mode", "titles");
  put(id("layout"), "width", 0.5);
  put(id("layout"), "height", 0.5);
  put(id("layout"), "clip", true);
  put(id("layout"), "align", "auto");
  put(id("layout"), "vAlign", "center");
  put(id("layout"), "anchor", floats({0.0, 0.0}));
  put(id("outline"), "paint", "none");
  put(id("outline"), "thickness", 0.02);
  put(id("outline"), "color", floats({0.35, 0.62, 0.95}));
  put(id("outline"), "opacity", 1.0);
  put(id("decoration"), "underline", false);
  put(id("decoration"), "strikeout", false);
  put(id("typography"), "readingDirection", "auto");
  put(id("typography"), "ligatures", "all");
  put(id("typography"), "kerning", "auto");
  put(id("typography"), "fontFeatures", "");
  put(id("typography"), "stylisticSet", std::uint64_t{0});
  put(id("relative"), "level", "word");
  put(id("relative"), "position", floats({0.0, 0.0}));
  put(id("relative"), "rotation", 0.0);
  put(id("relative"), "scale", floats({1.0, 1.0}));
  put(id("relative"), "anchor", floats({0.0, 0.0}));
  put(id("relative"), "opacity", 1.0);
  return out;
}

Json default_text_props() {
  Json props = Json::object();
  props["font"] = "Open Sans";
  props["style"] = "Regular";
  props["size"] = 0.08;
  props["tracking"] = 1.0;
  props["lineSpacing"] = 1.0;
  props["textMode"] = "titles";
  props["boxWidth"] = 0.5;
  props["boxHeight"] = 0.5;
  props["clipToBox"] = true;
  return props;
}

}  // namespace

Json build_object_clip(const std::string& clip_id, NewObjectKind kind, const NewObjectPlacement& placement,
                       const std::optional<std::string>& text, double ppf) {
  const KindRow row = kind_row(kind);
  std::string name = row.name;
  if (kind == NewObjectKind::text && text && !trim_white_space(*text).empty()) name = *text;
  const bool is_null = kind == NewObjectKind::null;
  const bool bare = is_null || kind == NewObjectKind::adjustment;
  const std::string placement_id = "e_tr_placement_" + clip_id;
  const std::string compositing_id = "e_tr_compositing_" + clip_id;

  Json properties = Json::object();
  const auto put = [&](const std::string& key, Json value) {
    store_static_property(properties, key, std::move(value));
  };
  put("center", floats({0.5, 0.5}));
  put("size", 1.0);
  put("scaleX", 1.0);
  put("scaleY", 1.0);
  put("angle", 0.0);
  put("anchor", integer_zeros());
  if (!is_null) put("blend", 1.0);
  const std::string tr = "tr." + placement_id + ".";
  put(tr + "position", Json::array({fields::float_value(placement.x), fields::float_value(placement.y)}));
  put(tr + "scale", floats({1.0, 1.0}));
  put(tr + "scaleUniform", 1.0);
  put(tr + "scaleX", 1.0);
  put(tr + "scaleY", 1.0);
  put(tr + "rotation", 0.0);
  put(tr + "anchor", integer_zeros());
  if (!is_null) {
    put(tr + "opacity", 1.0);
    put("tr." + compositing_id + ".blend", "Normal");
    put("tr." + compositing_id + ".combine", "Over");
  }
  SourceBuild source = add_source(kind, clip_id, placement, name, properties);

  Json transform_entries = Json::array({entry(placement_id, "transform.placement")});
  if (!is_null) transform_entries.push_back(entry(compositing_id, "transform.compositing"));
  Json containers = Json::object();
  containers["source"] = container(std::move(source.entries), std::move(source.promoted));
  containers["effects"] = container(Json::array());
  containers["transform"] = container(std::move(transform_entries));

  Json clip = Json::object();
  clip["id"] = clip_id;
  clip["type"] = row.type;
  clip["objectType"] = row.type;
  clip["text"] = name;
  clip["left"] = fields::float_value(ppf * placement.start_frame);
  clip["duration"] = fields::float_value(std::max(placement.duration, 1.0));
  clip["sourceIn"] = 0.0;
  clip["midEffects"] = Json::array();
  if (bare) {
    clip["containers"] = std::move(containers);
    clip["properties"] = std::move(properties);
  } else {
    clip["textProps"] = default_text_props();
    clip["properties"] = std::move(properties);
    clip["containers"] = std::move(containers);
  }
  return clip;
}

EditOutcome create_object_clip(Json& scene, std::string_view track_id, NewObjectKind kind,
                               const NewObjectPlacement& placement, const std::optional<std::string>& text) {
  double ppf = 1.0;
  if (const auto stored = fields::number_member(scene, "ppf")) {
    if (*stored <= 0) return refuse_edit("the document has no pixels-per-frame");
    ppf = *stored;
  }
  const auto location = find_track_path(scene, track_id);
  if (!location) return refuse_edit("no such track");
  const double left = ppf * placement.start_frame;
  const double right = (placement.start_frame + std::max(placement.duration, 1.0)) * ppf;
  const bool finite = std::isfinite(placement.x) && std::isfinite(placement.y) && std::isfinite(placement.width) &&
                      std::isfinite(placement.height) && std::isfinite(left) && std::isfinite(right);
  if (!finite) return refuse_edit("a new object needs a finite place, size and time");

  // Every test runs before the first write, so a refusal leaves even `clipCounter` as it was.
  const auto reach_track = [&]() -> Json* {
    Json* scope = clip_at_path_mut(scene, location->path);
    Json* list = scope != nullptr ? find_member(*scope, location->member) : nullptr;
    return fields::element(list, location->index);
  };
  {
    Json* scope = clip_at_path_mut(scene, location->path);
    if (scope == nullptr) return refuse_edit("that scope has no tracks");
    Json* list = find_member(*scope, location->member);
    if (list == nullptr) return refuse_edit("that scope has no tracks");
    if (!list->is_array() || location->index >= list->size()) return refuse_edit("no such track index");
    const Json& track = (*list)[location->index];
    if (fields::is_true(track, "locked")) return refuse_edit(sentences::kTrackLocked);
    if (fields::array_member(track, "clips") == nullptr) return refuse_edit("that track has no clips array");
  }

  std::string clip_id = next_clip_id(scene);
  Json clip = build_object_clip(clip_id, kind, placement, text, ppf);
  // Split pieces get ids no clip of the scene holds, not only none of this track.
  std::set<std::string> ids{clip_id};
  collect_clip_ids(scene, ids);
  Json* track = reach_track();
  clear_span(*track, clip_id, left, right, ppf, ids);
  (*track)["clips"].push_back(std::move(clip));
  return edit_done(std::move(clip_id));
}

}  // namespace lt::engine
