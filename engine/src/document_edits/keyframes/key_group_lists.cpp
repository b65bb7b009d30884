#include "document_edits/keyframes/key_group_lists.hpp"

#include <algorithm>

#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/animation/sampling.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"
#include "lt/engine/document_edits/reading/document_records.hpp"

namespace lt::engine {

std::vector<double> property_key_frames(const Json& clip, std::string_view name) {
  const Json* properties = fields::object_member(clip, "properties");
  const Json* property = properties != nullptr ? find_member(*properties, clip_param_key(clip, name)) : nullptr;
  const Json* keys = property != nullptr ? fields::array_member(*property, "keyframes") : nullptr;
  if (keys == nullptr) return {};
  std::vector<double> frames = read_keyframe_frames(*keys);
  std::sort(frames.begin(), frames.end());
  return frames;
}

std::vector<std::pair<std::string, std::vector<double>>> frames_by_span(std::span<const KeySpan> spans,
                                                                        const Json& clip) {
  std::vector<std::pair<std::string, std::vector<double>>> out;
  for (const KeySpan& span : spans) out.emplace_back(span.property, property_key_frames(clip, span.property));
  return out;
}

std::vector<std::pair<std::string, double>> resolve_span_keys(std::span<const std::pair<std::string, double>> selected,
                                                              const Json& clip) {
  std::vector<std::pair<std::string, double>> out;
  for (const auto& [name, frame] : selected) out.emplace_back(clip_param_key(clip, name), frame);
  return out;
}

std::vector<Json> sample_whole_frames(std::span<const KeyframeModel> keys, std::int64_t first, std::int64_t last) {
  std::vector<Json> out;
  for (std::int64_t n = first; n <= last; ++n) {
    auto value = sample_keyframes_at(keys, static_cast<double>(n));
    out.push_back(value ? std::move(*value) : Json(nullptr));
    if (n == INT64_MAX) break;
  }
  return out;
}

std::vector<KeyGroup> drop_key_group_by_id(std::span<const KeyGroup> groups, std::string_view id) {
  std::vector<KeyGroup> out;
  std::copy_if(groups.begin(), groups.end(), std::back_inserter(out), [&](const KeyGroup& g) { return g.id != id; });
  return out;
}

std::vector<std::string> overlapping_key_group_ids(std::span<const KeyGroup> groups,
                                                   std::span<const KeySpan> new_spans) {
  std::vector<std::string> out;
  for (const KeyGroup& group : groups) {
    const bool conflicts = std::any_of(new_spans.begin(), new_spans.end(), [&](const KeySpan& span) {
      return key_group_overlap(std::span(&group, 1), span.property, span.start, span.end).has_value();
    });
    if (conflicts) out.push_back(group.id);
  }
  return out;
}

bool key_group_holds_keys(const KeyGroup& group, const Json& clip) {
  return std::any_of(group.spans.begin(), group.spans.end(), [&](const KeySpan& span) {
    const auto frames = property_key_frames(clip, span.property);
    return std::any_of(frames.begin(), frames.end(), [&](double f) { return span.start <= f && f <= span.end; });
  });
}

std::vector<KeyGroup> key_groups_holding_keys(std::span<const KeyGroup> groups, const Json& clip) {
  std::vector<KeyGroup> out;
  std::copy_if(groups.begin(), groups.end(), std::back_inserter(out),
               [&](const KeyGroup& g) { return key_group_holds_keys(g, clip); });
  return out;
}

}  // namespace lt::engine
