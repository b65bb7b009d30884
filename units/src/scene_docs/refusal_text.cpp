#include "lt/units/scene_docs/refusal_text.hpp"

namespace lt::units {

std::string refusal_message(const DesignRefusal& refusal) {
  const Json& example = refusal.example;
  if (example.is_null() || ((example.is_array() || example.is_object()) && example.empty())) return refusal.why;
  return refusal.why + " (e.g. " + compact_json_text(example) + ")";
}

}  // namespace lt::units
