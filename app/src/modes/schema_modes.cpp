#include <ostream>

#include "lt/app/host/resource_files.hpp"
#include "lt/app/modes/headless_modes.hpp"
#include "lt/app/ui_command/command_schema.hpp"
#include "lt/platform/file_io.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

int run_command_schema(const ModeContext& context) {
  context.out << pretty_json_text(command_schema_json(), 2) << "\n";
  return kExitDone;
}

int run_command_listing(const ModeContext& context) {
  context.out << command_listing_text();
  return kExitDone;
}

int run_document_schema(const ModeContext& context) {
  const auto folder = find_resource_dir("schema");
  if (!folder) {
    context.err << "schema/document.json not found - run                                  "
                   "node tools/extract_document_schema\n";
    return kExitUsage;
  }
  const auto path = *folder / "document.json";
  auto text = platform::read_utf8_file(path);
  if (!text) {
    context.err << "could not read " << path.string() << ": " << text.error() << "\n";
    return kExitUsage;
  }
  context.out << *text << "\n";
  return kExitDone;
}

}  // namespace lt::app
