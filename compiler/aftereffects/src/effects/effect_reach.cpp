#include <algorithm>
#include <cmath>

#include "layers/layer_records.hpp"
#include "tracks/plan_track.hpp"

namespace lt::ae {
namespace {

double first_number(const Json* values) {
  return values != nullptr && values->is_array() && !values->empty() && (*values)[0].is_number()
             ? (*values)[0].get<double>()
             : 0.0;
}

double prop_reach(const Json* p) {
  if (p == nullptr) return 0.0;
  if (p->is_number()) return p->get<double>();
  if (!p->is_object()) return 0.0;
  double largest = std::abs(first_number(member_of(*p, "value")));
  if (const Json* keys = member_of(*p, "keys"); keys != nullptr && keys->is_array()) {
    for (const Json& key : *keys) largest = std::max(largest, std::abs(first_number(member_of(key, "v"))));
  }
  return largest;
}

bool is_match(const Json& record, std::string_view name) {
  const Json* match = member_of(record, "match_name");
  return match != nullptr && match->is_string() && match->get_ref<const std::string&>() == name;
}

}  // namespace

double sum_prop_reach(const Json& record, const std::vector<std::string_view>& names) {
  const Json* props = member_of(record, "props");
  double sum = 0.0;
  for (const auto name : names) sum += props != nullptr ? prop_reach(member_of(*props, name)) : 0.0;
  return sum;
}

double measure_blur_reach(const Json& record) {
  // Blurriness counts 3.55 per pixel of sigma; three sigmas cover what the blur spreads.
  if (is_match(record, "ADBE Gaussian Blur 2"))
    return sum_prop_reach(record, {"ADBE Gaussian Blur 2-0001"}) / 3.55 * 3.0;
  if (is_match(record, "ADBE Drop Shadow"))
    return sum_prop_reach(record, {"ADBE Drop Shadow-0004", "ADBE Drop Shadow-0005"});
  double sum = 0.0;
  if (const Json* effects = member_of(record, "effects"); effects != nullptr && effects->is_array()) {
    for (const Json& effect : *effects) sum += measure_blur_reach(effect);
  }
  return sum;
}

Json rescale_key_values(const Json& keys, double scale, double offset) {
  Json out = Json::array();
  if (!keys.is_array()) return out;
  for (const Json& key : keys) {
    Json copy = key;
    if (const Json* v = member_of(key, "value"); v != nullptr && v->is_number())
      copy["value"] = plan_number(v->get<double>() * scale + offset);
    out.push_back(std::move(copy));
  }
  return out;
}

}  // namespace lt::ae
