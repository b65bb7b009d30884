#pragma once
// The headless document modes: each reads files named by its arguments, prints its report on the
// standard streams and gives the exit code. No window, GPU or App.
#include "lt/app/host/mode_context.hpp"

namespace lt::app {

[[nodiscard]] int run_doc_report(const ModeContext& context);       // --doc
[[nodiscard]] int run_edit_script(const ModeContext& context);      // --edit
[[nodiscard]] int run_history_steps(const ModeContext& context);    // --history
[[nodiscard]] int run_stored_conversion(const ModeContext& context);  // --to-v2, --to-v1
[[nodiscard]] int run_command_schema(const ModeContext& context);   // --schema
[[nodiscard]] int run_command_listing(const ModeContext& context);  // --commands
[[nodiscard]] int run_document_schema(const ModeContext& context);  // --doc-schema
[[nodiscard]] int run_rules(const ModeContext& context);            // --rules
[[nodiscard]] int run_migrate_ids(const ModeContext& context);      // --migrate-ids
[[nodiscard]] int run_registry_report(const ModeContext& context);  // --registry
[[nodiscard]] int run_fixture_check(const ModeContext& context);    // --fixture-check

}  // namespace lt::app
