#pragma once
// The container entries every object of a kind is expected to carry, with their default
// parameters, and the pass that completes older clips with what they lack.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::engine {

struct DefaultEntrySpec {
  std::string cap;
  std::string idStem;
  std::string container;  // "transform" or "source"
  std::vector<std::pair<std::string, Json>> params;
};

// For "group", "nestedTimeline", "text" and "shape" (exact); empty for any other kind.
[[nodiscard]] std::vector<DefaultEntrySpec> default_entries_for_kind(std::string_view kind);

// Adds the missing default entries and properties to the clip and to the clips on its own tracks;
// answers how many entries and properties were added. Nothing present is changed.
std::uint64_t seed_clip_defaults(Json& clip);

// Seeds every clip of a scene, of a holder's `scene`, or of every composition of a project.
std::uint64_t seed_document_defaults(Json& document);

}  // namespace lt::engine
