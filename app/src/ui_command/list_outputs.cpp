#include "lt/app/ui_command/list_outputs.hpp"

namespace lt::app {

Json param_hints_to_json(const std::vector<MemberHint>& hints) {
  Json list = Json::array();
  for (const MemberHint& hint : hints) {
    Json entry = Json::object();
    entry["member"] = hint.member;
    entry["hint"] = hint.hint;
    list.push_back(std::move(entry));
  }
  return list;
}

Json key_values_to_json(const std::vector<KeySample>& samples) {
  Json values = Json::array();
  for (const KeySample& sample : samples) values.push_back(sample.value);
  return values;
}

}  // namespace lt::app
