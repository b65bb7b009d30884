#include "lt/engine/animation/document_readers.hpp"

#include <cmath>

#include "animation/key_access.hpp"
#include "lt/engine/links/wire_paths.hpp"

namespace lt::engine {
namespace {

std::string text_or_empty(const Json& object, std::string_view name) {
  const Json* member = detail::find_member(object, name);
  return member && member->is_string() ? member->get<std::string>() : std::string();
}

}  // namespace

MediaRecord read_media_record(const Json& element) {
  return {text_or_empty(element, "id"), text_or_empty(element, "name"), text_or_empty(element, "path"),
          text_or_empty(element, "kind")};
}

ClipTimeSpan clip_time_span(const Json& clip, double ppf) {
  double scale = ppf > 0.0 ? ppf : 1.0;
  ClipTimeSpan span;
  span.start = detail::number_or(detail::find_member(clip, "left"), 0.0) / scale;
  double duration = detail::number_or(detail::find_member(clip, "duration"), 0.0);
  span.end = duration > 0.0 ? span.start + duration : span.start;
  const Json* id = detail::find_member(clip, "id");
  span.id = id && id->is_string() ? id->get<std::string>() : "?";
  return span;
}

std::string next_nested_clip_id(std::string_view base, std::uint64_t& counter, const std::set<std::string>* in_use) {
  while (true) {
    std::uint64_t n = counter++;
    std::string candidate = "clip_nest_" + std::string(base) + "_" + std::to_string(n);
    if (!in_use || !in_use->contains(candidate)) return candidate;
  }
}

std::map<std::string, std::size_t> last_link_drivers(std::span<const std::string> target_paths,
                                                     const LinkTargetKeys& keys_of, std::size_t first_index) {
  std::map<std::string, std::size_t> last;
  for (std::size_t i = 0; i < target_paths.size(); ++i) {
    for (std::string& key : keys_of(target_paths[i])) last[std::move(key)] = first_index + i;
  }
  return last;
}

std::vector<bool> link_override_flags(std::span<const std::string> target_paths,
                                      const std::map<std::string, std::size_t>& last_driver, std::size_t first_index,
                                      const LinkTargetKeys& keys_of) {
  std::vector<bool> flags;
  flags.reserve(target_paths.size());
  for (std::size_t i = 0; i < target_paths.size(); ++i) {
    bool still_drives = false;
    for (const std::string& key : keys_of(target_paths[i])) {
      auto found = last_driver.find(key);
      if (found != last_driver.end() && found->second == first_index + i) still_drives = true;
    }
    flags.push_back(!still_drives);
  }
  return flags;
}

std::map<std::string, std::size_t> last_link_drivers(std::span<const std::string> target_paths,
                                                     std::size_t first_index) {
  return last_link_drivers(target_paths, parse_link_target, first_index);
}

std::vector<bool> link_override_flags(std::span<const std::string> target_paths,
                                      const std::map<std::string, std::size_t>& last_driver, std::size_t first_index) {
  return link_override_flags(target_paths, last_driver, first_index, parse_link_target);
}

}  // namespace lt::engine
