#include "lt/engine/transitions/transition_edits.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "lt/engine/document_edits/reading/document_access.hpp"

namespace lt::engine {
namespace {

constexpr double kFitSlack = 1e-6;
constexpr double kDefaultFrames = 15.0;

const char* const kMaskSentence = "a mask or adjustment layer cannot carry a transition";
const char* const kAlignSentence = "align is center, start or end";
const char* const kFramesSentence = "frames is a number of at least 1";

std::string joined(const auto& names) {
  std::string out;
  for (const auto& name : names) {
    if (!out.empty()) out += ", ";
    out += name;
  }
  return out;
}

std::string type_sentence() { return "type is one of " + joined(kTransitionTypes); }
std::string ease_sentence() { return "ease is one of " + joined(kTransitionEases); }

std::optional<TransitionAlign> parse_align(std::string_view text) {
  if (text == "center" || text == "centre") return TransitionAlign::Center;
  if (text == "start") return TransitionAlign::Start;
  if (text == "end") return TransitionAlign::End;
  return std::nullopt;
}

// Members of `overlay` replace same-named params in place; new ones are appended.
void lay_params_over(Json& params, const Json& overlay) {
  for (auto it = overlay.begin(); it != overlay.end(); ++it) params[it.key()] = it.value();
}

Result<TransitionWindow> fit_one_clip(const ClipSpan* span, const std::string& id, double f, bool at_end) {
  if (span == nullptr) return failure("no clip " + id);
  if (!span->can_carry) return failure(kMaskSentence);
  const bool too_long = at_end ? span->start - kFitSlack > span->end - f : f + span->start > span->end + kFitSlack;
  if (too_long) return failure(fmt::format("{} frames are longer than the clip ({})", f, span->end - span->start));
  if (at_end) return TransitionWindow{span->end - f, span->end};
  return TransitionWindow{span->start, span->start + f};
}

Json* owning_clip(Json& scene, const std::string& clip_id, std::string& why, std::string missing) {
  Json* clip = find_clip_mut(scene, clip_id);
  if (clip == nullptr) {
    why = std::move(missing);
    return nullptr;
  }
  if (!clip->is_object()) {
    why = "the clip is not an object";
    return nullptr;
  }
  return clip;
}

}  // namespace

Result<TransitionWindow> check_transition_fit(const Json& scene, double ppf, const TransitionSpec& spec,
                                              const std::optional<std::string>& clip_a,
                                              const std::optional<std::string>& clip_b) {
  const std::vector<ClipSpan> spans = collect_clip_spans(scene, ppf);
  const double f = spec.frames;
  if (clip_a && clip_b) {
    const ClipSpan* a = find_clip_span(spans, *clip_a);
    if (a == nullptr) return failure("no clip " + *clip_a);
    const ClipSpan* b = find_clip_span(spans, *clip_b);
    if (b == nullptr) return failure("no clip " + *clip_b);
    if (a->track_id != b->track_id) return failure("the two clips are on different tracks");
    if (!a->can_carry || !b->can_carry) return failure(kMaskSentence);
    if (std::fabs(a->end - b->start) > 0.5) {
      return failure(
          fmt::format("the clips are not adjacent: A ends at frame {} and B starts at {}", a->end, b->start));
    }
    const TransitionWindow window = transition_span(b->start, f, spec.align);
    if (window.start < a->start - kFitSlack || window.end > b->end + kFitSlack) {
      return failure(fmt::format("{} frames do not fit: the window {}..{} must stay inside {}..{}", f, window.start,
                                 window.end, a->start, b->end));
    }
    return window;
  }
  if (clip_a) return fit_one_clip(find_clip_span(spans, *clip_a), *clip_a, f, true);
  if (clip_b) return fit_one_clip(find_clip_span(spans, *clip_b), *clip_b, f, false);
  return failure("name clipA and clipB, or a clip and its edge");
}

Result<PlacedTransition> add_clip_transition(Json& scene, double ppf, const TransitionRequest& request) {
  if (!is_transition_type(request.type)) return failure(type_sentence());
  TransitionSpec spec;
  spec.type = request.type;
  spec.ease = request.ease.value_or("easy");
  spec.align = TransitionAlign::Center;
  if (request.align) {
    const auto align = parse_align(*request.align);
    if (!align) return failure(kAlignSentence);
    spec.align = *align;
  }
  spec.params = transition_defaults(spec.type);
  spec.preset = request.preset;
  if (request.extras && request.extras->is_array()) spec.extras = *request.extras;
  if (request.frames) {
    // An unusable length is refused rather than replaced by a default the user did not ask for.
    if (!std::isfinite(*request.frames)) return failure(kFramesSentence);
    spec.frames = std::round(*request.frames);
    if (spec.frames < 1.0) return failure("a transition is at least 1 frame");
  }
  if (!is_transition_ease(spec.ease)) return failure(ease_sentence());
  if (request.params && request.params->is_object()) lay_params_over(spec.params, *request.params);

  std::optional<std::string> fit_a;
  std::optional<std::string> fit_b;
  std::string owner;
  const char* member = "transitionIn";
  if (request.clip_a && request.out) {
    member = "transitionOut";
    spec.align = TransitionAlign::End;
    owner = *request.clip_a;
    fit_a = request.clip_a;
  } else if (request.clip_a && request.clip_b) {
    spec.a = request.clip_a;
    owner = *request.clip_b;
    fit_a = request.clip_a;
    fit_b = request.clip_b;
  } else if (request.clip_a || request.clip_b) {
    if (!request.clip_a && request.out) return failure("an Out transition names its clip as clipA");
    spec.align = TransitionAlign::Start;
    owner = request.clip_a ? *request.clip_a : *request.clip_b;
    fit_b = owner;
  } else {
    return failure("name clipA and clipB, or a clip and its edge");
  }

  if (!request.frames) {
    const std::vector<ClipSpan> spans = collect_clip_spans(scene, ppf);
    const double available = fit_a && fit_b ? 2.0 * std::min(clip_span_length(spans, *fit_a, kDefaultFrames),
                                                             clip_span_length(spans, *fit_b, kDefaultFrames))
                                            : clip_span_length(spans, owner, kDefaultFrames);
    spec.frames = std::max(1.0, std::min(kDefaultFrames, std::floor(available)));
  }
  if (auto fit = check_transition_fit(scene, ppf, spec, fit_a, fit_b); !fit) return failure(fit.error());

  const std::vector<std::string> in_use = collect_transition_ids(scene);
  std::size_t n = in_use.size() + 1;
  while (std::find(in_use.begin(), in_use.end(), fmt::format("tr{}", n)) != in_use.end()) ++n;
  spec.id = fmt::format("tr{}", n);

  std::string why;
  Json* clip = owning_clip(scene, owner, why, "no clip " + owner);
  if (clip == nullptr) return failure(why);
  (*clip)[member] = transition_to_json(spec);
  return PlacedTransition{spec.id, owner};
}

Result<std::string> set_clip_transition(Json& scene, std::string_view transition_id, const Json& patch, double ppf) {
  auto located = locate_transition(scene, transition_id);
  if (!located) return failure("no transition " + std::string(transition_id));
  TransitionSpec spec = located->spec;
  const auto field = [&](const char* name) -> const Json* {
    if (!patch.is_object()) return nullptr;
    const auto it = patch.find(name);
    return it == patch.end() ? nullptr : &*it;
  };

  bool type_changed = false;
  if (const Json* type = field("type"); type != nullptr && type->is_string()) {
    const std::string& name = type->get_ref<const std::string&>();
    if (!is_transition_type(name)) return failure(type_sentence());
    if (name != spec.type) {
      type_changed = true;
      spec.type = name;
      spec.params = transition_defaults(name);
      spec.preset.reset();
      spec.extras = Json::array();
    }
  }
  if (const Json* frames = field("frames")) {
    if (!frames->is_number() || !std::isfinite(frames->get<double>()) || frames->get<double>() < 1.0) {
      return failure(kFramesSentence);
    }
    spec.frames = std::round(frames->get<double>());
  }
  if (const Json* ease = field("ease"); ease != nullptr && ease->is_string()) {
    if (!is_transition_ease(ease->get_ref<const std::string&>())) return failure(ease_sentence());
    spec.ease = ease->get<std::string>();
  }
  if (const Json* align = field("align"); align != nullptr && align->is_string()) {
    const auto parsed = parse_align(align->get_ref<const std::string&>());
    if (!parsed) return failure(kAlignSentence);
    // In and Out transitions keep the align their edge gives them.
    if (spec.a) spec.align = *parsed;
  }
  if (const Json* params = field("params"); params != nullptr && params->is_object())
    lay_params_over(spec.params, *params);
  if (const Json* extras = field("extras"); extras != nullptr && extras->is_array()) spec.extras = *extras;
  if (const Json* preset = field("preset")) {
    spec.preset = preset->is_string() ? std::optional<std::string>(preset->get<std::string>()) : std::nullopt;
  }
  if (const Json* promoted = field("promoted"); promoted != nullptr && promoted->is_array()) {
    const auto controls = transition_controls(spec.type);
    std::vector<std::string> keys;
    for (const Json& item : *promoted) {
      if (!item.is_string()) continue;
      const std::string& key = item.get_ref<const std::string&>();
      const bool known =
          std::any_of(controls.begin(), controls.end(), [&](const TransitionControl& c) { return c.key == key; });
      if (!known) return failure(spec.type + " has no control " + key);
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    spec.promoted = std::move(keys);
  }
  if (type_changed) spec.promoted.clear();

  const bool out = located->member == "transitionOut";
  const auto fit = out      ? check_transition_fit(scene, ppf, spec, located->clip_id, std::nullopt)
                   : spec.a ? check_transition_fit(scene, ppf, spec, spec.a, located->clip_id)
                            : check_transition_fit(scene, ppf, spec, std::nullopt, located->clip_id);
  if (!fit) return failure(fit.error());

  std::string why;
  Json* clip = owning_clip(scene, located->clip_id, why, "the clip is gone");
  if (clip == nullptr) return failure(why);
  (*clip)[located->member] = transition_to_json(spec);
  return located->clip_id;
}

Result<std::string> remove_transition(Json& scene, std::string_view transition_id) {
  const auto located = locate_transition(scene, transition_id);
  if (!located) return failure("no transition " + std::string(transition_id));
  std::string why;
  Json* clip = owning_clip(scene, located->clip_id, why, "the clip is gone");
  if (clip == nullptr) return failure(why);
  remove_member_moving_last(*clip, located->member);
  return located->clip_id;
}

std::size_t remove_transitions_naming_clip(Json& scene, std::string_view clip_id) {
  std::size_t removed = 0;
  for (const std::string& id : transitions_touching_clip(scene, clip_id)) {
    const auto located = locate_transition(scene, id);
    if (!located || located->clip_id == clip_id) continue;
    Json* clip = find_clip_mut(scene, located->clip_id);
    if (clip == nullptr || !clip->is_object()) continue;
    if (remove_member_moving_last(*clip, located->member)) ++removed;
  }
  return removed;
}

}  // namespace lt::engine
