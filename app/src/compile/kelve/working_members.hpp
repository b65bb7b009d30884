#pragma once
// Working members a compile step leaves on an object: "_warnings" (notes for the payload's
// warnings) and "_refused" (sentences for its unsupported list). An object that holds others
// (a group, a transition) takes its children's up, so the composition compile finds them all on
// the objects it places and no child carries them into the payload.
#include "lt/units/json.hpp"

namespace lt::app::kelve {

inline void lift_working_members(Json& child, Json& holder) {
  if (!child.is_object()) return;
  for (const char* name : {"_warnings", "_refused"}) {
    if (!child.contains(name)) continue;
    Json taken = std::move(child[name]);
    remove_member_moving_last(child, name);
    if (!taken.is_array()) continue;
    Json& into = holder[name];
    if (!into.is_array()) into = Json::array();
    for (Json& item : taken) into.push_back(std::move(item));
  }
}

}  // namespace lt::app::kelve
