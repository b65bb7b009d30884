// Which command kinds have an arm. A family of arms adds its rows here and its functions in its own file.
#include <array>

#include "lt/app/export/export_arms.hpp"
#include "lt/app/ui_command/command_arms.hpp"
#include "ui_command/arms/property_arms.hpp"

namespace lt::app {
namespace {

constexpr std::array kArms = {
    CommandArm{CommandKind::property_set, &check_property_set_members, &run_property_set},
    CommandArm{CommandKind::export_set, nullptr, &run_export_set_arm},
    CommandArm{CommandKind::export_plan, nullptr, &run_export_plan_arm},
    CommandArm{CommandKind::export_run, nullptr, &run_export_run_arm},
    CommandArm{CommandKind::export_status, nullptr, &run_export_status_arm},
    CommandArm{CommandKind::export_resume, nullptr, &run_export_resume_arm},
    CommandArm{CommandKind::export_stop, nullptr, &run_export_stop_arm},
};

using ArmIndex = std::array<const CommandArm*, kCommandKindCount>;

ArmIndex build_index() {
  ArmIndex index{};
  for (const CommandArm& arm : kArms) index[static_cast<std::size_t>(arm.kind)] = &arm;
  return index;
}

}  // namespace

const CommandArm* find_command_arm(CommandKind kind) {
  static const ArmIndex index = build_index();
  const auto position = static_cast<std::size_t>(kind);
  return position < index.size() ? index[position] : nullptr;
}

}  // namespace lt::app
