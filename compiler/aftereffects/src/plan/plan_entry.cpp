#include "lt/ae/plan_entry.hpp"

#include "plan/plan_colour.hpp"
#include "plan/plan_root.hpp"

namespace lt::ae {

Json build_ae_plan(const Json& payload, std::string_view comp_name, const AeFontResolver& fonts,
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

namespace {

class NoInstalledFonts final : public AeFontResolver {
 public:
  [[nodiscard]] std::optional<AeFontFace> resolve_ae_font(std::string_view, std::string_view) const override {
    return std::nullopt;
  }
};

}  // namespace

const AeFontResolver& no_installed_fonts() {
  static const NoInstalledFonts resolver;
  return resolver;
}

std::string ae_plan_text(const Json& plan) { return pretty_json_text(plan) + "\n"; }

}  // namespace lt::ae
