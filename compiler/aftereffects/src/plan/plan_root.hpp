#pragma once
// The plan document's top level: comp, precomps, layers, audio and report.
#include "lt/ae/plan_entry.hpp"
#include "plan/plan_build.hpp"

namespace lt::ae {

// The frame the payload gives, with 1920 x 1080 at 30 fps for missing members.
[[nodiscard]] PlanFrame read_plan_frame(const Json& payload);

// Whether the value holds, at any depth, an effect that must run in linear light.
[[nodiscard]] bool needs_colour_pipeline(const Json& value);

// One build of the whole plan under the current colour setting.
[[nodiscard]] Json build_plan_root(const Json& payload, std::string_view comp_name, const AeFontResolver& fonts,
                                   const PlanObjectBuilder& objects);

// The payload's audio entries as audio records; files After Effects cannot import are noted.
[[nodiscard]] Json build_audio_records(const Json& audio, Json& report);

}  // namespace lt::ae
