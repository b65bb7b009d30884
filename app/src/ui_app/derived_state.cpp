#include "lt/app/ui_app/derived_state.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "lt/app/host/text_rules.hpp"
#include "lt/app/ui_app/app_construction.hpp"
#include "lt/engine/animation/sampling.hpp"
#include "lt/engine/read_model/clip_queries.hpp"
#include "lt/engine/transitions/scene_transitions.hpp"

namespace lt::app {
namespace {

// Rows of the Properties panel shown per visible row; the list scrolls by rows of this height.
constexpr float kPropertyRowHeight = 24.0F;
constexpr float kPropertiesPanelRows = 12.0F;

double safe_ppf(double ppf) { return ppf > 0 ? ppf : 1.0; }

const engine::ClipModel* find_read_clip(const engine::SceneModel& scene, std::string_view id) {
  for (const engine::ClipModel& clip : engine::collect_scene_clips(scene)) {
    if (clip.id == id) return &clip;
  }
  return nullptr;
}

// The value of a keyed property at the clip-local frame; none for a property without keys.
std::optional<Json> keyed_value_at(const engine::ClipModel& clip, const std::string& key, double frame) {
  const auto found = clip.properties.find(key);
  if (found == clip.properties.end() || found->second.keyframes.empty()) return std::nullopt;
  return engine::sample_keyframes_at(found->second.keyframes, frame, engine::ScalarHint::unset);
}

std::optional<std::size_t> active_index(const App& app) {
  if (!app.active_row || *app.active_row >= app.timeline_rows.size()) return std::nullopt;
  return app.active_row;
}

// The Properties rows of the active object: one per stored property, in key order.
void rebuild_selection_state(App& app) {
  app.property_rows.clear();
  const auto active = active_index(app);
  if (!active || !app.scene) return;
  const engine::ClipModel* clip = find_read_clip(*app.scene, app.timeline_rows[*active].id);
  if (clip == nullptr) return;
  for (const auto& [key, property] : clip->properties) {
    PropertyRow row;
    row.section = "Properties";
    row.label = key;
    row.key = key;
    if (property.static_value) {
      row.value = property.static_value;
      row.value_text = param_value_text(*property.static_value);
      row.kind_text = property.static_value->type_name();
    }
    app.property_rows.push_back(std::move(row));
  }
}

std::string param_value_kind(const std::string& key, const std::string& kind_text) {
  if (key.starts_with("in.")) return "number";
  if (kind_text == "array") return "point";
  if (kind_text == "boolean") return "flag";
  if (kind_text == "string") return "text";
  if (kind_text == "object") return "value";
  return "number";
}

void mark_mixed_values(App& app) {
  std::vector<std::size_t> listed;
  if (app.active_row) listed.push_back(*app.active_row);
  listed.insert(listed.end(), app.selected_rows.begin(), app.selected_rows.end());
  if (listed.size() < 2 || !app.scene) return;
  std::vector<const engine::ClipModel*> clips;
  for (std::size_t index : listed) {
    if (index >= app.timeline_rows.size()) continue;
    if (const auto* clip = find_read_clip(*app.scene, app.timeline_rows[index].id)) clips.push_back(clip);
  }
  for (PropertyRow& row : app.property_rows) {
    if (row.first_owner || row.second_owner) continue;
    std::vector<Json> values;
    for (const engine::ClipModel* clip : clips) {
      const double frame = engine::comp_to_clip_frame(*clip, app.playhead, safe_ppf(app.ppf));
      auto value = keyed_value_at(*clip, row.key, frame);
      if (value && row.component) {
        value = value->is_array() && *row.component < value->size() ? std::optional<Json>((*value)[*row.component])
                                                                    : std::nullopt;
      }
      if (value) values.push_back(std::move(*value));
    }
    if (values.size() < 2) continue;
    const bool differ =
        std::any_of(values.begin() + 1, values.end(), [&](const Json& v) { return v != values.front(); });
    if (differ) row.value_text = "Mixed";
  }
}

void clamp_properties_scroll(App& app) {
  const float limit = (static_cast<float>(app.property_rows.size()) - kPropertiesPanelRows) * kPropertyRowHeight;
  if (app.scroll_props > limit) app.scroll_props = limit < 0 ? 0 : limit;
  if (app.scroll_props < 0) app.scroll_props = 0;
}

// Phase 2: the selected object's card.
void refresh_selected_card(App& app, const Json& scene_value, std::size_t active) {
  const TimelineRow& row = app.timeline_rows[active];
  if (const Json* found = find_object_json(scene_value, row.id)) app.selected_clip_json = *found;
  const engine::ClipModel* clip = app.scene ? find_read_clip(*app.scene, row.id) : nullptr;

  if (app.selected_effect) {
    const bool kept = clip != nullptr && std::any_of(clip->entries.begin(), clip->entries.end(), [&](const auto& e) {
                        return e.container == "effects" && e.id == *app.selected_effect;
                      });
    if (!kept) app.selected_effect.reset();
  }

  // Links and their gains stay parallel: an entry without both ends is left out of both lists.
  app.param_links.clear();
  app.param_link_gains.clear();
  if (app.selected_clip_json && app.selected_clip_json->contains("paramLinks") &&
      (*app.selected_clip_json)["paramLinks"].is_array()) {
    for (const Json& link : (*app.selected_clip_json)["paramLinks"]) {
      if (!link.is_object()) continue;
      const auto from = link.find("from");
      const auto to = link.find("to");
      if (from == link.end() || to == link.end() || !from->is_string() || !to->is_string()) continue;
      const auto number_or = [&](std::string_view name, double fallback) {
        const auto value = link.find(name);
        return value != link.end() && value->is_number() ? value->get<double>() : fallback;
      };
      app.param_links.emplace_back(from->get<std::string>(), to->get<std::string>());
      app.param_link_gains.emplace_back(number_or("mul", 1.0), number_or("add", 0.0));
    }
  }
  if (app.param_link_sel && *app.param_link_sel >= app.param_links.size()) app.param_link_sel.reset();

  if (app.selected_clip_json) {
    app.param_rows =
        rebuild_basement(*app.selected_clip_json, clip, app.param_registry, row.kind, app.prefs, app.bs_query);
  }
  if (app.scene && app.selected_item) {
    app.param_rows.clear();
    if (app.selected_item->second == "transition") {
      if (auto located = engine::locate_transition(scene_value, app.selected_item->first)) {
        (void)located;
        ParamRow transition;
        transition.label = "Transition";
        transition.base_name = "Transition";
        transition.group_word = "transition";
        transition.key = app.selected_item->first;
        transition.value_text = app.selected_item->first;
        app.param_rows.push_back(std::move(transition));
      }
    }
  }
  if (clip != nullptr) {
    for (const engine::InPortModel& port : clip->inPorts) {
      ParamRow in;
      in.key = "in." + port.id;
      in.label = port.name;
      in.base_name = "In";
      in.group_word = "port";
      in.value_text = "-";
      in.field_kind = param_value_kind("in", "number");
      in.search_tags = {"in", "port", "receive", "input"};
      in.kind = kParamRowPort;
      app.param_rows.push_back(std::move(in));
    }
  }

  app.wire_statuses.clear();
  if (clip != nullptr) {
    const auto has_row = [&](const std::string& key) {
      return std::any_of(app.param_rows.begin(), app.param_rows.end(), [&](const ParamRow& r) { return r.key == key; });
    };
    for (const engine::ParamLinkModel& link : clip->paramLinks) {
      const bool missing = !has_row(link.to) || !has_row(link.from);
      app.wire_statuses.push_back({link.to, missing ? "Missing" : ""});
    }
  }

  for (const ParamRow& card_row : app.param_rows) {
    const std::string& base = card_row.kind == kParamRowRelation && card_row.alternate_base_name
                                  ? *card_row.alternate_base_name
                                  : card_row.base_name;
    std::string card_key = std::to_string(card_row.kind) + ":" + base;
    if (app.bs_cards_seen.insert(card_key).second && card_row.base_name.find("Gradient") != std::string::npos) {
      app.bs_cards_collapsed.insert(std::move(card_key));
    }
  }

  if (clip != nullptr && app.scene) apply_relation_texts(app, relation_record_of(app, *app.scene, *clip, active));

  if (clip != nullptr) {
    const double frame = engine::comp_to_clip_frame(*clip, app.playhead, safe_ppf(app.ppf));
    for (ParamRow& card_row : app.param_rows) {
      if (!card_row.key || card_row.key->starts_with("in.")) continue;
      if (auto value = keyed_value_at(*clip, *card_row.key, frame)) {
        card_row.value_text = param_value_text(*value);
        card_row.value = std::move(*value);
      }
    }
  }

  for (std::uint8_t kind = 1; kind <= 3; ++kind) {
    auto& focus = app.card_group_focus[kind - 1];
    const auto first_of_kind =
        std::find_if(app.param_rows.begin(), app.param_rows.end(), [&](const ParamRow& r) { return r.kind == kind; });
    const bool kept = focus && std::any_of(app.param_rows.begin(), app.param_rows.end(),
                                           [&](const ParamRow& r) { return r.kind == kind && r.base_name == *focus; });
    if (!kept) focus = first_of_kind == app.param_rows.end() ? std::nullopt : std::optional(first_of_kind->base_name);
  }
  if (app.param_row_sel && std::none_of(app.param_rows.begin(), app.param_rows.end(),
                                        [&](const ParamRow& r) { return r.key == app.param_row_sel; })) {
    app.param_row_sel.reset();
  }
}

// Phase 3: card search and the defaults card.
void refresh_search_and_defaults(App& app, const Json& scene_value, std::size_t active) {
  app.card_hit_list.clear();
  if (!trim_unicode_space(app.bs_query).empty()) {
    std::vector<std::string> words;
    for (std::string_view word : split_unicode_words(app.bs_query)) words.push_back(ascii_lower(word));
    card_search_hits(words, app.param_rows, active, app.timeline_rows[active].name, app.card_hit_list);
    if (app.bs_scene) {
      for (std::size_t k = 0; k < app.timeline_rows.size(); ++k) {
        if (k == active) continue;
        const TimelineRow& other = app.timeline_rows[k];
        const Json* object = find_object_json(scene_value, other.id);
        if (object == nullptr) continue;
        const engine::ClipModel* clip = app.scene ? find_read_clip(*app.scene, other.id) : nullptr;
        const auto rows = rebuild_basement(*object, clip, app.param_registry, other.kind, app.prefs, app.bs_query);
        card_search_hits(words, rows, k, other.name, app.card_hit_list);
      }
    }
    std::stable_sort(app.card_hit_list.begin(), app.card_hit_list.end(),
                     [](const CardSearchHit& a, const CardSearchHit& b) { return a.score > b.score; });
  }
  if (app.card_hit_sel >= app.card_hit_list.size()) app.card_hit_sel = 0;
  const DefaultsKind& defaults = defaults_kind_at(app.bs_kind);
  app.defaults_rows = build_defaults_rows(app.param_registry, defaults.kind, defaults.shape_kind, app.prefs);
}

void append_markers(const engine::ClipModel& clip, double ppf, std::vector<TransitionMarker>& markers) {
  const double start = clip.left / ppf;
  const double end = start + clip.duration;
  const auto add = [&](const std::optional<Json>& stored, TransitionSide side, double cut) {
    if (!stored) return;
    auto spec = engine::read_transition(*stored);
    if (!spec) return;
    engine::TransitionWindow span = engine::transition_span(cut, spec->frames, spec->align);
    markers.push_back({clip.id, std::move(*spec), side, cut, span});
  };
  add(clip.transitionIn, TransitionSide::in, start);
  add(clip.transitionOut, TransitionSide::out, end);
}

}  // namespace

std::vector<TransitionMarker> collect_transition_markers(const engine::SceneModel& scene) {
  std::vector<TransitionMarker> markers;
  const double ppf = safe_ppf(scene.ppf);
  for (const engine::ClipModel& clip : engine::collect_scene_clips(scene)) append_markers(clip, ppf, markers);
  std::stable_sort(markers.begin(), markers.end(), [](const TransitionMarker& a, const TransitionMarker& b) {
    return std::strong_order(a.cut, b.cut) < 0;
  });
  return markers;
}

std::vector<ClipCut> collect_clip_cuts(const engine::SceneModel& scene) {
  std::vector<ClipCut> cuts;
  const double ppf = safe_ppf(scene.ppf);
  std::size_t track_index = 0;
  for (const auto* list : {&scene.tracks, &scene.audio_tracks}) {
    for (const engine::TrackModel& track : *list) {
      // Clips by start frame, so each clip's follower is found by a binary search, not a scan.
      std::vector<std::pair<double, const engine::ClipModel*>> starts;
      for (const engine::ClipModel& clip : track.clips) starts.emplace_back(clip.left / ppf, &clip);
      std::stable_sort(starts.begin(), starts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      for (const engine::ClipModel& clip : track.clips) {
        const double end = clip.left / ppf + clip.duration;
        auto it = std::lower_bound(starts.begin(), starts.end(), end - 0.5,
                                   [](const auto& entry, double frame) { return entry.first < frame; });
        for (; it != starts.end() && it->first <= end + 0.5; ++it) {
          if (it->second->id == clip.id || std::abs(it->first - end) > 0.5) continue;
          cuts.push_back({clip.id, it->second->id, track_index, end});
          break;
        }
      }
      ++track_index;
    }
  }
  return cuts;
}

void refresh_derived_state(App& app) {
  // No path geometry is selected while no path point is; the corner reads "none".
  app.selected_point_corner = 2;
  app.refresh_pending = false;
  if (app.scene) {
    app.transition_markers = collect_transition_markers(*app.scene);
    app.clip_cuts = collect_clip_cuts(*app.scene);
  } else {
    app.transition_markers.clear();
    app.clip_cuts.clear();
  }
  rebuild_selection_state(app);
  for (PropertyRow& row : app.property_rows) row.field_kind = param_value_kind(row.key, row.kind_text);
  mark_mixed_values(app);
  clamp_properties_scroll(app);
  app.selected_clip_json.reset();
  app.param_rows.clear();

  const auto active = active_index(app);
  if (!active || !app.document) return;
  const Json* scene_value = json_at_pointer(*app.document, app.scene_path);
  if (scene_value == nullptr) return;
  refresh_selected_card(app, *scene_value, *active);
  refresh_search_and_defaults(app, *scene_value, *active);
}

std::atomic<std::uint64_t>& scene_generation_counter() {
  static std::atomic<std::uint64_t> generation{0};
  return generation;
}

std::uint64_t scene_generation() { return scene_generation_counter().load(std::memory_order_relaxed); }

void reproject_document(App& app) {
  std::optional<std::string> active_id;
  std::vector<std::string> selected_ids;
  if (auto active = active_index(app)) active_id = app.timeline_rows[*active].id;
  for (std::size_t index : app.selected_rows) {
    if (index < app.timeline_rows.size()) selected_ids.push_back(app.timeline_rows[index].id);
  }

  const Json* scene_value = app.document ? json_at_pointer(*app.document, app.scene_path) : nullptr;
  if (!app.document) {
    replace_scene(app, nullptr);
    app.timeline_rows.clear();
  } else if (scene_value == nullptr) {
    // The view keeps what it showed; the caller decides whether to undo the edit.
    app.reply = "the scene vanished from the document";
    app.document_rejected = true;
    return;
  } else if (auto scene = engine::read_scene_model(*scene_value)) {
    adopt_scene_model(app, *scene);
    replace_scene(app, std::make_shared<const engine::SceneModel>(std::move(*scene)));
    scene_generation_counter().fetch_add(1, std::memory_order_relaxed);
  } else {
    app.reply = "the document stopped parsing - edit REJECTED";
    app.document_rejected = true;
    return;
  }

  std::unordered_map<std::string_view, std::size_t> row_of;
  for (std::size_t k = 0; k < app.timeline_rows.size(); ++k) row_of.emplace(app.timeline_rows[k].id, k);
  app.active_row.reset();
  if (active_id) {
    if (auto found = row_of.find(*active_id); found != row_of.end()) app.active_row = found->second;
  }
  app.selected_rows.clear();
  for (const std::string& id : selected_ids) {
    if (auto found = row_of.find(id); found != row_of.end()) app.selected_rows.push_back(found->second);
  }
  refresh_derived_state(app);
}

}  // namespace lt::app
