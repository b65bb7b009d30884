#include "track_masks.hpp"

#include <algorithm>

#include "lt/engine/read_model/clip_queries.hpp"
#include "payload_numbers.hpp"

namespace lt::app::kelve {

Json mask_ranges_json(const std::vector<std::pair<double, double>>& ranges) {
  Json out = Json::array();
  for (const auto& [start, end] : ranges) out.push_back(Json::array({double_json(start), double_json(end)}));
  return out;
}

std::vector<MaskItem> track_mask_copies(std::string_view target, const std::vector<engine::TrackModel>& tracks,
                                        const CompileArgs& args) {
  std::vector<MaskItem> items;
  for (const engine::TrackModel& track : tracks) {
    if (!track.enabled) continue;
    for (const engine::ClipModel& clip : track.clips) {
      if (!clip.asMask || clip.hidden || !engine::cap_entry_enabled(clip, "mask")) continue;
      auto found = std::find_if(clip.maskTargets.begin(), clip.maskTargets.end(),
                                [&](const engine::MaskTargetModel& t) { return t.trackId == target; });
      if (found == clip.maskTargets.end()) continue;
      auto compiled = compile_object(clip, args);
      if (!compiled) {
        items.emplace_back(fmt::format("{}: {}", clip.id, compiled.error()));
        continue;
      }
      Json copy = std::move(*compiled);
      if (copy.is_object()) {
        copy["is_mask"] = true;
        copy["mask_invert"] = clip.invertMask;
        copy["mask_ranges"] = mask_ranges_json(found->ranges);
      }
      items.emplace_back(std::move(copy));
    }
  }
  return items;
}

}  // namespace lt::app::kelve
