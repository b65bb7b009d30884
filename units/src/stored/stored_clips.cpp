#include "lt/units/stored/stored_objects.hpp"

namespace lt::units {
namespace {

Json whole_clip(const Json& clip) {
  Json out = Json::object();
  if (clip.is_object()) {
    if (const auto id = clip.find("id"); id != clip.end()) out["id"] = *id;
  }
  Json legacy = Json::object();
  legacy["clip"] = clip;
  out["x-legacy"] = std::move(legacy);
  return out;
}

}  // namespace

Json clip_order_record(const Json& clip) {
  Json record = Json::object();
  if (!clip.is_object()) return record;
  record["clip"] = member_names(clip);
  for (const char* name : {"properties", "containers"}) {
    if (const auto found = clip.find(name); found != clip.end() && found->is_object()) record[name] = member_names(*found);
  }
  return record;
}

Json store_clip(const Json& clip, const StoredValueContext& context) {
  auto stored = stored_from_document(clip, context);
  if (!stored) return whole_clip(clip);
  const auto back = read_stored_object(*stored, context);
  if (!back) return whole_clip(clip);
  const std::string clip_text = compact_json_text(clip);
  if (compact_json_text(*back) == clip_text) return std::move(*stored);

  Json& ordered = *stored;
  const auto legacy = ordered.find("x-legacy");
  if (legacy != ordered.end() && legacy->is_object()) {
    (*legacy)["order"] = clip_order_record(clip);
  } else {
    Json record = Json::object();
    record["order"] = clip_order_record(clip);
    ordered["x-legacy"] = std::move(record);
  }
  const auto back_in_order = read_stored_object(ordered, context);
  if (back_in_order && compact_json_text(*back_in_order) == clip_text) return std::move(ordered);
  return whole_clip(clip);
}

}  // namespace lt::units
