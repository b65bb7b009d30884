// Transitions between neighbouring clips of a track.
#include "canvas_draw/transition_draw.hpp"

#include <algorithm>
#include <cmath>

#include "canvas_draw/effect_chain.hpp"
#include "canvas_draw/object_draw.hpp"
#include "lt/engine/transitions/transition_timing.hpp"

namespace lt::app::canvas_draw {
namespace {

bool takes_part(const engine::ClipModel& clip) {
  return !clip.hidden && !clip.asMask && clip.objectType != "adjustment";
}

bool is_side(const std::vector<ActiveTransition>& list, std::size_t index) {
  return transition_of_side(list, index) != nullptr;
}

struct ClipSpanFrames {
  double start = 0, end = 0;
};
ClipSpanFrames span_of(const engine::ClipModel& clip, double ppf) {
  const double start = clip.left / ppf;
  return {start, start + std::max(clip.duration, 1.0)};
}

// Source frames beyond the clip's own span that a media or nested side may show.
std::pair<double, double> head_and_tail(const DrawScope& scope, const engine::ClipModel& clip) {
  const engine::SceneModel* nested =
      clip.nestedTimelineId ? engine::find_comp_by_id(scope.root, *clip.nestedTimelineId) : nullptr;
  const bool media = clip.mediaPath.has_value() || clip.mediaKind.has_value();
  if (!media && nested == nullptr) return {0, 0};
  double length = 0;
  if (clip.mediaFrames) {
    length = *clip.mediaFrames;
  } else if (nested != nullptr && nested->duration > 0) {
    length = nested->duration;
  }
  const double tail = length > 0 ? std::max(length - clip.sourceIn - clip.duration, 0.0) : 0.0;
  return {std::max(clip.sourceIn, 0.0), tail};
}

double held_frame(const DrawScope& scope, const engine::ClipModel& clip, double frame, double ppf) {
  const auto span = span_of(clip, ppf);
  const auto [head, tail] = head_and_tail(scope, clip);
  return engine::transition_sample_frame(frame, span.start, span.end, head, tail);
}

// Extras become effect entries; a peaking extra's size-like params follow sin(p π).
std::vector<engine::EffectStackEntry> extra_effects(const engine::TransitionSpec& spec, double progress) {
  std::vector<engine::EffectStackEntry> stack;
  if (!spec.extras.is_array()) return stack;
  const double m = std::sin(progress * 3.141592653589793);
  for (const Json& extra : spec.extras) {
    if (!extra.is_object()) continue;
    const auto cap = extra.find("cap");
    const auto params = extra.find("params");
    if (cap == extra.end() || !cap->is_string() || params == extra.end() || !params->is_object()) continue;
    engine::EffectStackEntry entry{"tr_" + cap->get<std::string>(), cap->get<std::string>(), *params};
    const auto peak = extra.find("peak");
    if (peak != extra.end() && peak->is_boolean() && peak->get<bool>()) {
      for (const char* name : {"size", "length", "amount", "strength"}) {
        auto it = entry.params.find(name);
        if (it != entry.params.end() && it->is_number()) *it = it->get<double>() * m;
      }
    }
    stack.push_back(std::move(entry));
  }
  return stack;
}

}  // namespace

const ActiveTransition* transition_of_side(const std::vector<ActiveTransition>& list, std::size_t index) {
  for (const ActiveTransition& t : list) {
    if (t.outgoing == index || t.incoming == index) return &t;
  }
  return nullptr;
}

std::vector<ActiveTransition> active_transitions_at(const engine::TrackModel& track, double frame, double ppf) {
  std::vector<ActiveTransition> list;
  const auto& clips = track.clips;
  const bool any = std::any_of(clips.begin(), clips.end(), [](const engine::ClipModel& c) {
    return c.transitionIn.has_value() || c.transitionOut.has_value();
  });
  if (!any) return list;
  for (std::size_t j = 0; j < clips.size(); ++j) {
    const engine::ClipModel& clip = clips[j];
    if (!takes_part(clip)) continue;
    const auto [e, d] = span_of(clip, ppf);
    if (clip.transitionIn) {
      if (auto spec = engine::read_transition(*clip.transitionIn)) {
        if (spec->a) {
          const auto k = std::find_if(clips.begin(), clips.end(),
                                      [&](const engine::ClipModel& c) { return c.id == *spec->a; });
          if (k != clips.end() && takes_part(*k)) {
            const std::size_t ki = static_cast<std::size_t>(k - clips.begin());
            const auto other = span_of(*k, ppf);
            const auto window = engine::transition_span(e, spec->frames, spec->align);
            const bool fits = std::abs(other.end - e) <= 0.5 && window.start >= other.start - 1e-6 &&
                              window.end <= d + 1e-6;
            if (fits && window.start <= frame && frame < window.end && !is_side(list, ki) && !is_side(list, j)) {
              list.push_back({ki, j, *spec, j, window.start});
            }
          }
        } else {
          const double end = e + spec->frames;
          if (end <= d + 1e-6 && e <= frame && frame < end && !is_side(list, j)) {
            list.push_back({std::nullopt, j, *spec, j, e});
          }
        }
      }
    }
    if (clip.transitionOut) {
      if (auto spec = engine::read_transition(*clip.transitionOut)) {
        const double first = d - spec->frames;
        if (first >= e - 1e-6 && first <= frame && frame < d && !is_side(list, j)) {
          list.push_back({j, std::nullopt, *spec, j, first});
        }
      }
    }
  }
  return list;
}

void draw_transition(const DrawScope& scope, const ScopeCall& call, const engine::TrackModel& track,
                     const ActiveTransition& transition) {
  render::Renderer& renderer = scope.renderer;
  const double ppf = call.scene.ppf > 0 ? call.scene.ppf : 1.0;
  const double progress = engine::transition_progress(call.frame, transition.start, transition.spec);
  engine::TransitionSpec spec = transition.spec;
  if (spec.type == "morph") {
    // The in-between outline object is not built yet: two sides dissolve and say so.
    if (transition.outgoing && transition.incoming) {
      scope.report.report_note("morph needs two objects of one kind; these dissolve");
    }
    spec.type = "dissolve";
  }
  const auto draw_side = [&](const std::optional<std::size_t>& index) {
    render::RenderTarget picture = take_layer(renderer, call.target);
    if (index) {
      const engine::ClipModel& clip = track.clips[*index];
      set_held_object_id(clip.id);
      draw_scope_again(scope, call, picture, DrawFilter{DrawFilter::Kind::Clip, clip.id},
                       held_frame(scope, clip, call.frame, ppf));
      set_held_object_id(std::nullopt);
    }
    return picture;
  };
  render::RenderTarget a = draw_side(transition.outgoing);
  render::RenderTarget b = draw_side(transition.incoming);
  // A kind without a pixel look of its own dissolves, so neither clip vanishes during it.
  auto look = engine::transition_look(spec, progress);
  if (!look) {
    spec.type = "dissolve";
    look = engine::transition_look(spec, progress);
  }
  render::RenderTarget combined = take_layer(renderer, call.target);
  render::FxUniforms u;
  const auto flag = [](bool on) { return on ? 1.0f : 0.0f; };
  u.mode = {100.0f + static_cast<float>(look ? look->kind : 0), look ? look->softness : 0,
            look ? look->amount : 0, look ? look->blur : 0};
  if (look) {
    u.dir = {look->direction_x, look->direction_y, look->centre_x, look->centre_y};
    u.colour = {flag(look->box), flag(look->over), flag(look->inward), 0};
  }
  u.extra = {call.view.x, call.view.y, call.view.width, call.view.height};
  u.t = look ? look->progress : static_cast<float>(std::clamp(progress, 0.0, 1.0));
  render::fx_pass(renderer, combined, a, b, u);
  render::recycle_target(renderer, std::move(a));
  render::recycle_target(renderer, std::move(b));
  const auto extras = extra_effects(transition.spec, progress);
  if (!extras.empty()) {
    EffectFrame frame;
    frame.scale = call.view.width / 1920.0f;
    frame.width = call.view.width;
    frame.height = call.view.height;
    frame.origin_x = call.view.x;
    frame.origin_y = call.view.y;
    frame.centre_x = call.view.x + call.view.width / 2;
    frame.centre_y = call.view.y + call.view.height / 2;
    combined = apply_effect_stack(renderer, std::move(combined), extras, frame);
  }
  draw_picture(renderer, call.target, combined);
  render::recycle_target(renderer, std::move(combined));
  scope.report.drawn += 1;
}

}  // namespace lt::app::canvas_draw
