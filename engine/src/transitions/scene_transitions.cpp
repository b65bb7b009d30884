#include "lt/engine/transitions/scene_transitions.hpp"

#include <cmath>

namespace lt::engine {
namespace {

std::string text_or_empty(const Json* value) {
  return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

bool is_true(const Json* value) { return value != nullptr && value->is_boolean() && value->get<bool>(); }

double number_or_zero(const Json* value) { return value != nullptr && value->is_number() ? value->get<double>() : 0.0; }

constexpr const char* kMembers[] = {"transitionIn", "transitionOut"};

bool cut_is_broken(const std::vector<ClipSpan>& spans, const ClipSpan& b, std::string_view a_id) {
  const ClipSpan* a = find_clip_span(spans, a_id);
  if (a == nullptr || a->track_id != b.track_id) return true;
  if (std::fabs(a->end - b.start) > 0.5) return true;
  return !(a->can_carry && b.can_carry);
}

}  // namespace

void walk_scene_clips(const Json& node, const SceneClipVisitor& visit) {
  const Json* tracks = find_member(node, "tracks");
  if (tracks == nullptr || !tracks->is_array()) return;
  for (std::size_t t = 0; t < tracks->size(); ++t) {
    const Json& track = (*tracks)[t];
    const Json* clips = find_member(track, "clips");
    if (clips == nullptr || !clips->is_array()) continue;
    for (std::size_t c = 0; c < clips->size(); ++c) {
      visit((*clips)[c], t, c, track);
      walk_scene_clips((*clips)[c], visit);
    }
  }
}

std::vector<ClipSpan> collect_clip_spans(const Json& scene, double ppf) {
  const double scale = ppf > 0 ? ppf : 1.0;
  std::vector<ClipSpan> spans;
  walk_scene_clips(scene, [&](const Json& clip, std::size_t, std::size_t, const Json& track) {
    ClipSpan span;
    span.id = text_or_empty(find_member(clip, "id"));
    span.track_id = text_or_empty(find_member(track, "id"));
    span.start = number_or_zero(find_member(clip, "left")) / scale;
    span.end = span.start + number_or_zero(find_member(clip, "duration"));
    const Json* type = find_member(clip, "objectType");
    span.can_carry = !(is_true(find_member(clip, "isMask")) || is_true(find_member(clip, "useAsMatte")) ||
                       (type != nullptr && type->is_string() && type->get_ref<const std::string&>() == "adjustment"));
    spans.push_back(std::move(span));
  });
  return spans;
}

const ClipSpan* find_clip_span(const std::vector<ClipSpan>& spans, std::string_view clip_id) {
  for (const ClipSpan& span : spans) {
    if (span.id == clip_id) return &span;
  }
  return nullptr;
}

double clip_span_length(const std::vector<ClipSpan>& spans, std::string_view clip_id, double fallback) {
  const ClipSpan* span = find_clip_span(spans, clip_id);
  return span == nullptr ? fallback : span->end - span->start;
}

std::vector<std::string> collect_transition_ids(const Json& scene) {
  std::vector<std::string> ids;
  walk_scene_clips(scene, [&](const Json& clip, std::size_t, std::size_t, const Json&) {
    for (const char* name : kMembers) {
      const Json* transition = find_member(clip, name);
      if (transition == nullptr) continue;
      if (const Json* id = find_member(*transition, "id"); id != nullptr && id->is_string())
        ids.push_back(id->get<std::string>());
    }
  });
  return ids;
}

std::vector<std::string> transitions_touching_clip(const Json& scene, std::string_view clip_id) {
  std::vector<std::string> ids;
  walk_scene_clips(scene, [&](const Json& clip, std::size_t, std::size_t, const Json&) {
    const Json* own_id = find_member(clip, "id");
    const bool own = own_id != nullptr && own_id->is_string() && own_id->get_ref<const std::string&>() == clip_id;
    for (const char* name : kMembers) {
      const Json* transition = find_member(clip, name);
      if (transition == nullptr) continue;
      const Json* a = find_member(*transition, "a");
      const bool names_clip = a != nullptr && a->is_string() && a->get_ref<const std::string&>() == clip_id;
      const Json* id = find_member(*transition, "id");
      if ((own || names_clip) && id != nullptr && id->is_string()) ids.push_back(id->get<std::string>());
    }
  });
  return ids;
}

std::optional<LocatedTransition> locate_transition(const Json& scene, std::string_view transition_id) {
  std::optional<LocatedTransition> found;
  walk_scene_clips(scene, [&](const Json& clip, std::size_t, std::size_t, const Json&) {
    for (const char* name : kMembers) {
      const Json* transition = find_member(clip, name);
      if (transition == nullptr) continue;
      const Json* id = find_member(*transition, "id");
      if (id == nullptr || !id->is_string() || id->get_ref<const std::string&>() != transition_id) continue;
      if (auto spec = read_transition(*transition)) {
        found = LocatedTransition{text_or_empty(find_member(clip, "id")), name, std::move(*spec)};
      }
    }
  });
  return found;
}

Json list_transitions(const Json& scene, double ppf) {
  const std::vector<ClipSpan> spans = collect_clip_spans(scene, ppf);
  Json records = Json::array();
  walk_scene_clips(scene, [&](const Json& clip, std::size_t, std::size_t, const Json&) {
    for (const char* name : kMembers) {
      const Json* stored = find_member(clip, name);
      if (stored == nullptr) continue;
      const auto spec = read_transition(*stored);
      if (!spec) continue;
      const ClipSpan* own = find_clip_span(spans, text_or_empty(find_member(clip, "id")));
      if (own == nullptr) continue;
      const double f = spec->frames;
      // The stored form without "a"; the members after it move up in order.
      Json ordered = Json::object();
      const Json stored_form = transition_to_json(*spec);
      for (auto it = stored_form.begin(); it != stored_form.end(); ++it) {
        if (it.key() != "a") ordered[it.key()] = it.value();
      }
      bool broken = false;
      TransitionWindow window;
      const std::string_view edge = std::string_view(name) == "transitionOut" ? "out" : spec->a ? "cut" : "in";
      if (edge == "out") {
        ordered["clipA"] = own->id;
        ordered["clipB"] = nullptr;
        window = {own->end - f, own->end};
      } else if (edge == "in") {
        ordered["clipA"] = nullptr;
        ordered["clipB"] = own->id;
        window = {own->start, own->start + f};
      } else {
        ordered["clipA"] = *spec->a;
        ordered["clipB"] = own->id;
        window = transition_span(own->start, f, spec->align);
        broken = cut_is_broken(spans, *own, *spec->a);
      }
      ordered["edge"] = edge;
      ordered["window"] = Json::array({window.start, window.end});
      ordered["broken"] = broken;
      records.push_back(std::move(ordered));
    }
  });
  return records;
}

}  // namespace lt::engine
