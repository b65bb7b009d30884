#include <deque>
#include <set>

#include "lt/engine/read_model/scene_model.hpp"

namespace lt::engine {
namespace {

void queue_nested_ids(const SceneModel& scene, std::deque<std::string>& queue) {
  for (const ClipModel& clip : collect_scene_clips(scene)) {
    if (clip.nestedTimelineId) queue.push_back(*clip.nestedTimelineId);
  }
}

const Json* timeline_of(const Json& document, std::string_view id) {
  auto timelines = document.find("timelines");
  if (timelines == document.end() || !timelines->is_array()) return nullptr;
  for (const Json& entry : *timelines) {
    auto found = entry.find("id");
    if (found != entry.end() && found->is_string() && found->get_ref<const std::string&>() == id) return &entry;
  }
  return nullptr;
}

}  // namespace

void attach_nested_timelines(SceneModel& scene, const Json& document) {
  scene.compositions.clear();
  if (!document.is_object()) return;
  std::deque<std::string> queue;
  std::set<std::string> seen;
  queue_nested_ids(scene, queue);
  while (!queue.empty()) {
    std::string id = std::move(queue.front());
    queue.pop_front();
    if (!seen.insert(id).second) continue;
    const Json* entry = timeline_of(document, id);
    if (entry == nullptr) continue;
    auto read = read_scene_model(*entry);
    if (!read) continue;
    queue_nested_ids(*read, queue);
    scene.compositions.emplace_back(id, std::make_shared<const SceneModel>(std::move(*read)));
  }
}

const SceneModel* find_comp_by_id(const SceneModel& scene, std::string_view id) {
  for (const auto& [comp_id, comp] : scene.compositions) {
    if (comp_id == id) return comp.get();
  }
  return nullptr;
}

}  // namespace lt::engine
