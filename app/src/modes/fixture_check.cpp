#include <fmt/format.h>

#include <ostream>

#include "lt/app/modes/headless_modes.hpp"
#include "lt/app/records/dev_fixture.hpp"
#include "mode_io.hpp"

namespace lt::app {

int run_fixture_check(const ModeContext& context) {
  if (context.args.size() < 3) {
    context.err << "usage: --fixture-check <fixture.json>\n";
    return kExitUsage;
  }
  auto text = read_mode_file(context, context.args[2]);
  if (!text) return kExitUsage;
  auto value = parse_json(*text);
  if (!value) return refuse_with_json(context, "not JSON: " + value.error());
  auto fixture = records::read_fixture(*value);
  if (!fixture) return refuse_with_json(context, fixture.error());
  if (auto inconsistency = records::fixture_inconsistency(*fixture)) return refuse_with_json(context, *inconsistency);
  std::size_t draws = 0;
  for (const records::FrameOracle& frame : fixture->frames) draws += frame.draw.size();
  context.out << fmt::format(R"({{"ok":true,"clips":{},"owners":{},"frames":{},"draws":{}}})", fixture->n,
                             fixture->owners.size(), fixture->frames.size(), draws)
              << "\n";
  return kExitDone;
}

}  // namespace lt::app
