#include <algorithm>

#include "document_edits/reading/json_fields.hpp"
#include "document_edits/reading/track_access.hpp"
#include "lt/engine/animation/path_fitting.hpp"
#include "lt/engine/animation/sampling.hpp"
#include "lt/engine/document_edits/clips.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"
#include "lt/engine/document_edits/reading/clip_location.hpp"
#include "lt/engine/document_edits/reading/document_access.hpp"
#include "lt/engine/read_model/clip_model.hpp"

namespace lt::engine {
namespace {

Json* found_clip(Json& scene, std::string_view clip_id, EditOutcome& refusal) {
  const track_access::FoundClip found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) refusal = refuse_edit(found.refusal);
  return found.clip;
}

Json keys_of(const Json& property) {
  const Json* keys = fields::array_member(property, "keyframes");
  return keys != nullptr ? *keys : Json::array();
}

double number_or_half(const Json& property) { return fields::number_or(property, "static", 0.5); }

bool keys_aligned(const Json& x, const Json& y) {
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const Json* fx = find_member(x[i], "frame");
    const Json* fy = find_member(y[i], "frame");
    const Json* ex = find_member(x[i], "easing");
    const Json* ey = find_member(y[i], "easing");
    const bool frames = (fx == nullptr && fy == nullptr) || (fx != nullptr && fy != nullptr && strict_equal(*fx, *fy));
    const bool easings = (ex == nullptr && ey == nullptr) || (ex != nullptr && ey != nullptr && strict_equal(*ex, *ey));
    if (!frames || !easings || !(read_custom_ease(x[i]) == read_custom_ease(y[i]))) return false;
  }
  return true;
}

// Pair keys on the leading axis' frames, the other axis sampled there.
Json follow_leading_axis(const Json& lead_keys, const Json& other, bool x_leads) {
  const PropertyModel other_model = read_property_model(other);
  Json out = Json::array();
  for (const Json& key : lead_keys) {
    const double frame = fields::number_or(key, "frame", 0.0);
    const double own = fields::number_or(key, "value", 0.0);
    double sampled = 0.0;
    if (!other_model.keyframes.empty()) {
      const auto value = sample_keyframes_at(other_model.keyframes, frame, ScalarHint::yes);
      sampled = value && value->is_number() ? value->get<double>() : 0.0;
    } else {
      sampled = fields::number_or(other, "static", 0.0);
    }
    Json pair_key = key;
    if (pair_key.is_object()) {
      pair_key["value"] = x_leads ? Json::array({own, sampled}) : Json::array({sampled, own});
    }
    out.push_back(std::move(pair_key));
  }
  return out;
}

}  // namespace

EditOutcome unlink_position_axes(Json& scene, std::string_view clip_id, std::string_view name) {
  EditOutcome refusal;
  Json* clip = found_clip(scene, clip_id, refusal);
  if (clip == nullptr) return refusal;
  if (name != "center") return refuse_edit("only a position can be unlinked");
  if (center_axis_keys(*clip, "center")) return refuse_edit("x and y are already unlinked");
  Json* properties = fields::object_member(*clip, "properties");
  const std::string pair_key = clip_param_key(*clip, "center");
  Json* pair = properties != nullptr ? find_member(*properties, pair_key) : nullptr;
  if (pair == nullptr) return refuse_edit("no such property on this clip");
  Json x = axis_property_from_pair(*pair, nullptr, 0);
  Json y = axis_property_from_pair(*pair, nullptr, 1);
  const Json pair_keys = keys_of(*pair);
  const bool curved = std::any_of(pair_keys.begin(), pair_keys.end(), [](const Json& key) {
    return fields::has_member(key, "spatialIn") || fields::has_member(key, "spatialOut");
  });
  if (curved) {
    AxisKeyLists lists = split_spatial_keyframes(pair_keys);
    x["keyframes"] = std::move(lists.x);
    y["keyframes"] = std::move(lists.y);
  }
  const std::string x_key = clip_param_key(*clip, "centerX");
  const std::string y_key = clip_param_key(*clip, "centerY");
  fields::set_member(*pair, "keyframes", Json::array());
  fields::set_member(*properties, x_key, std::move(x));
  fields::set_member(*properties, y_key, std::move(y));
  return edit_done();
}

EditOutcome link_position_axes(Json& scene, std::string_view clip_id, std::string_view name, bool y_leads) {
  EditOutcome refusal;
  Json* clip = found_clip(scene, clip_id, refusal);
  if (clip == nullptr) return refusal;
  if (name != "center") return refuse_edit("only a position can be linked");
  if (!center_axis_keys(*clip, "center")) return refuse_edit("x and y are already linked");
  Json& properties = (*clip)["properties"];
  const std::string x_key = clip_param_key(*clip, "centerX");
  const std::string y_key = clip_param_key(*clip, "centerY");
  const std::string pair_key = clip_param_key(*clip, "center");
  const Json x = properties[x_key];
  const Json y = properties[y_key];
  const Json x_keys = keys_of(x);
  const Json y_keys = keys_of(y);
  const bool x_leads = !x_keys.empty() && (y_keys.empty() || !y_leads);

  Json pair_keys;
  if (!x_keys.empty() && !y_keys.empty() && !keys_aligned(x_keys, y_keys)) {
    pair_keys = merge_axis_keyframes(x_keys, y_keys, Vec2{number_or_half(x), number_or_half(y)});
  } else if (x_leads) {
    pair_keys = follow_leading_axis(x_keys, y, true);
  } else {
    pair_keys = follow_leading_axis(y_keys, x, false);
  }
  remove_member_moving_last(properties, x_key);
  remove_member_moving_last(properties, y_key);
  Json& pair = fields::ensure_member(properties, pair_key, Json{{"keyframes", Json::array()}});
  if (!pair.is_object()) pair = Json{{"keyframes", Json::array()}};
  fields::set_member(pair, "keyframes", std::move(pair_keys));
  fields::set_member(pair, "static", Json::array({number_or_half(x), number_or_half(y)}));
  return edit_done();
}

}  // namespace lt::engine
