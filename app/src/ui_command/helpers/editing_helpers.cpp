#include "lt/app/ui_command/helpers/editing_helpers.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "lt/engine/document_edits/clips.hpp"
#include "lt/engine/read_model/clip_queries.hpp"
#include "lt/engine/read_model/property_reading.hpp"
#include "lt/units/text_keys/text_key_schema.hpp"

namespace lt::app {
namespace {

bool one_of(const std::optional<std::string>& word, std::initializer_list<std::string_view> words) {
  return word && std::ranges::find(words, std::string_view(*word)) != words.end();
}

bool has_id(const Json& clip, std::string_view id) {
  const Json* value = find_member(clip, "id");
  return value != nullptr && value->is_string() && value->get_ref<const std::string&>() == id;
}

}  // namespace

bool is_null_object(const engine::ClipModel* clip) { return clip != nullptr && clip->objectType == "null"; }

std::optional<Json> deprecation_notice_or_text_key(std::optional<Json> found, std::string_view key) {
  if (found) return found;
  return units::deprecated_text_key(key);
}

std::optional<Json> preset_refusal(const Json* reply) {
  const Json* refusal = reply != nullptr ? find_member(*reply, "refusal") : nullptr;
  if (refusal == nullptr) return std::nullopt;
  return *refusal;
}

bool is_slot_fit_value(const std::optional<std::string>& word) {
  return one_of(word, {"cover", "native", "contain", "stretch"});
}

bool is_slot_alpha_value(const std::optional<std::string>& word) {
  return one_of(word, {"opaque", "allowed", "required"});
}

std::optional<std::size_t> clip_index_by_id(const std::optional<std::string>& id,
                                            const std::vector<TimelineRow>& items) {
  if (!id) return std::nullopt;
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (items[k].id == *id) return k;
  }
  return std::nullopt;
}

const engine::ClipModel* scene_clip_for_item(const engine::SceneModel* scene, const std::vector<TimelineRow>& items,
                                             bool hit, std::size_t index) {
  if (!hit || index >= items.size()) return nullptr;
  return scene_clip_by_id(items[index].id, scene);
}

std::optional<std::pair<double, double>> clip_centre_at_playhead(bool guard, const engine::SceneModel* scene,
                                                                 std::string_view clip_id, double playhead) {
  if (!guard) return std::nullopt;
  const engine::ClipModel* clip = scene_clip_by_id(std::string(clip_id), scene);
  if (clip == nullptr) return std::nullopt;
  const double ppf = scene->ppf > 0 ? scene->ppf : 1.0;
  const double frame = std::max(0.0, playhead - clip->left / ppf + clip->sourceIn);
  return engine::property_pair_at(*clip, "center", frame, {0.5, 0.5});
}

const Json* operand_clips(const Json* operand) {
  const Json* clips = operand != nullptr ? find_member(*operand, "clips") : nullptr;
  return clips != nullptr && clips->is_array() ? clips : nullptr;
}

const Json* clip_in_list_by_id(const Json& clips, std::string_view clip_id) {
  if (!clips.is_array()) return nullptr;
  for (const Json& clip : clips) {
    if (has_id(clip, clip_id)) return &clip;
  }
  return nullptr;
}

const Json* boolean_operand_clip(const Json& operands, std::string_view clip_id) {
  if (!operands.is_array()) return nullptr;
  for (const Json& operand : operands) {
    if (const Json* clips = operand_clips(&operand)) {
      if (const Json* clip = clip_in_list_by_id(*clips, clip_id)) return clip;
    }
  }
  return nullptr;
}

std::optional<std::string> template_track_if_room(const std::optional<std::string>& track_id, const Json& scene,
                                                  double start, double length, double ppf) {
  if (!track_id || !engine::track_has_room(scene, *track_id, start * ppf, length)) return std::nullopt;
  return track_id;
}

std::optional<std::string> track_for_row(std::optional<std::size_t> row, const std::vector<std::string>& track_ids,
                                         std::size_t total, std::size_t shown) {
  if (!row) return std::nullopt;
  const std::size_t n = std::min(total, shown);
  const std::size_t track = *row < n ? n - 1 - *row : std::min(*row, total == 0 ? 0 : total - 1);
  if (track >= track_ids.size()) return std::nullopt;
  return track_ids[track];
}

bool is_path_point_double_click(const ClickMemory<ScreenPoint>& previous, ScreenPoint press,
                                ClickClock::time_point now) {
  if (!previous.target) return false;
  const double dx = static_cast<double>(press.x) - previous.target->x;
  const double dy = static_cast<double>(press.y) - previous.target->y;
  if (std::hypot(dx, dy) > 6.0) return false;
  return std::chrono::duration_cast<std::chrono::milliseconds>(now - previous.at).count() < 400;
}

std::optional<std::size_t> animation_row_order_key(std::string_view label, std::string_view key,
                                                   const std::map<std::string, std::size_t>& effect_order,
                                                   const std::optional<std::string>& stagger_id) {
  if (label == "Stagger Text" && stagger_id) {
    if (auto found = effect_order.find(*stagger_id); found != effect_order.end()) return found->second;
  }
  if (!key.starts_with("fx.")) return std::nullopt;
  const std::string_view rest = key.substr(3);
  const std::string entry(rest.substr(0, rest.find('.')));
  if (auto found = effect_order.find(entry); found != effect_order.end()) return found->second;
  return std::nullopt;
}

}  // namespace lt::app
