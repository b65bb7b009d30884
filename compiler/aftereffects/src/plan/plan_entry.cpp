#include "lt/ae/plan_entry.hpp"

#include "plan/plan_colour.hpp"
#include "plan/plan_root.hpp"

namespace lt::ae {

Json build_ae_plan(const Json& payload, std::string_view comp_name, const FontLookup& fonts,
                   const PlanObjectBuilder& objects) {
  Json plan;
  {
    ColourManagedScope encoded(false);
    plan = build_plan_root(payload, comp_name, fonts, objects);
  }
  const Json* comp = json_at_pointer(plan, "/comp/colour");
  if (comp == nullptr) return plan;
  // The effects decide the pipeline, not the colours, so the second plan asks for it too.
  ColourManagedScope linear(true);
  return build_plan_root(payload, comp_name, fonts, objects);
}

std::string ae_plan_text(const Json& plan) { return pretty_json_text(plan) + "\n"; }

}  // namespace lt::ae
