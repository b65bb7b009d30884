#include "lt/app/ui_command/result_details.hpp"

#include <utility>

namespace lt::app {
namespace {

Json& details() {
  thread_local Json fields = Json::object();
  return fields;
}

}  // namespace

void reset_result_fields() { details() = Json::object(); }

void set_result_field(std::string_view key, Json value) { details()[std::string(key)] = std::move(value); }

const Json& result_fields() { return details(); }

Json take_result_fields() { return std::exchange(details(), Json::object()); }

}  // namespace lt::app
