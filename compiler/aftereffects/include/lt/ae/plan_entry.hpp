#pragma once
// The After Effects plan compiler's one entry: a kelve payload in, the plan "lumatrope-ae-plan/1" out.
//
// A build is a pure computation on the calling thread. It never fails: what After Effects cannot
// reproduce becomes a note in the plan's "report". Builds on different threads do not interact.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "lt/ae/font_resolver.hpp"
#include "lt/units/json.hpp"

namespace lt::ae {

struct PlanFrame;
struct PlanBuild;

// Turns one payload object into its layer (before copies, mattes and parenting), or none when the
// object is left out; precomps and report notes go to `build`. `index` is the object's place in
// its list. The default builder is the object layer stack; tests and benchmarks plug in others.
class PlanObjectBuilder {
 public:
  virtual ~PlanObjectBuilder() = default;
  [[nodiscard]] virtual std::optional<Json> build_layer(const Json& object, const PlanFrame& frame, PlanBuild& build,
                                                        std::size_t index) const = 0;
};

[[nodiscard]] const PlanObjectBuilder& default_object_builder();

// The plan of one composition. When an effect needs the linear colour pipeline the plan is built
// a second time with linear colours, and that second plan is returned.
[[nodiscard]] Json build_ae_plan(const Json& payload, std::string_view comp_name, const AeFontResolver& fonts,
                                 const PlanObjectBuilder& objects = default_object_builder());

// The plan as the text the send writes to lumatrope_ae_plan.json.
[[nodiscard]] std::string ae_plan_text(const Json& plan);

}  // namespace lt::ae
