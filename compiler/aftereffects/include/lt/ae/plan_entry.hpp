#pragma once
// The After Effects plan compiler's one entry: a kelve payload in, the plan "lumatrope-ae-plan/1" out.
//
// A build is a pure computation on the calling thread. It never fails: what After Effects cannot
// reproduce becomes a note in the plan's "report". Builds on different threads do not interact.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "lt/units/json.hpp"

namespace lt::ae {

struct PlanFrame;
struct PlanBuild;

// Installed font faces and their measurements, asked by the text layer builder. The entry only
// passes it on; an empty lookup means no face is known.
struct FontLookup {
  std::function<Json(std::string_view family, std::string_view style)> find_face;
};

// Turns one payload object into its layers: appends layer records to `layers` (bottom up),
// precomps and report notes to `build`. The text, stack and effect builders plug in here; the
// default one writes each object's timing and transform.
class PlanObjectBuilder {
 public:
  virtual ~PlanObjectBuilder() = default;
  virtual void build_object(const Json& object, const PlanFrame& frame, const FontLookup& fonts, PlanBuild& build,
                            Json& layers) const = 0;
};

[[nodiscard]] const PlanObjectBuilder& default_object_builder();

// The plan of one composition. When an effect needs the linear colour pipeline the plan is built
// a second time with linear colours, and that second plan is returned.
[[nodiscard]] Json build_ae_plan(const Json& payload, std::string_view comp_name, const FontLookup& fonts,
                                 const PlanObjectBuilder& objects = default_object_builder());

// The plan as the text the send writes to lumatrope_ae_plan.json.
[[nodiscard]] std::string ae_plan_text(const Json& plan);

}  // namespace lt::ae
