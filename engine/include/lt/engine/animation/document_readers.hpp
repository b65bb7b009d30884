#pragma once
// Small pure readers of pieces of the project document, shared by the media pool, validation,
// rule export, composition placing and parameter links.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/document_edits/reading/document_records.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

// One element of the project's "media" pool; each field is the member's text or empty.
struct MediaRecord {
  std::string id;
  std::string name;
  std::string path;
  std::string kind;
};
[[nodiscard]] MediaRecord read_media_record(const Json& element);

// A clip's place in time on its track, for overlap checks (frames).
struct ClipTimeSpan {
  double start = 0.0;
  double end = 0.0;
  std::string id;  // "?" when the clip has no text id
};
// `left` is in timeline pixels; ppf (pixels per frame) counts as 1 unless above 0.
[[nodiscard]] ClipTimeSpan clip_time_span(const Json& clip, double ppf);

// "clip_nest_<base>_<n>" for the first n, from the counter on, not in use; the counter advances
// past every number tried.
[[nodiscard]] std::string next_nested_clip_id(std::string_view base, std::uint64_t& counter,
                                              const std::set<std::string>* in_use);

// The property keys a link's target path drives (the wire code's link target parsing).
using LinkTargetKeys = std::function<std::vector<std::string>(std::string_view target_path)>;
// For every driven property key, the index (first_index + position) of the last link driving it.
[[nodiscard]] std::map<std::string, std::size_t> last_link_drivers(std::span<const std::string> target_paths,
                                                                   const LinkTargetKeys& keys_of,
                                                                   std::size_t first_index);
// One flag per link: true when later links drive every key it drives (or it drives none).
[[nodiscard]] std::vector<bool> link_override_flags(std::span<const std::string> target_paths,
                                                    const std::map<std::string, std::size_t>& last_driver,
                                                    std::size_t first_index, const LinkTargetKeys& keys_of);
// The same with the driven keys the wire code parses from each target path.
[[nodiscard]] std::map<std::string, std::size_t> last_link_drivers(std::span<const std::string> target_paths,
                                                                   std::size_t first_index);
[[nodiscard]] std::vector<bool> link_override_flags(std::span<const std::string> target_paths,
                                                    const std::map<std::string, std::size_t>& last_driver,
                                                    std::size_t first_index);

}  // namespace lt::engine
