#include "lt/engine/read_model/clip_model.hpp"

#include <algorithm>
#include <cmath>

#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"
#include "lt/engine/document_edits/reading/document_records.hpp"
#include "lt/engine/links/wire_paths.hpp"

namespace lt::engine {
namespace {

void read_text(const Json& clip, const char* name, std::string& into) {
  if (const std::string* text = fields::text_member(clip, name)) into = *text;
}

std::optional<Json> copy_of(const Json* value) { return value != nullptr ? std::optional<Json>(*value) : std::nullopt; }

bool has_visible_character(const std::string& text) {
  // Anything but ASCII white space or a Unicode space separator counts as visible.
  for (std::string_view rest = text; !rest.empty();) {
    const std::string_view trimmed = rest;
    const char c = trimmed.front();
    if (c == ' ' || (c >= '\t' && c <= '\r')) {
      rest.remove_prefix(1);
      continue;
    }
    static constexpr std::string_view kWide[] = {
        "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83",
        "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",
        "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};
    const auto wide =
        std::find_if(std::begin(kWide), std::end(kWide), [&](std::string_view s) { return rest.starts_with(s); });
    if (wide == std::end(kWide)) return true;
    rest.remove_prefix(wide->size());
  }
  return false;
}

void read_plain_members(const Json& clip, ClipModel& model) {
  read_text(clip, "id", model.id);
  model.templatePending = fields::has_member(clip, "templatePending");
  model.left = fields::number_or(clip, "left", 0.0);
  model.duration = fields::number_or(clip, "duration", 0.0);
  read_text(clip, "objectType", model.objectType);
  read_text(clip, "text", model.text);
  read_text(clip, "label", model.label);
  if (const Json* text_props = fields::object_member(clip, "textProps")) {
    read_text(*text_props, "font", model.font);
    read_text(*text_props, "style", model.style);
    read_text(*text_props, "readingDirection", model.readingDirection);
  }
  if (const std::string* nested = fields::text_member(clip, "nestedTimelineId");
      nested != nullptr && !nested->empty()) {
    model.nestedTimelineId = *nested;
  }
  if (const Json* shape = fields::object_member(clip, "shape")) {
    read_text(*shape, "kind", model.shapeKind);
    if (model.shapeKind == "path") model.pathParams = copy_of(find_member(*shape, "params"));
    model.booleanTree = copy_of(find_member(*shape, "booleanTree"));
    if (const Json* fill = fields::object_member(*shape, "fill")) {
      const Json* color = fields::array_member(*fill, "color");
      if (color != nullptr && color->size() >= 3) {
        model.fillColor =
            std::array<double, 3>{fields::number_or(&(*color)[0], 1.0), fields::number_or(&(*color)[1], 1.0),
                                  fields::number_or(&(*color)[2], 1.0)};
      }
    }
  }
  if (const Json* media = fields::object_member(clip, "media")) {
    if (const std::string* path = fields::text_member(*media, "path");
        path != nullptr && has_visible_character(*path)) {
      model.mediaPath = *path;
    }
    if (const std::string* kind = fields::text_member(*media, "kind")) model.mediaKind = *kind;
    const auto width = fields::number_member(*media, "width");
    const auto height = fields::number_member(*media, "height");
    if (width && height && *width > 0 && *height > 0) model.mediaSize = std::pair{*width, *height};
    if (const auto frames = fields::number_member(*media, "frames"); frames && *frames > 0) model.mediaFrames = *frames;
    if (const Json* bounds = fields::array_member(*media, "alphaBounds"); bounds != nullptr && bounds->size() >= 4) {
      std::array<double, 4> b{};
      bool numbers = true;
      for (std::size_t i = 0; i < 4; ++i) {
        const auto n = fields::number(&(*bounds)[i]);
        numbers = numbers && n.has_value();
        b[i] = n.value_or(0.0);
      }
      if (numbers && b[0] >= 0 && b[1] >= 0 && b[2] > 0 && b[3] > 0) model.alphaBounds = b;
    }
  }
  model.slot = copy_of(find_member(clip, "slot"));
  model.blendMode = copy_of(find_member(clip, "blendMode"));
  if (const std::string* parent = fields::text_member(clip, "parentId")) model.parentId = *parent;
  model.sourceIn = fields::number_or(clip, "sourceIn", 0.0);
  if (const Json* in = fields::object_member(clip, "transitionIn")) model.transitionIn = *in;
  if (const Json* out = fields::object_member(clip, "transitionOut")) model.transitionOut = *out;
  model.hidden = fields::is_true(clip, "hidden");
  model.asMask = fields::is_true(clip, "isMask") || fields::is_true(clip, "useAsMatte");
  model.invertMask = fields::is_true(clip, "maskInvert") || fields::is_true(clip, "matteInvert");
}

void read_mask_targets(const Json& clip, ClipModel& model) {
  const Json* targets = fields::array_member(clip, "maskTargets");
  if (targets == nullptr) return;
  for (const Json& target : *targets) {
    const std::string* track_id = fields::text_member(target, "trackId");
    if (track_id == nullptr) continue;
    const Json* ranges = fields::array_member(target, "ranges");
    std::vector<std::pair<double, double>> pairs;
    if (ranges != nullptr) {
      for (const FrameRange& range : read_frame_ranges(*ranges, RangeReading::as_stored)) pairs.push_back(range);
    }
    auto same = std::find_if(model.maskTargets.begin(), model.maskTargets.end(),
                             [&](const MaskTargetModel& t) { return t.trackId == *track_id; });
    if (same != model.maskTargets.end()) {
      same->ranges.insert(same->ranges.end(), pairs.begin(), pairs.end());
      same->ranges = normalize_frame_ranges(std::move(same->ranges));
    } else {
      model.maskTargets.push_back({*track_id, normalize_frame_ranges(std::move(pairs))});
    }
  }
}

void read_entries(const Json& clip, ClipModel& model) {
  for (const char* container : {"transform", "source", "effects"}) {
    const Json* entries = json_at_pointer(clip, "/containers/" + std::string(container) + "/entries");
    if (entries == nullptr || !entries->is_array()) continue;
    for (const Json& entry : *entries) {
      const std::string* id = fields::text_member(entry, "id");
      const std::string* cap = fields::text_member(entry, "cap");
      if (id == nullptr || cap == nullptr) continue;
      model.entries.push_back({container, *id, *cap});
      const Json* on = find_member(entry, "on");
      if (std::string_view(container) == "effects" && on != nullptr && on->is_boolean() && !on->get<bool>()) {
        model.switchedOffEffects.push_back(*id);
      }
      if (std::string_view(container) == "source") model.sourceEntries.emplace_back(*id, *cap);
    }
  }
}

const std::string* first_source_entry(const ClipModel& model, std::string_view cap) {
  for (const auto& [id, entry_cap] : model.sourceEntries) {
    if (entry_cap == cap) return &id;
  }
  return nullptr;
}

// A clip with both a stroke and a fill draws one soft edge, carried on the fill.
void fold_stroke_soft_edge(ClipModel& model) {
  const std::string* stroke = first_source_entry(model, "shape.stroke");
  const std::string* fill = first_source_entry(model, "shape.fill");
  if (stroke == nullptr || fill == nullptr) return;
  auto it = model.properties.find("src." + *stroke + ".softEdge");
  if (it == model.properties.end()) return;
  PropertyModel stroke_edge = std::move(it->second);
  model.properties.erase(it);
  const double stroke_number = fields::number_or(stroke_edge.static_value ? &*stroke_edge.static_value : nullptr, 0.0);
  if (!(stroke_number > 0) && stroke_edge.keyframes.empty()) return;
  PropertyModel& fill_edge =
      model.properties.try_emplace("src." + *fill + ".softEdge", PropertyModel{Json(0.0), {}}).first->second;
  const double fill_number = fields::number_or(fill_edge.static_value ? &*fill_edge.static_value : nullptr, 0.0);
  if (stroke_number > fill_number) fill_edge.static_value = Json(stroke_number);
  if (fill_edge.keyframes.empty() && !stroke_edge.keyframes.empty()) fill_edge.keyframes = stroke_edge.keyframes;
}

void read_text_from_entries(ClipModel& model) {
  const auto static_text = [&](const std::string* entry, const char* param) -> const std::string* {
    if (entry == nullptr) return nullptr;
    auto it = model.properties.find("src." + *entry + "." + param);
    if (it == model.properties.end() || !it->second.static_value) return nullptr;
    return fields::text(&*it->second.static_value);
  };
  if (const std::string* text = static_text(first_source_entry(model, "text.content"), "content")) model.text = *text;
  const std::string* font_entry = first_source_entry(model, "text.font");
  if (const std::string* family = static_text(font_entry, "family")) model.font = *family;
  if (const std::string* style = static_text(font_entry, "style")) model.style = *style;
}

}  // namespace

PropertyModel read_property_model(const Json& record) {
  PropertyModel model;
  model.static_value = copy_of(find_member(record, "static"));
  if (const Json* keys = fields::array_member(record, "keyframes")) model.keyframes = keyframes_from_json(*keys);
  return model;
}

std::vector<std::pair<double, double>> normalize_frame_ranges(std::vector<std::pair<double, double>> ranges) {
  std::erase_if(ranges,
                [](const auto& r) { return std::isnan(r.first) || std::isnan(r.second) || !(r.second > r.first); });
  std::stable_sort(ranges.begin(), ranges.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::pair<double, double>> out;
  for (const auto& range : ranges) {
    if (!out.empty() && range.first <= out.back().second) {
      out.back().second = std::max(out.back().second, range.second);
    } else {
      out.push_back(range);
    }
  }
  return out;
}

ClipModel read_clip_model(const Json& clip) {
  ClipModel model;
  if (!clip.is_object()) return model;
  read_plain_members(clip, model);
  read_mask_targets(clip, model);
  if (const Json* text_props = fields::object_member(clip, "textProps")) {
    for (const ShortParamName& row : text_short_names()) {
      if (const Json* value = find_member(*text_props, row.name)) {
        model.properties[std::string(row.name)] = PropertyModel{*value, {}};
      }
    }
  }
  model.keyGroups = read_key_groups(clip);
  if (const Json* av_links = fields::array_member(clip, "avLinks")) {
    model.avLinks = read_av_link_ids(*av_links, model.id);
    std::sort(model.avLinks.begin(), model.avLinks.end());
    model.avLinks.erase(std::unique(model.avLinks.begin(), model.avLinks.end()), model.avLinks.end());
  }
  if (const Json* merges = fields::array_member(clip, "laneMerges")) model.laneMerges = read_lane_merge_groups(*merges);
  if (const Json* properties = fields::object_member(clip, "properties")) {
    for (const auto& [key, record] : properties->items()) model.properties[key] = read_property_model(record);
  }
  if (const Json* tracks = fields::array_member(clip, "tracks")) {
    for (const Json& track : *tracks) model.tracks.push_back(read_track_model(track));
  }
  if (const Json* order = fields::array_member(clip, "faceOrder")) model.faceOrder = array_strings(*order);
  if (const Json* labels = fields::object_member(clip, "faceLabels")) {
    for (const auto& [name, value] : labels->items()) {
      if (value.is_string()) model.faceLabels.emplace_back(name, value.get<std::string>());
    }
  }
  if (const Json* overrides = fields::object_member(clip, "faceOverrides")) {
    for (const auto& [name, value] : overrides->items()) model.faceOverrides.emplace_back(name, value);
  }
  if (const Json* raised = fields::array_member(clip, "raisedUp")) model.raisedUp = array_strings(*raised);
  for (const char* container : {"transform", "source", "effects"}) {
    const std::string base = "/containers/" + std::string(container);
    for (auto [list, into] : {std::pair{"/promoted", &model.promoted}, std::pair{"/lowered", &model.lowered}}) {
      const Json* texts = json_at_pointer(clip, base + list);
      if (texts == nullptr) continue;
      for (std::string& text : array_strings(*texts)) into->push_back(std::move(text));
    }
  }
  model.paramLinks = read_param_link_records(clip);
  if (const Json* ports = fields::array_member(clip, "inPorts")) {
    for (PortRecord& port : parse_port_records(*ports)) {
      model.inPorts.push_back(
          {nullptr, {}, std::move(port.id), std::move(port.name), std::move(port.clip), std::move(port.path)});
    }
  }
  read_entries(clip, model);
  fold_stroke_soft_edge(model);
  model.stagger = find_stagger_entry(clip);
  read_text_from_entries(model);
  if (const Json* first = json_at_pointer(clip, "/containers/transform/entries/0")) {
    if (const std::string* id = fields::text_member(*first, "id")) model.placementEntryId = *id;
  }
  return model;
}

TrackModel read_track_model(const Json& track) {
  TrackModel model;
  read_text(track, "id", model.id);
  read_text(track, "name", model.name);
  if (const Json* clips = fields::array_member(track, "clips")) {
    for (const Json& clip : *clips) model.clips.push_back(read_clip_model(clip));
  }
  const auto height = fields::number_member(track, "height");
  model.height = height && std::isfinite(*height) && *height > 0 ? *height : 1.0;
  const Json* enabled = find_member(track, "enabled");
  model.enabled = !(enabled != nullptr && enabled->is_boolean() && !enabled->get<bool>());
  model.locked = fields::is_true(track, "locked");
  return model;
}

}  // namespace lt::engine
