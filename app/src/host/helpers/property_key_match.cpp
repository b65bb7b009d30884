#include "lt/app/host/helpers/property_key_match.hpp"

#include <span>
#include <string>

#include "lt/app/host/text_rules.hpp"
#include "lt/engine/read_model/clip_queries.hpp"

namespace lt::app {
namespace {

constexpr std::string_view kPlaceAliases[] = {"position", "center"};
constexpr std::string_view kTurnAliases[] = {"rotation"};

std::span<const std::string_view> aliases_of(std::string_view lowered) {
  if (lowered == "x" || lowered == "y" || lowered == "center" || lowered == "position") return kPlaceAliases;
  if (lowered == "angle" || lowered == "rotate" || lowered == "rotation") return kTurnAliases;
  return {};
}

bool key_ends_with_part(std::string_view property_key, std::string_view part) {
  return property_key.size() > part.size() && property_key.ends_with(part) &&
         property_key[property_key.size() - part.size() - 1] == '.';
}

}  // namespace

bool property_key_matches(const engine::ClipModel* clip, const ParamRowKeys& row, std::string_view key) {
  const std::string_view trimmed = trim_unicode_space(key);
  if (trimmed == row.property_key || trimmed == row.param_name || trimmed == row.member_path) return true;
  if (key_ends_with_part(row.property_key, trimmed)) return true;
  const std::string lowered = ascii_lower(trimmed);
  if (clip != nullptr) {
    const std::string_view asked = lowered == "position" ? std::string_view("center") : trimmed;
    if (engine::model_param_key(*clip, asked) == row.property_key) return true;
  }
  for (std::string_view alias : aliases_of(lowered)) {
    if (key_ends_with_part(row.property_key, alias) || row.param_name == alias) return true;
  }
  return false;
}

}  // namespace lt::app
