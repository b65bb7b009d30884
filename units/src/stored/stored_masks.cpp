#include "lt/units/stored/stored_parts.hpp"

namespace lt::units {

std::optional<Json> stored_mask_from_members(const Json* is_mask, const Json* use_as_matte, const Json* mask_targets) {
  Json mask = Json::object();
  if (is_mask) {
    if (!is_mask->is_boolean()) return std::nullopt;
    mask["is"] = *is_mask;
  }
  if (use_as_matte) {
    if (!use_as_matte->is_boolean()) return std::nullopt;
    mask["matte"] = *use_as_matte;
  }
  if (mask_targets) {
    if (!mask_targets->is_array()) return std::nullopt;
    Json targets = Json::array();
    for (const auto& target : *mask_targets) {
      if (!target.is_object() || target.size() != 2) return std::nullopt;
      auto first = target.begin();
      auto second = std::next(first);
      if (first.key() != "trackId" || second.key() != "ranges") return std::nullopt;
      Json stored = Json::object();
      stored["layer"] = *first;
      stored["ranges"] = *second;
      targets.push_back(std::move(stored));
    }
    mask["targets"] = std::move(targets);
  }
  return mask;
}

std::optional<MemberList> read_stored_mask(const Json& mask) {
  if (!mask.is_object()) return std::nullopt;
  MemberList members;
  if (const auto is = mask.find("is"); is != mask.end()) members.emplace_back("isMask", *is);
  if (const auto matte = mask.find("matte"); matte != mask.end()) members.emplace_back("useAsMatte", *matte);
  if (const auto targets = mask.find("targets"); targets != mask.end()) {
    if (!targets->is_array()) return std::nullopt;
    Json editing = Json::array();
    for (const auto& target : *targets) {
      if (!target.is_object() || !target.contains("layer") || !target.contains("ranges")) return std::nullopt;
      Json item = Json::object();
      item["trackId"] = target["layer"];
      item["ranges"] = target["ranges"];
      editing.push_back(std::move(item));
    }
    members.emplace_back("maskTargets", std::move(editing));
  }
  return members;
}

}  // namespace lt::units
