#include "lt/engine/stagger/stagger_rows.hpp"

#include <array>

#include "lt/engine/animation/sampling.hpp"
#include "lt/engine/read_model/clip_queries.hpp"

namespace lt::engine {
namespace {

constexpr std::array<RelativeParam, 5> kRelativeParams = {RelativeParam::Position, RelativeParam::Scale,
                                                          RelativeParam::Rotation, RelativeParam::Anchor,
                                                          RelativeParam::Opacity};
constexpr std::array<RelativeParam, 4> kTransformParams = {RelativeParam::Position, RelativeParam::Scale,
                                                           RelativeParam::Rotation, RelativeParam::Opacity};

struct RelativeParamNames {
  std::string_view param;
  std::string_view label;
};
constexpr std::array<RelativeParamNames, 5> kRelativeNames = {{{"position", "Position"},
                                                               {"scale", "Scale"},
                                                               {"rotation", "Rotation"},
                                                               {"anchor", "Anchor"},
                                                               {"opacity", "Opacity"}}};

std::string_view param_name(RelativeParam param) { return kRelativeNames.at(static_cast<std::size_t>(param)).param; }

StaggerRow relative_row(RelativeParam param) {
  StaggerRow row;
  row.kind = StaggerRow::Kind::Relative;
  row.param = param;
  return row;
}

StaggerRow transform_row(RelativeParam param) {
  StaggerRow row;
  row.kind = StaggerRow::Kind::Transform;
  row.param = param;
  return row;
}

StaggerRow paint_row(StaggerPaint paint, StaggerChannel channel) {
  StaggerRow row;
  row.kind = StaggerRow::Kind::Paint;
  row.paint = paint;
  row.channel = channel;
  row.cap = paint == StaggerPaint::Stroke ? "text.outline" : "text.fill";
  return row;
}

StaggerRow blur_row(std::string id) {
  StaggerRow row;
  row.kind = StaggerRow::Kind::BlurEffect;
  row.entry_id = std::move(id);
  return row;
}

const ClipEntryModel* first_entry_with_cap(const ClipModel& clip, std::string_view cap) {
  for (const ClipEntryModel& entry : clip.entries) {
    if (entry.cap == cap) return &entry;
  }
  return nullptr;
}

std::string_view channel_name(StaggerChannel channel) { return channel == StaggerChannel::Blur ? "blur" : "opacity"; }

std::optional<std::string> paint_key(const ClipModel& clip, std::string_view cap, StaggerChannel channel) {
  const ClipEntryModel* entry = first_entry_with_cap(clip, cap);
  if (entry == nullptr) return std::nullopt;
  return "src." + entry->id + "." + std::string(channel_name(channel));
}

std::optional<double> number_of(const std::optional<Json>& value) {
  if (value && value->is_number()) return value->get<double>();
  return std::nullopt;
}

// First two items of an array when both are numbers.
std::optional<std::pair<double, double>> leading_pair(const std::optional<Json>& value) {
  if (!value || !value->is_array() || value->size() < 2 || !(*value)[0].is_number() || !(*value)[1].is_number()) {
    return std::nullopt;
  }
  return std::pair{(*value)[0].get<double>(), (*value)[1].get<double>()};
}

double not_below_zero(double t) { return t > 0 ? t : 0.0; }

void apply_relative_sample(StaggerPartValues& values, RelativeParam param, const std::optional<Json>& sample) {
  switch (param) {
    case RelativeParam::Position:
      if (const auto p = leading_pair(sample)) std::tie(values.position_x, values.position_y) = *p;
      break;
    case RelativeParam::Scale:
      if (const auto n = number_of(sample)) {
        values.scale_x = values.scale_y = *n;
      } else if (const auto p = leading_pair(sample)) {
        std::tie(values.scale_x, values.scale_y) = *p;
      }
      break;
    case RelativeParam::Rotation:
      if (const auto n = number_of(sample)) values.rotation = *n;
      break;
    case RelativeParam::Anchor:
      if (sample && sample->is_array() && sample->size() == 2) {
        if (const auto p = leading_pair(sample)) std::tie(values.anchor_x, values.anchor_y) = *p;
      }
      break;
    case RelativeParam::Opacity:
      if (const auto n = number_of(sample)) values.opacity = *n;
      break;
  }
}

}  // namespace

std::optional<std::string> relative_row_key(const ClipModel& clip, RelativeParam param) {
  const ClipEntryModel* entry = first_entry_with_cap(clip, "text.relative");
  if (entry == nullptr) return std::nullopt;
  return "src." + entry->id + "." + std::string(param_name(param));
}

std::string_view relative_row_label(RelativeParam param) {
  return kRelativeNames.at(static_cast<std::size_t>(param)).label;
}

Json relative_row_identity(RelativeParam param) {
  switch (param) {
    case RelativeParam::Scale:
      return Json::array({1, 1});
    case RelativeParam::Rotation:
      return 0;
    case RelativeParam::Opacity:
      return 1;
    case RelativeParam::Position:
    case RelativeParam::Anchor:
      break;
  }
  return Json::array({0, 0});
}

bool relative_row_is_pair(RelativeParam param) {
  return param == RelativeParam::Position || param == RelativeParam::Scale || param == RelativeParam::Anchor;
}

std::vector<const ClipEntryModel*> find_blur_effect(const ClipModel& clip) {
  std::vector<const ClipEntryModel*> found;
  for (const ClipEntryModel& entry : clip.entries) {
    if (entry.container == "effects" && entry.cap == "blur") found.push_back(&entry);
  }
  return found;
}

const ClipEntryModel* find_blur_effect(const ClipModel& clip, std::string_view id) {
  for (const ClipEntryModel* entry : find_blur_effect(clip)) {
    if (entry->id == id) return entry;
  }
  return nullptr;
}

std::optional<StaggerRow> stagger_row_of_key(const ClipModel& clip, std::string_view key) {
  for (const RelativeParam param : kRelativeParams) {
    if (key == "text." + std::string(param_name(param)) || relative_row_key(clip, param) == key)
      return relative_row(param);
  }
  struct TransformName {
    std::string_view names[3];
    RelativeParam param;
  };
  static constexpr std::array<TransformName, 4> kTransformNames = {{
      {{"size", "scale", "transform.scale"}, RelativeParam::Scale},
      {{"angle", "rotation", "transform.rotation"}, RelativeParam::Rotation},
      {{"blend", "opacity", "transform.opacity"}, RelativeParam::Opacity},
      {{"center", "position", "transform.position"}, RelativeParam::Position},
  }};
  for (const TransformName& t : kTransformNames) {
    for (std::string_view name : t.names) {
      if (key == name) return transform_row(t.param);
    }
  }
  static constexpr std::array<std::pair<std::string_view, RelativeParam>, 4> kOwnNames = {
      {{"center", RelativeParam::Position},
       {"size", RelativeParam::Scale},
       {"angle", RelativeParam::Rotation},
       {"blend", RelativeParam::Opacity}}};
  for (const auto& [name, param] : kOwnNames) {
    if (model_param_key(clip, name) == key) return transform_row(param);
  }
  if (key == "blur" || key == "softness") return paint_row(StaggerPaint::Fill, StaggerChannel::Blur);
  for (const StaggerPaint paint : {StaggerPaint::Fill, StaggerPaint::Stroke}) {
    const std::string word = paint == StaggerPaint::Fill ? "fill" : "stroke";
    const std::string_view cap = paint == StaggerPaint::Fill ? "text.fill" : "text.outline";
    if (key == word + ".opacity" || paint_key(clip, cap, StaggerChannel::Opacity) == key) {
      return paint_row(paint, StaggerChannel::Opacity);
    }
    if (key == word + ".blur" || paint_key(clip, cap, StaggerChannel::Blur) == key) {
      return paint_row(paint, StaggerChannel::Blur);
    }
  }
  if (key == "blur.size") {
    const auto blurs = find_blur_effect(clip);
    if (blurs.empty()) return std::nullopt;
    return blur_row(blurs.front()->id);
  }
  if (key.starts_with("fx.")) {
    const std::string_view rest = key.substr(3);
    const std::string_view id = rest.substr(0, rest.find('.'));
    if (const ClipEntryModel* blur = find_blur_effect(clip, id)) return blur_row(blur->id);
  }
  return std::nullopt;
}

std::optional<std::string> stagger_slot_model_key(const ClipModel& clip, const StaggerRow& row) {
  switch (row.kind) {
    case StaggerRow::Kind::Relative:
    case StaggerRow::Kind::Transform:
      return relative_row_key(clip, row.param);
    case StaggerRow::Kind::Paint:
      return paint_key(clip, row.cap, row.channel);
    case StaggerRow::Kind::BlurEffect:
      break;
  }
  return "fx." + row.entry_id + ".size";
}

std::string stagger_slot_design_key(const ClipModel& clip, const StaggerRow& row) {
  switch (row.kind) {
    case StaggerRow::Kind::Relative:
      return "text." + std::string(param_name(row.param));
    case StaggerRow::Kind::Transform:
      return "transform." + std::string(param_name(row.param));
    case StaggerRow::Kind::Paint:
      return std::string(row.cap == "text.outline" ? "stroke." : "fill.") + std::string(channel_name(row.channel));
    case StaggerRow::Kind::BlurEffect:
      break;
  }
  const auto blurs = find_blur_effect(clip);
  for (std::size_t k = 0; k < blurs.size(); ++k) {
    if (blurs[k]->id == row.entry_id) return k == 0 ? "blur.size" : "blur" + std::to_string(k + 1) + ".size";
  }
  return "blur.size";
}

std::vector<StaggerSlotOption> stagger_row_labels(const ClipModel& clip) {
  std::vector<std::pair<std::string, StaggerRow>> candidates;
  for (const RelativeParam param : kRelativeParams) {
    candidates.emplace_back("Relative transform " + std::string(relative_row_label(param)), relative_row(param));
  }
  for (const RelativeParam param : kTransformParams) {
    candidates.emplace_back(
        "Transform " + std::string(relative_row_label(param)) + " -- its keys move onto the relative row",
        transform_row(param));
  }
  candidates.emplace_back("Fill Opacity", paint_row(StaggerPaint::Fill, StaggerChannel::Opacity));
  candidates.emplace_back("Fill Blur", paint_row(StaggerPaint::Fill, StaggerChannel::Blur));
  candidates.emplace_back("Stroke Opacity", paint_row(StaggerPaint::Stroke, StaggerChannel::Opacity));
  candidates.emplace_back("Stroke Blur", paint_row(StaggerPaint::Stroke, StaggerChannel::Blur));
  for (const ClipEntryModel* blur : find_blur_effect(clip))
    candidates.emplace_back("Gaussian blur Size", blur_row(blur->id));

  std::vector<StaggerSlotOption> offered;
  for (auto& [label, row] : candidates) {
    auto key = stagger_slot_model_key(clip, row);
    if (!key) continue;
    std::string design = stagger_slot_design_key(clip, row);
    offered.push_back({std::move(label), std::move(row), std::move(*key), std::move(design)});
  }
  return offered;
}

std::optional<Json> stagger_sample_property(const ClipModel& clip, std::string_view key, double frame) {
  const auto it = clip.properties.find(std::string(key));
  if (it == clip.properties.end()) return std::nullopt;
  if (!it->second.keyframes.empty()) return sample_keyframes_at(it->second.keyframes, frame, ScalarHint::unset);
  return it->second.static_value;
}

bool relative_rows_in_use(const ClipModel& clip) {
  for (const RelativeParam param : kRelativeParams) {
    const auto key = relative_row_key(clip, param);
    if (!key) return false;
    const auto it = clip.properties.find(*key);
    if (it == clip.properties.end()) continue;
    if (!it->second.keyframes.empty()) return true;
    if (it->second.static_value &&
        !json_values_match(*it->second.static_value, relative_row_identity(param), kRestingTolerance))
      return true;
  }
  return false;
}

StaggerPartValues stagger_part_values(const ClipModel& clip, const std::optional<StaggerCard>& card, double frame,
                                      double delay) {
  // A card that is off plays nothing.
  const StaggerCard* counts = card && card->on ? &*card : nullptr;
  StaggerPartValues values;
  for (const RelativeParam param : kRelativeParams) {
    const auto key = relative_row_key(clip, param);
    if (!key) break;
    const bool delayed = counts != nullptr && stagger_card_connects(*counts, *key);
    apply_relative_sample(values, param, stagger_sample_property(clip, *key, delayed ? frame - delay : frame));
  }
  if (counts == nullptr) return values;
  for (const std::string& key : counts->connected) {
    const auto row = stagger_row_of_key(clip, key);
    if (!row) continue;
    if (row->kind == StaggerRow::Kind::Paint) {
      const auto t = number_of(stagger_sample_property(clip, key, frame - delay));
      if (!t) continue;
      const bool fill = row->paint == StaggerPaint::Fill;
      if (row->channel == StaggerChannel::Opacity) {
        (fill ? values.fill_opacity : values.stroke_opacity) = *t;
      } else {
        (fill ? values.fill_blur : values.stroke_blur) = not_below_zero(*t);
      }
    } else if (row->kind == StaggerRow::Kind::BlurEffect) {
      const auto& off = clip.switchedOffEffects;
      if (std::find(off.begin(), off.end(), row->entry_id) != off.end()) continue;
      if (const auto t = number_of(stagger_sample_property(clip, key, frame - delay)))
        values.extra_blur += not_below_zero(*t);
    }
  }
  return values;
}

StaggerBy relative_rows_level(const ClipModel& clip) {
  const ClipEntryModel* entry = first_entry_with_cap(clip, "text.relative");
  if (entry == nullptr) return StaggerBy::Word;
  const auto it = clip.properties.find("src." + entry->id + ".level");
  if (it == clip.properties.end() || !it->second.static_value || !it->second.static_value->is_string()) {
    return StaggerBy::Word;
  }
  const std::string& level = it->second.static_value->get_ref<const std::string&>();
  if (level == "character") return StaggerBy::Character;
  if (level == "line") return StaggerBy::Line;
  return StaggerBy::Word;
}

std::optional<StaggerBy> stagger_level_conflict(const ClipModel& clip) {
  if (!clip.stagger || clip.stagger->by == StaggerBy::All) return std::nullopt;
  for (const std::string& key : clip.stagger->connected) {
    const auto row = stagger_row_of_key(clip, key);
    if (!row || (row->kind != StaggerRow::Kind::Relative && row->kind != StaggerRow::Kind::Transform)) continue;
    if (relative_rows_level(clip) == clip.stagger->by) return std::nullopt;
    return clip.stagger->by;
  }
  return std::nullopt;
}

}  // namespace lt::engine
