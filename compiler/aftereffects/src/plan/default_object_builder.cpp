#include "lt/ae/plan_entry.hpp"
#include "stack/object_layer_stack.hpp"

namespace lt::ae {
namespace {

class LayerStackBuilder final : public PlanObjectBuilder {
 public:
  [[nodiscard]] std::optional<Json> build_layer(const Json& object, const PlanFrame& frame, PlanBuild& build,
                                                std::size_t index) const override {
    return build_object_layer_stack(frame, build, object, index);
  }
};

}  // namespace

const PlanObjectBuilder& default_object_builder() {
  static const LayerStackBuilder builder;
  return builder;
}

}  // namespace lt::ae
