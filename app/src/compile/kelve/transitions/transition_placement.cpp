#include <algorithm>
#include <cmath>
#include <set>

#include "../payload_numbers.hpp"
#include "../working_members.hpp"
#include "kelve_transitions.hpp"
#include "lt/engine/read_model/model_values.hpp"
#include "lt/engine/transitions/transition_timing.hpp"

namespace lt::app::kelve {
namespace {

using engine::ClipModel;
using engine::TransitionAlign;

constexpr double kEps = 1e-6;
constexpr double kAdjacent = 0.5;
constexpr size_t kParentChain = 16;

struct ClipSpan {
  double start = 0;
  double end = 0;
};

ClipSpan span_of(const ClipModel& clip, double ppf) {
  const double start = clip.left / ppf;
  return {start, start + std::max(clip.duration, 1.0)};
}

bool eligible(const ClipModel& clip) {
  return !clip.hidden && !clip.asMask && clip.objectType != "adjustment" &&
         clip.mediaKind != std::optional<std::string>("audio");
}

ClipModel without_transitions(ClipModel clip) {
  clip.transitionIn.reset();
  clip.transitionOut.reset();
  return clip;
}

ClipModel window_copy(const ClipModel& clip, double ppf, double from, double to, double sample_from) {
  ClipModel copy = without_transitions(clip);
  const ClipSpan span = span_of(clip, ppf);
  copy.left = from * ppf;
  copy.duration = std::max(to - from, 1.0);
  copy.sourceIn = sample_from - span.start + clip.sourceIn;
  return copy;
}

// Frames of picture the clip has outside its own range.
std::pair<double, double> handles_of(const ClipModel& clip, const engine::SceneModel& scene) {
  const double before = std::max(clip.sourceIn, 0.0);
  const bool frames = clip.mediaFrames.has_value();
  if (clip.nestedTimelineId) {
    if (const engine::SceneModel* comp = engine::find_comp_by_id(scene, *clip.nestedTimelineId)) {
      const double length = frames ? *clip.mediaFrames : comp->duration;
      const double after = frames || comp->duration > 0 ? std::max(length - clip.sourceIn - clip.duration, 0.0) : 0.0;
      return {before, after};
    }
  }
  if (clip.mediaPath) {
    return {before, frames ? std::max(*clip.mediaFrames - clip.sourceIn - clip.duration, 0.0) : 0.0};
  }
  return {0.0, 0.0};
}

// Keeps each keyed curve inside [first, last] of the clip's source frames; true when a curve was
// cut at its end while it still moved inside the window.
bool cut_key_curves(ClipModel& side, const ClipModel& original, double first, double last) {
  bool cut_at_end = false;
  for (auto& [key, property] : side.properties) {
    if (property.keyframes.empty()) continue;
    const engine::PropertyModel& stored = original.properties.at(key);
    std::vector<engine::Keyframe> kept;
    bool after = false, before = false;
    for (const auto& k : property.keyframes) {
      if (k.frame > last + kEps)
        after = true;
      else if (k.frame < first - kEps)
        before = true;
      else
        kept.push_back(k);
    }
    const auto held_key = [&](double frame) -> std::optional<engine::Keyframe> {
      auto value = engine::property_value_at(stored, frame);
      if (!value) return std::nullopt;
      engine::Keyframe k;
      k.frame = frame;
      k.value = std::move(*value);
      k.easing = "Linear";
      return k;
    };
    if (after) {
      if (auto k = held_key(last)) {
        if (std::any_of(kept.begin(), kept.end(), [&](const auto& x) { return x.frame < last - kEps; }))
          cut_at_end = true;
        kept.push_back(std::move(*k));
      }
    }
    if (before) {
      if (auto k = held_key(first)) kept.insert(kept.begin(), std::move(*k));
    }
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    std::vector<engine::Keyframe> unique;
    for (auto& k : kept) {
      if (!unique.empty() && std::abs(k.frame - unique.back().frame) <= kEps) continue;
      unique.push_back(std::move(k));
    }
    property.keyframes = std::move(unique);
  }
  return cut_at_end;
}

class TrackTransitions {
 public:
  TrackTransitions(const engine::TrackModel& track, const CompileArgs& args, std::vector<std::string>& sentences)
      : track_(track), args_(args), sentences_(sentences), ppf_(args.ppf()) {}

  std::vector<TrackItem> run() {
    collect();
    std::stable_sort(candidates_.begin(), candidates_.end(),
                     [](const PlacedTransition& a, const PlacedTransition& b) { return a.start < b.start; });
    accept();
    std::vector<TrackItem> items;
    for (size_t k = 0; k < track_.clips.size(); ++k) emit_clip(k, items);
    return items;
  }

 private:
  void note(std::string sentence) { sentences_.push_back(std::move(sentence)); }

  void collect() {
    for (size_t i = 0; i < track_.clips.size(); ++i) {
      const ClipModel& clip = track_.clips[i];
      if (!eligible(clip)) {
        if (clip.objectType == "adjustment" && !clip.hidden && (clip.transitionIn || clip.transitionOut)) {
          note(fmt::format("{}: an adjustment layer takes no transition; its transition is not sent", clip.id));
        }
        continue;
      }
      const ClipSpan own = span_of(clip, ppf_);
      if (clip.transitionIn) {
        if (auto spec = engine::read_transition(*clip.transitionIn))
          collect_in(i, own, std::move(*spec));
        else
          note(fmt::format("{}: its incoming transition is of no known kind and is not sent", clip.id));
      }
      if (clip.transitionOut) {
        auto spec = engine::read_transition(*clip.transitionOut);
        if (!spec) {
          note(fmt::format("{}: its outgoing transition is of no known kind and is not sent", clip.id));
          continue;
        }
        const auto window = engine::transition_span(own.end, spec->frames, TransitionAlign::End);
        if (window.start < own.start - kEps) {
          note(fmt::format("transition {} is longer than its clip and is not sent", spec->id));
          continue;
        }
        candidates_.push_back({i, std::nullopt, std::move(*spec), window.start, window.end});
      }
    }
  }

  void collect_in(size_t b, const ClipSpan& own, engine::TransitionSpec spec) {
    if (!spec.a) {
      const auto window = engine::transition_span(own.start, spec.frames, TransitionAlign::Start);
      candidates_.push_back({std::nullopt, b, std::move(spec), window.start, window.end});
      return;
    }
    const auto found =
        std::find_if(track_.clips.begin(), track_.clips.end(), [&](const ClipModel& c) { return c.id == *spec.a; });
    if (found == track_.clips.end()) {
      note(fmt::format("transition {}: its first clip {} is not on this track; it is not sent", spec.id, *spec.a));
      return;
    }
    if (!eligible(*found)) {
      note(fmt::format("transition {}: its first clip {} cannot take part in a transition; it is not sent", spec.id,
                       *spec.a));
      return;
    }
    const ClipSpan a_span = span_of(*found, ppf_);
    if (std::abs(a_span.end - own.start) > kAdjacent) {
      note(fmt::format("transition {}: its first clip {} does not end where this clip starts; it is not sent", spec.id,
                       *spec.a));
      return;
    }
    const auto window = engine::transition_span(own.start, spec.frames, spec.align);
    if (window.start < a_span.start - kEps || window.end > own.end + kEps) {
      note(fmt::format("transition {} does not fit inside its two clips and is not sent", spec.id));
      return;
    }
    const size_t a = static_cast<size_t>(found - track_.clips.begin());
    candidates_.push_back({a, b, std::move(spec), window.start, window.end});
  }

  static bool shares_clip(const PlacedTransition& x, const PlacedTransition& y) {
    for (const auto& p : {x.a, x.b}) {
      for (const auto& q : {y.a, y.b}) {
        if (p && q && *p == *q) return true;
      }
    }
    return false;
  }

  void accept() {
    for (PlacedTransition& candidate : candidates_) {
      const bool overlaps = std::any_of(accepted_.begin(), accepted_.end(), [&](const PlacedTransition& other) {
        return shares_clip(candidate, other) && candidate.start < other.end - kEps &&
               candidate.end - kEps > other.start;
      });
      if (overlaps) {
        note(fmt::format("transition {} overlaps another on one of its clips and is not sent", candidate.spec.id));
        continue;
      }
      if (candidate.end <= kEps) {
        note(fmt::format("transition {} lies wholly before frame 0 and is not sent", candidate.spec.id));
        continue;
      }
      if (candidate.start < -kEps) {
        note(fmt::format(
            "transition {} starts before frame 0: the part before frame 0 is cut and its curve keeps its place",
            candidate.spec.id));
      }
      accepted_.push_back(std::move(candidate));
    }
  }

  void emit_clip(size_t k, std::vector<TrackItem>& items) {
    const ClipModel& clip = track_.clips[k];
    std::vector<const PlacedTransition*> touching;
    for (const PlacedTransition& t : accepted_) {
      if (t.a == k || t.b == k) touching.push_back(&t);
    }
    if (touching.empty()) {
      items.emplace_back(clip);
      return;
    }
    const ClipSpan own = span_of(clip, ppf_);
    double s = own.start, e = own.end;
    for (const PlacedTransition* t : touching) {
      if (t->b == k) s = std::max(s, t->end);
      if (t->a == k) e = std::min(e, t->start);
    }
    if (e - s >= kAdjacent) items.emplace_back(window_copy(clip, ppf_, s, e, s));
    for (const PlacedTransition* t : touching) {
      const size_t owner = t->b ? *t->b : *t->a;
      if (owner == k) emit_transition(*t, items);
    }
  }

  bool try_morph(const PlacedTransition& t, double full, double offset, std::vector<TrackItem>& items) {
    if (t.spec.type != "morph" || !t.a || !t.b || offset != 0) return false;
    const ClipModel& a = track_.clips[*t.a];
    const ClipModel& b = track_.clips[*t.b];
    auto morph = morph_clips(a, t.start - span_of(a, ppf_).start + a.sourceIn, b,
                             t.end - span_of(b, ppf_).start + b.sourceIn, full, t.spec, *args_.scope, ppf_);
    if (!morph) {
      note(fmt::format("morph {}: the two sides are not one kind of object; it is sent as a dissolve", t.spec.id));
      return false;
    }
    morph->left = t.start * ppf_;
    morph->duration = full;
    morph->sourceIn = 0;
    morph->parentId.reset();
    auto compiled = compile_object(*morph, args_);
    if (!compiled) {
      note(fmt::format("morph {}: {}; it is sent as a dissolve", t.spec.id, compiled.error()));
      return false;
    }
    if (compiled->is_object()) (*compiled)["track_id"] = track_.id;
    items.emplace_back(std::move(*compiled));
    return true;
  }

  void emit_transition(const PlacedTransition& t, std::vector<TrackItem>& items) {
    const double full = std::max<double>(static_cast<double>(round_i64(t.end - t.start)), 1.0);
    const double offset = static_cast<double>(round_i64(std::max(-t.start, 0.0)));
    const double visible_start = std::max(t.start, 0.0);
    const double visible_length = std::max<double>(static_cast<double>(round_i64(t.end - visible_start)), 1.0);
    if (try_morph(t, full, offset, items)) return;
    engine::TransitionSpec spec = t.spec;
    if (spec.type == "morph") spec.type = "dissolve";

    const CompileArgs side_args = args_.deeper();
    Json sides = Json::array();
    Json held = Json::object();
    std::vector<ClipModel> parents;
    std::set<std::string> collected_ids;
    bool failed = false;
    for (const auto& index : {t.a, t.b}) {
      if (!index) continue;
      const ClipModel& c = track_.clips[*index];
      const auto [before, after] = handles_of(c, *args_.scope);
      ClipModel side = window_copy(c, ppf_, 0, visible_length, visible_start);
      side.left = 0;
      const double first = c.sourceIn - before;
      const double last = std::max(c.duration, 1.0) + c.sourceIn - 1 + after;
      if (side.sourceIn < first - kEps || side.sourceIn + visible_length - 1 > last + kEps) {
        if (before + after > 0) {
          note(
              fmt::format("{}: the transition needs more picture than the clip has before or after it; the picture "
                          "past its handle is not held",
                          c.id));
        }
        if (cut_key_curves(side, c, first, last)) {
          note(
              fmt::format("{}: a key curve is cut where the clip ends inside the transition (a straight segment to "
                          "the held value)",
                          c.id));
        }
      }
      auto compiled = compile_object(side, side_args);
      if (!compiled) {
        note(fmt::format("{}: {}; the transition {} is not sent", c.id, compiled.error(), spec.id));
        failed = true;
      } else {
        lift_working_members(*compiled, held);
        if (compiled->is_object()) (*compiled)["track_id"] = track_.id;
        sides.push_back(std::move(*compiled));
      }
      collect_parents(c, visible_start, visible_length, parents, collected_ids);
    }
    if (failed) {
      for (const auto& index : {t.a, t.b}) {
        if (!index) continue;
        const ClipModel& c = track_.clips[*index];
        const ClipSpan span = span_of(c, ppf_);
        const double s = std::max(visible_start, span.start);
        const double e = std::min(t.end, span.end);
        items.emplace_back(window_copy(c, ppf_, s, e, s));
      }
      return;
    }
    std::set<std::string> compiled_parents;
    for (const ClipModel& parent : parents) {
      if (!compiled_parents.insert(parent.id).second) continue;
      if (auto compiled = compile_object(parent, side_args)) {
        lift_working_members(*compiled, held);
        sides.push_back(std::move(*compiled));
      }
    }
    Json group = transition_group_object(t, spec, std::move(sides), visible_start, visible_length, full, offset,
                                         track_.id, sentences_);
    lift_working_members(held, group);
    items.emplace_back(std::move(group));
  }

  void collect_parents(const ClipModel& side, double visible_start, double visible_length,
                       std::vector<ClipModel>& parents, std::set<std::string>& ids) {
    const auto clips = engine::collect_scene_clips(*args_.scope);
    std::vector<std::string> chain;
    std::optional<std::string> next = side.parentId;
    while (next && !next->empty() && chain.size() < kParentChain &&
           std::find(chain.begin(), chain.end(), *next) == chain.end()) {
      auto found = std::find_if(clips.begin(), clips.end(), [&](const ClipModel& c) { return c.id == *next; });
      if (found == clips.end()) break;
      const ClipModel& parent = *found;
      chain.push_back(parent.id);
      ClipModel copy = window_copy(parent, ppf_, 0, visible_length, visible_start);
      copy.left = 0;
      copy.objectType = "null";
      if (ids.insert(parent.id).second) parents.push_back(std::move(copy));
      next = parent.parentId;
    }
  }

  const engine::TrackModel& track_;
  const CompileArgs& args_;
  std::vector<std::string>& sentences_;
  double ppf_;
  std::vector<PlacedTransition> candidates_;
  std::vector<PlacedTransition> accepted_;
};

}  // namespace

std::vector<TrackItem> kelve_transitions(const engine::TrackModel& track, const CompileArgs& args,
                                         std::vector<std::string>& sentences) {
  const bool any = std::any_of(track.clips.begin(), track.clips.end(),
                               [](const ClipModel& c) { return c.transitionIn || c.transitionOut; });
  if (!any) return {track.clips.begin(), track.clips.end()};
  return TrackTransitions(track, args, sentences).run();
}

}  // namespace lt::app::kelve
