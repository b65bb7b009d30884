#pragma once
// Readers and writers of small list forms of the project document: bins, lane merges, frame
// ranges, history entries, member ids and names, link and port records. Readers copy what they
// take, keep input order and skip elements of an unexpected shape; none of them fails.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::engine {

struct BinRecord {
  std::string id;
  std::string name;                   // "Bin" when the element has no text name
  std::optional<std::string> parent;  // none at the top level
};

// None when the element's `id` is not a text.
[[nodiscard]] std::optional<BinRecord> read_bin_record(const Json& element);
// The readable bins of a project's `bins`, in order.
[[nodiscard]] std::vector<BinRecord> read_bin_records(const Json& project);
[[nodiscard]] std::vector<std::string> bin_ids(const std::vector<BinRecord>& bins);
// Names of the bins whose parent is the given one (none: the top-level bins).
[[nodiscard]] std::vector<std::string> child_bin_names(const std::vector<BinRecord>& bins,
                                                       const std::optional<std::string>& parent);

using LaneMergeGroup = std::vector<std::string>;
[[nodiscard]] std::vector<LaneMergeGroup> read_lane_merge_groups(const Json& lane_merges);
[[nodiscard]] std::vector<LaneMergeGroup> lane_merge_groups_to_write(const std::vector<LaneMergeGroup>& groups);
[[nodiscard]] Json lane_merge_arrays(const std::vector<LaneMergeGroup>& groups);

// A span of frames (start, end).
using FrameRange = std::pair<double, double>;
enum class RangeReading : std::uint8_t {
  as_stored,     // every {start, end} as it stands, a missing or non-number bound read as 0
  whole_frames,  // rounded halves up, start raised to 0, kept only when end > start
};
// The {start, end} objects of an array as frame ranges, unsorted; none when it is not an array.
[[nodiscard]] std::vector<FrameRange> read_frame_ranges(const Json& ranges, RangeReading reading);
[[nodiscard]] Json range_objects(const std::vector<FrameRange>& ranges);

// One shared snapshot per value, each a copy.
[[nodiscard]] std::vector<std::shared_ptr<const Json>> shared_history_entries(const Json& values);
[[nodiscard]] std::vector<std::optional<std::string>> read_history_labels(const Json& labels);
// Integers only (floats and non-numbers skipped, as are unsigned values above 2^63 - 1).
[[nodiscard]] std::vector<std::int64_t> integer_items(const Json& values);

[[nodiscard]] std::vector<std::string> array_strings(const Json& array);
[[nodiscard]] std::vector<std::string> collect_member_ids(const Json& array);
[[nodiscard]] std::vector<std::string> collect_member_names(const Json& array);
// String elements except empty ones and the clip's own id.
[[nodiscard]] std::vector<std::string> read_av_link_ids(const Json& av_links, std::string_view own_id);
[[nodiscard]] std::vector<std::string> texts_except(const std::vector<std::string>& texts, std::string_view text);
// Writable references to the `scene` of every element whose scene has a `tracks` member.
[[nodiscard]] std::vector<Json*> scenes_with_tracks(Json& timelines);
// The numeric `frame` of every keyframe, in order.
[[nodiscard]] std::vector<double> read_keyframe_frames(const Json& keyframes);

// One element of a clip's `inPorts`.
struct PortRecord {
  std::string id;
  std::string name;
  std::string clip;  // the clip that feeds the port
  std::string path;  // the parameter path on that clip
};
[[nodiscard]] std::optional<PortRecord> read_port_record(const Json& element);
// The port records of an `inPorts` array, skipping elements without a text id.
[[nodiscard]] std::vector<PortRecord> parse_port_records(const Json& in_ports);
[[nodiscard]] const PortRecord* find_port_by_id(const std::vector<PortRecord>& ports, std::string_view id);
[[nodiscard]] const PortRecord* find_port_by_source(const std::vector<PortRecord>& ports, std::string_view clip_id,
                                                    std::string_view path);

using LinkPair = std::pair<std::string, std::string>;  // (from, to)
[[nodiscard]] std::optional<LinkPair> read_link_pair(const Json& element);
[[nodiscard]] std::vector<LinkPair> fan_out_link_pairs(const std::vector<std::string>& driving,
                                                       const std::vector<std::string>& driven);
// Component keys "<path>#<i>" for i in [first, last).
[[nodiscard]] std::vector<std::string> component_keys(std::string_view path, std::size_t first, std::size_t last);
[[nodiscard]] std::vector<std::string> node_names_on_clip(const std::vector<std::string>& keys,
                                                          std::string_view clip_id);
// The (from, to) of every link whose `to` differs from the target.
[[nodiscard]] std::vector<LinkPair> links_not_into(const Json& param_links, std::string_view target);

// Copies of the values stored under the keys, in key order; missing keys skipped.
[[nodiscard]] std::vector<Json> values_for_ids(const std::vector<std::string>& keys, const Json& map);

// Keys that carry a parametric shape's size.
[[nodiscard]] bool is_shape_size_key(std::string_view key);
// The first key from `from` on (in member order) that names a shape geometry size; advances `from`.
[[nodiscard]] std::optional<std::string> find_shape_size_key(const Json& properties, std::size_t& from);

// Four numbers of an `ease_handles` array; a non-number reads as 0.
[[nodiscard]] std::array<double, 4> ease_handle_numbers(const Json& handles, std::array<std::size_t, 4> positions);

}  // namespace lt::engine
