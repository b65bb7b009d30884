// What a command changed in the active composition, object by object: the change record of an agent's run.
#include <map>

#include "lt/app/ui_mcp/tools/command_road.hpp"

namespace lt::app {
namespace {

constexpr std::size_t kChangeEntriesKept = 256;
constexpr int kGroupDepthLimit = 64;

// Every object of a scene by id, group members included.
void collect_objects(const Json& holder, std::map<std::string, const Json*>& objects, int depth) {
  if (depth > kGroupDepthLimit) return;
  for (const char* list : {"tracks", "audioTracks"}) {
    const Json* tracks = find_member(holder, list);
    if (!tracks || !tracks->is_array()) continue;
    for (const Json& track : *tracks) {
      const Json* clips = find_member(track, "clips");
      if (!clips || !clips->is_array()) continue;
      for (const Json& clip : *clips) {
        const Json* id = find_member(clip, "id");
        if (id && id->is_string()) objects.emplace(id->get<std::string>(), &clip);
        collect_objects(clip, objects, depth + 1);
      }
    }
  }
}

struct ChangeList {
  Json list = Json::array();
  bool truncated = false;
  void add(const std::string& object, const std::string& key) {
    if (list.size() >= kChangeEntriesKept) {
      truncated = true;
      return;
    }
    list.push_back(Json{{"object", object}, {"key", key}});
  }
};

// The property keys whose values differ; other members of the object by name when no property differs.
void compare_object(const std::string& id, const Json& before, const Json& after, ChangeList& changes) {
  const std::size_t first = changes.list.size();
  const Json empty = Json::object();
  const Json* old_properties = find_member(before, "properties");
  const Json* new_properties = find_member(after, "properties");
  const Json& was = old_properties && old_properties->is_object() ? *old_properties : empty;
  const Json& now = new_properties && new_properties->is_object() ? *new_properties : empty;
  for (const auto& [key, value] : now.items()) {
    const Json* old = find_member(was, key);
    if (!old || !strict_equal(*old, value)) changes.add(id, key);
  }
  for (const auto& [key, value] : was.items()) {
    if (!find_member(now, key)) changes.add(id, key);
  }
  if (changes.list.size() != first) return;
  for (const auto& [key, value] : after.items()) {
    if (key == "properties" || key == "tracks" || key == "audioTracks") continue;
    const Json* old = find_member(before, key);
    if (!old || !strict_equal(*old, value)) changes.add(id, key);
  }
}

}  // namespace

Json scene_change_record(const Json& before, const Json& after) {
  std::map<std::string, const Json*> old_objects;
  std::map<std::string, const Json*> new_objects;
  collect_objects(before, old_objects, 0);
  collect_objects(after, new_objects, 0);
  ChangeList changes;
  for (const auto& [id, object] : new_objects) {
    const auto found = old_objects.find(id);
    if (found == old_objects.end()) {
      changes.add(id, "$created");
    } else if (!strict_equal(*found->second, *object)) {
      compare_object(id, *found->second, *object, changes);
    }
  }
  for (const auto& [id, object] : old_objects) {
    if (!new_objects.count(id)) changes.add(id, "$removed");
  }
  if (changes.list.empty()) return nullptr;
  Json record = Json::object();
  record["list"] = std::move(changes.list);
  record["truncated"] = changes.truncated;
  return record;
}

}  // namespace lt::app
