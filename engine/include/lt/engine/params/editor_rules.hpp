#pragma once
// Small decisions the editor's front end and engine must make identically: blank properties from
// parameter definitions, whether a clip crops, the processing chain of a node graph, merging frame
// ranges, a new track's colour and fusing mask targets. All pure; the rules harness (--rules)
// answers asks with them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::engine {

// JSON truthiness: missing/null false, numbers non-zero, texts non-empty, lists and objects true.
[[nodiscard]] bool json_truthy(const Json* value);

// The "defs" list of a properties file, or an empty list.
[[nodiscard]] Json read_param_defs(const Json& properties);
// "rest" of the first definition with this key; 0 when absent.
[[nodiscard]] Json param_rest_value(const Json& defs, std::string_view key);
// "scalar" of the first definition with this key when it is true or false; unset otherwise.
[[nodiscard]] std::optional<bool> param_is_scalar(const Json& defs, std::string_view key);

// {key: {"keyframes": [], "static": rest}} for every definition with a text key, in order.
[[nodiscard]] Json blank_properties(const Json& defs);
[[nodiscard]] bool clip_crops(const Json& clip);

[[nodiscard]] std::optional<std::string> node_output_type(const Json& graph, const Json& node_types,
                                                          std::string_view node_id);
// Node ids of the shape chain, then the glyphs chain, then the image chain.
[[nodiscard]] std::vector<std::string> node_chain(const Json& graph, const Json& node_types);

// Whole-frame ranges, sorted and merged where they touch or overlap: [{"start", "end"}, ...].
[[nodiscard]] Json merge_ranges(const Json& ranges);

inline constexpr const char* kTrackPalette[] = {"#ffd76f", "#5eead4", "#ff8fa3", "#a78bfa",
                                                "#7dd3fc", "#bef264", "#fdba74", "#f0abfc"};

// Appends the colour texts the clips (and their groups' nested clips) already use.
void collect_used_colours(const Json& clips, std::vector<std::string>& used);
// The least-used palette colour, the earlier one on a tie.
[[nodiscard]] std::string pick_track_colour(const Json& doc, const std::vector<std::string>& also_used);
// Targets sharing a track become one entry with merged ranges; the clip's "maskTargets" is
// replaced in place by a copy of the result.
Json fuse_mask_targets(Json& clip);

}  // namespace lt::engine
