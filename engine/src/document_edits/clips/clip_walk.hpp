#pragma once
// Visiting every clip of a scene or clip: its video tracks, then (unless left out) its audio tracks,
// and each clip's own tracks the same way, at any depth, in stored order. Works on a const or an
// editable node.
#include <string_view>

#include "document_edits/reading/json_fields.hpp"

namespace lt::engine {

template <class Node, class Visit>
void for_each_clip(Node& node, Visit visit, bool with_audio = true) {
  for (std::string_view list : {"tracks", "audioTracks"}) {
    if (!with_audio && list == "audioTracks") continue;
    auto* tracks = fields::array_member(node, list);
    if (tracks == nullptr) continue;
    for (auto& track : *tracks) {
      auto* clips = fields::array_member(track, "clips");
      if (clips == nullptr) continue;
      for (auto& clip : *clips) {
        if (!clip.is_object()) continue;
        visit(clip);
        for_each_clip(clip, visit, with_audio);
      }
    }
  }
}

}  // namespace lt::engine
