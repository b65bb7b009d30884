#include <algorithm>
#include <cmath>

#include "key_tracks.hpp"
#include "kind_compiles.hpp"
#include "lt/app/text/text_direction.hpp"
#include "lt/engine/stagger/stagger_rows.hpp"
#include "lt/engine/stagger/stagger_timing.hpp"
#include "lt/engine/text/text_entry_points.hpp"
#include "payload_numbers.hpp"

namespace lt::app::kelve {
namespace {

using engine::ClipModel;
using engine::RelativeParam;
using engine::StaggerPartValues;

struct PaintLayer {
  int number = 1;
  double opacity = 1;
  double blur = 0;
};

struct Samples {
  std::vector<std::int64_t> frames;
  std::vector<StaggerPartValues> values;
  std::vector<PaintLayer> layers;
  std::string level;
};

// A flat run keeps only its ends; a difference that is not a number is no change.
Json sampled_keys(const std::vector<std::int64_t>& frames, const std::vector<double>& values) {
  Json keys = Json::array();
  const auto changed = [](double a, double b) { return std::abs(a - b) > 1e-9; };
  for (size_t i = 0; i < frames.size(); ++i) {
    const bool keep =
        i == 0 || i + 1 == frames.size() || changed(values[i], values[i - 1]) || changed(values[i], values[i + 1]);
    if (keep) keys.push_back(sampled_key_json(frames[i], double_json(values[i])));
  }
  return keys;
}

template <class Pick>
std::vector<double> values_of(const Samples& samples, Pick pick) {
  std::vector<double> out;
  for (const StaggerPartValues& s : samples.values) out.push_back(pick(s));
  return out;
}

std::optional<engine::StaggerRow> slot_row(const ClipModel& clip, const std::string& slot) {
  return engine::stagger_row_of_key(clip, slot);
}

bool slot_drives_layer(const ClipModel& clip, const engine::StaggerCard* card, int layer,
                       engine::StaggerChannel channel) {
  if (card == nullptr || layer > 2) return false;
  for (const std::string& slot : card->connected) {
    const auto row = slot_row(clip, slot);
    if (!row || row->kind != engine::StaggerRow::Kind::Paint || row->channel != channel) continue;
    if ((row->paint == engine::StaggerPaint::Fill ? 1 : 2) == layer) return true;
  }
  return false;
}

std::pair<Json, Json> follower_tracks(const std::vector<int>& kinds, bool staggered, const Samples& samples,
                                      float width, float height, const ClipModel& clip,
                                      const engine::StaggerCard* card) {
  Json scalars = Json::object(), points = Json::object();
  const auto point = [&](auto x, auto y) {
    Json p = Json::object();
    p["x"] = sampled_keys(samples.frames, values_of(samples, x));
    p["y"] = sampled_keys(samples.frames, values_of(samples, y));
    return p;
  };
  const double aspect = static_cast<double>(height);
  for (int kind : kinds) {
    switch (static_cast<RelativeParam>(kind)) {
      case RelativeParam::Position:
        points[samples.level + "Offset"] = point([](const auto& s) { return s.position_x; },
                                                 [&](const auto& s) { return aspect * s.position_y / width; });
        break;
      case RelativeParam::Scale:
        scalars[samples.level + "SizeX"] =
            sampled_keys(samples.frames, values_of(samples, [](const auto& s) { return s.scale_x; }));
        scalars[samples.level + "SizeY"] =
            sampled_keys(samples.frames, values_of(samples, [](const auto& s) { return s.scale_y; }));
        break;
      case RelativeParam::Rotation:
        scalars[samples.level + "AngleZ"] =
            sampled_keys(samples.frames, values_of(samples, [](const auto& s) { return s.rotation; }));
        break;
      case RelativeParam::Anchor:
        points[samples.level + "Pivot"] =
            point([](const auto& s) { return s.anchor_x; }, [&](const auto& s) { return aspect * s.anchor_y / width; });
        break;
      case RelativeParam::Opacity:
        for (const PaintLayer& layer : samples.layers) {
          if (staggered && slot_drives_layer(clip, card, layer.number, engine::StaggerChannel::Opacity)) continue;
          scalars[fmt::format("Opacity{}", layer.number)] = sampled_keys(
              samples.frames, values_of(samples, [&](const auto& s) { return s.opacity * layer.opacity; }));
        }
        break;
    }
  }
  if (!staggered) return {scalars, points};
  for (const PaintLayer& layer : samples.layers) {
    const bool fill = layer.number == 1;
    if (slot_drives_layer(clip, card, layer.number, engine::StaggerChannel::Opacity)) {
      scalars[fmt::format("Opacity{}", layer.number)] =
          sampled_keys(samples.frames, values_of(samples, [&](const auto& s) {
                         const auto& override_value = fill ? s.fill_opacity : s.stroke_opacity;
                         return override_value.value_or(layer.opacity) * s.opacity;
                       }));
    }
    if (slot_drives_layer(clip, card, layer.number, engine::StaggerChannel::Blur)) {
      Json keys = sampled_keys(samples.frames, values_of(samples, [&](const auto& s) {
                                 return (fill ? s.fill_blur : s.stroke_blur).value_or(layer.blur);
                               }));
      scalars[fmt::format("SoftnessX{}", layer.number)] = keys;
      scalars[fmt::format("SoftnessY{}", layer.number)] = std::move(keys);
    }
  }
  return {scalars, points};
}

std::int64_t signed_member(const Json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || !it->is_number_integer()) return 0;
  if (it->is_number_unsigned() && it->get<std::uint64_t>() > 9223372036854775807ull) return 0;
  return it->get<std::int64_t>();
}

std::vector<PaintLayer> paint_layers(const Json& object) {
  std::vector<PaintLayer> layers;
  auto list = object.find("text_layers");
  if (list == object.end() || !list->is_array()) return layers;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& layer = (*list)[i];
    const Json on = layer.is_object() ? layer.value("on", Json()) : Json();
    if (!(on.is_boolean() ? on.get<bool>() : i == 0)) continue;
    const Json params = layer.is_object() ? layer.value("params", Json::object()) : Json::object();
    if (params.is_object() && params.value("paint", Json()) == Json("none")) continue;
    const Json opacity = params.is_object() ? params.value("opacity", Json()) : Json();
    const Json blur = params.is_object() ? params.value("blur", Json()) : Json();
    layers.push_back({static_cast<int>(i + 1), opacity.is_number() ? opacity.get<double>() : 1.0,
                      blur.is_number() ? blur.get<double>() : 0.0});
  }
  return layers;
}

bool moves(const Samples& samples, int kind) {
  const auto off = [](double v, double rest) { return !(v == rest); };
  for (const StaggerPartValues& s : samples.values) {
    switch (static_cast<RelativeParam>(kind)) {
      case RelativeParam::Position:
        if (off(s.position_x, 0) || off(s.position_y, 0)) return true;
        break;
      case RelativeParam::Scale:
        if (off(s.scale_x, 1) || off(s.scale_y, 1)) return true;
        break;
      case RelativeParam::Rotation:
        if (off(s.rotation, 0)) return true;
        break;
      case RelativeParam::Anchor:
        if (off(s.anchor_x, 0) || off(s.anchor_y, 0)) return true;
        break;
      case RelativeParam::Opacity:
        if (off(s.opacity, 1)) return true;
        break;
    }
  }
  return false;
}

Json follower_json(std::uint8_t order, std::uint8_t delay_type, double delay, std::pair<Json, Json> tracks) {
  Json follower = Json::object();
  follower["order"] = order;
  follower["delay_type"] = delay_type;
  follower["delay"] = double_json(delay);
  follower["scalars"] = std::move(tracks.first);
  follower["points"] = std::move(tracks.second);
  return follower;
}

}  // namespace

void compile_text_stagger(const ClipModel& clip, Json& object, float width, float height, double frame_cap,
                          std::vector<std::string>& notes) {
  const bool active = clip.stagger && engine::stagger_card_active(*clip.stagger);
  if (clip.objectType != "text") {
    if (active) {
      object["_refused"] = Json::array(
          {fmt::format("{}: a Stagger plays the words of a text, and this is a {}", clip.id, clip.objectType)});
    }
    return;
  }
  if (!active && !engine::relative_rows_in_use(clip)) return;
  const engine::StaggerCard* card = active ? &*clip.stagger : nullptr;
  const std::optional<engine::StaggerCard> card_or_none = active ? clip.stagger : std::nullopt;

  Samples samples;
  const std::int64_t s = signed_member(object, "source_in");
  std::int64_t d = std::max<std::int64_t>(signed_member(object, "duration_frames"), 1);
  if (static_cast<double>(d) > frame_cap) {
    d = static_cast<std::int64_t>(frame_cap);
    notes.push_back(fmt::format("{}: the stagger samples were cut after {} frames", clip.id, d));
  }
  for (std::int64_t f = s; f <= s + d; ++f) samples.frames.push_back(f);
  samples.layers = paint_layers(object);
  samples.level = std::string(engine::level_label(engine::relative_rows_level(clip)));
  for (std::int64_t f : samples.frames) {
    samples.values.push_back(engine::stagger_part_values(clip, card_or_none, static_cast<double>(f), 0.0));
  }

  std::vector<int> slotted, loose;
  for (int kind = 0; kind <= 4; ++kind) {
    if (!moves(samples, kind)) continue;
    const auto key = engine::relative_row_key(clip, static_cast<RelativeParam>(kind));
    const bool is_slotted = card != nullptr && key && engine::stagger_card_connects(*card, *key);
    (is_slotted ? slotted : loose).push_back(kind);
  }

  Json followers = Json::array();
  std::optional<Json> first;
  if (card != nullptr) {
    bool paint_slot = false;
    for (const PaintLayer& layer : samples.layers) {
      paint_slot = paint_slot || slot_drives_layer(clip, card, layer.number, engine::StaggerChannel::Opacity) ||
                   slot_drives_layer(clip, card, layer.number, engine::StaggerChannel::Blur);
    }
    if (!slotted.empty() || paint_slot) {
      auto tracks = follower_tracks(slotted, true, samples, width, height, clip, card);
      engine::StaggerTextAnimator settings = engine::stagger_text_animator(*card);
      const Json direction = object.value("reading_direction", Json());
      const bool rtl = direction == Json("rtl")   ? true
                       : direction == Json("ltr") ? false
                                                  : first_strong_is_rtl(clip.text);
      const auto order = engine::visual_char_order(clip.text, rtl);
      bool reordered = false;
      if (order) {
        for (size_t j = 0; j < order->size(); ++j) reordered = reordered || (*order)[j] != j;
      }
      if (reordered && settings.status != 1) settings = {0.0, 6, 1, 2};
      Json follower = follower_json(settings.order, settings.delay_type, settings.delay, std::move(tracks));
      if (settings.status == 2) {
        const auto plan = engine::stagger_delays(clip.text, *card);
        std::vector<double> delays = plan.char_delays;
        if (reordered) {
          delays.clear();
          for (std::uint32_t index : *order)
            delays.push_back(index < plan.char_delays.size() ? plan.char_delays[index] : 0.0);
        }
        Json curve = Json::array();
        for (const auto& [index, delay] : engine::value_run_starts(delays)) {
          curve.push_back(Json::array({static_cast<std::uint64_t>(index), double_json(delay)}));
        }
        follower["delay_curve"] = std::move(curve);
      }
      first = follower;
      followers.push_back(std::move(follower));
    }
  }
  if (!loose.empty()) {
    auto [scalars, points] = follower_tracks(loose, false, samples, width, height, clip, card);
    if (first) {
      for (const auto& [name, value] : (*first)["scalars"].items()) {
        scalars.erase(name);
      }
      for (const auto& [name, value] : (*first)["points"].items()) {
        points.erase(name);
      }
    }
    if (!scalars.empty() || !points.empty()) followers.push_back(follower_json(0, 1, 0.0, {scalars, points}));
  }

  Json stagger = Json::object();
  if (!followers.empty()) stagger["followers"] = std::move(followers);
  if (card != nullptr && !clip.text.empty()) {
    bool effect_slot = false;
    for (const std::string& slot : card->connected) {
      const auto row = slot_row(clip, slot);
      if (!row || row->kind != engine::StaggerRow::Kind::BlurEffect) continue;
      effect_slot = effect_slot || std::find(clip.switchedOffEffects.begin(), clip.switchedOffEffects.end(),
                                             row->entry_id) == clip.switchedOffEffects.end();
    }
    if (effect_slot) {
      const auto plan = engine::stagger_delays(clip.text, *card);
      const auto windows = engine::stagger_part_ranges(clip.text, card->by);
      Json parts = Json::array();
      for (size_t i = 0; i < windows.size(); ++i) {
        const double delay = i < plan.part_delays.size() ? plan.part_delays[i] : 0.0;
        std::vector<double> blur;
        for (std::int64_t f : samples.frames) {
          blur.push_back(engine::stagger_part_values(clip, card_or_none, static_cast<double>(f), delay).extra_blur);
        }
        Json part = Json::object();
        part["start"] = double_json(windows[i].first);
        part["end"] = double_json(windows[i].second);
        part["blur_keyframes"] = sampled_keys(samples.frames, blur);
        parts.push_back(std::move(part));
      }
      stagger["copies"] = Json::object({{"parts", std::move(parts)}});
    }
  }
  if (!stagger.empty()) object["stagger"] = std::move(stagger);
}

}  // namespace lt::app::kelve
