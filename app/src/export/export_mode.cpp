#include <chrono>
#include <ostream>
#include <thread>

#include "lt/app/export/export_jobs.hpp"
#include "lt/app/export/export_worker_mode.hpp"
#include "lt/app/ui_app/app.hpp"
#include "lt/app/ui_app/project_opening.hpp"

namespace lt::app {

int run_export_mode(const ModeContext& context) {
  const auto document = context.argument(2);
  const auto settings_text = context.argument(3);
  if (!document || !settings_text) {
    context.err << "usage: lumatrope-host --export <document> <settings JSON>\n";
    return kExitUsage;
  }
  auto settings = parse_json(*settings_text);
  if (!settings || !settings->is_object()) {
    context.err << "the export settings are not a JSON object\n";
    return kExitUsage;
  }
  auto opened = open_project_file({}, *document);
  if (!opened) {
    context.err << opened.error() << "\n";
    return kExitUsage;
  }
  App& app = *opened;
  // A bare scene file has no project folder to default to: the export then names its own folder.
  (void)handle_export_set(app, *settings);
  if (app.exports.panel.settings_refused) {
    context.out << app.reply << "\n";
    return kExitRefused;
  }
  if (!handle_export_run(app)) {
    context.out << app.reply << "\n";
    return kExitRefused;
  }
  context.out << app.reply << "\n";
  for (;;) {
    if (auto outcome = poll_export_job(app)) {
      context.out << outcome->sentence << "\n";
      return outcome->ok ? kExitDone : kExitRefused;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
}

}  // namespace lt::app
