#include "lt/app/ui_command/helpers/delivery_helpers.hpp"

#include <fmt/format.h>

#include <cmath>

namespace lt::app {

std::optional<Json> reply_options(const Json* reply) {
  if (reply == nullptr) return std::nullopt;
  const Json* options = find_member(*reply, "options");
  return options != nullptr ? *options : Json(nullptr);
}

std::optional<std::string> reply_token(const Json* reply) {
  const Json* token = reply != nullptr ? find_member(*reply, "token") : nullptr;
  if (token == nullptr || !token->is_string()) return std::nullopt;
  return token->get<std::string>();
}

bool same_resolve_target(const ResolveTarget* stored, const ResolveTarget& target) {
  return stored != nullptr && stored->track == target.track && std::abs(stored->frame - target.frame) < 0.01 &&
         stored->text == target.text;
}

Result<Json> export_source_error(Result<Json> source) {
  if (source) return source;
  return failure(fmt::format("export source is not a scene: {}", source.error()));
}

std::optional<std::string> write_error_sentence(const std::optional<std::string>& error, std::string_view path) {
  if (!error) return std::nullopt;
  return fmt::format("could not write {}: {}", path, *error);
}

Result<Json> saved_json_check(Result<Json> read_back) {
  if (read_back) return read_back;
  return failure(fmt::format("the saved file is not valid JSON: {}", read_back.error()));
}

}  // namespace lt::app
