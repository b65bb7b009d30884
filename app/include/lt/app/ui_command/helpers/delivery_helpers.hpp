#pragma once
// Helpers of the Deliver panel's actions, the export queue, the Resolve audio export and the self-checks:
// members of reply objects, a repeated Resolve target, and three failure sentences.
#include <optional>
#include <string>
#include <string_view>

#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app {

// A copy of "options" (null when the member is absent); none without an object.
[[nodiscard]] std::optional<Json> reply_options(const Json* reply);
// "token" when it is text.
[[nodiscard]] std::optional<std::string> reply_token(const Json* reply);

struct ResolveTarget {
  std::uint32_t track = 0;
  double frame = 0;
  std::string text;
};
// Same track, frames within 0.01 and the same text: targeting it again clears the target.
[[nodiscard]] bool same_resolve_target(const ResolveTarget* stored, const ResolveTarget& target);

// A refusal becomes "export source is not a scene: {}".
[[nodiscard]] Result<Json> export_source_error(Result<Json> source);
// "could not write {}: {}" for an error; none without one.
[[nodiscard]] std::optional<std::string> write_error_sentence(const std::optional<std::string>& error,
                                                              std::string_view path);
// A read-back failure becomes "the saved file is not valid JSON: {}".
[[nodiscard]] Result<Json> saved_json_check(Result<Json> read_back);

}  // namespace lt::app
