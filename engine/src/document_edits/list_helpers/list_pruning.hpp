#pragma once
// In-place pruning of document arrays: each removes every element matching its rule and keeps
// the others in order. Elements of an unexpected shape never match (see drop_links_from_port).
#include <string_view>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::engine {

// Keys whose `baked` is true with low < frame < high (a missing frame counts as 0).
void drop_baked_keyframes_between(Json& keyframes, double low, double high);
void drop_links_into(Json& links, std::string_view target);
void drop_text_items(Json& texts, std::string_view text);
void drop_text_items_with_prefix(Json& texts, std::string_view prefix);
void drop_links_touching_prefix(Json& links, std::string_view prefix);
// Keys whose `frame` is a number exactly equal to the frame.
void drop_keyframes_at_frame(Json& keyframes, double frame);
// Links from the port itself or from one of its components ("<port>#<i>").
void drop_links_from_port(Json& links, std::string_view port_path, std::string_view component_prefix);

// Drops every key whose `at` equals that of the last kept key; the list is sorted by `at`.
template <class PresetKey>
void dedup_preset_keys(std::vector<PresetKey>& keys) {
  std::size_t write = 0;
  for (std::size_t read = 0; read < keys.size(); ++read) {
    if (write > 0 && keys[read].at == keys[write - 1].at) continue;
    if (write != read) keys[write] = std::move(keys[read]);
    ++write;
  }
  keys.resize(write);
}

}  // namespace lt::engine
