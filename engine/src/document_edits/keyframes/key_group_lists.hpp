#pragma once
// List operations over a clip's key groups and the frames of its keyed properties.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/engine/animation/key_groups.hpp"
#include "lt/engine/read_model/clip_model.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

// The numeric frames of the property's keys (the name resolved on the clip), ascending.
[[nodiscard]] std::vector<double> property_key_frames(const Json& clip, std::string_view name);
// Per span: (its property, the frames of that property on the clip).
[[nodiscard]] std::vector<std::pair<std::string, std::vector<double>>> frames_by_span(std::span<const KeySpan> spans,
                                                                                      const Json& clip);
// Per selected (parameter name, frame): (the property key on the clip, the frame).
[[nodiscard]] std::vector<std::pair<std::string, double>> resolve_span_keys(
    std::span<const std::pair<std::string, double>> selected, const Json& clip);
// The keys' value at every whole frame from first to last (null where there is none).
[[nodiscard]] std::vector<Json> sample_whole_frames(std::span<const KeyframeModel> keys, std::int64_t first,
                                                    std::int64_t last);

[[nodiscard]] std::vector<KeyGroup> drop_key_group_by_id(std::span<const KeyGroup> groups, std::string_view id);
// Ids of the groups with a span on the same property overlapping one of the new spans.
[[nodiscard]] std::vector<std::string> overlapping_key_group_ids(std::span<const KeyGroup> groups,
                                                                 std::span<const KeySpan> new_spans);
// Whether some span of the group covers a key of its property on the clip.
[[nodiscard]] bool key_group_holds_keys(const KeyGroup& group, const Json& clip);
[[nodiscard]] std::vector<KeyGroup> key_groups_holding_keys(std::span<const KeyGroup> groups, const Json& clip);

}  // namespace lt::engine
