#include "lt/app/host/mode_table.hpp"

#include <ostream>

#include "lt/app/host/startup_modes.hpp"
#include "lt/app/export/export_worker_mode.hpp"
#include "lt/app/host/text_rules.hpp"
#include "lt/app/modes/frame_shot.hpp"
#include "lt/app/modes/headless_modes.hpp"
#include "lt/app/modes/kelve_modes.hpp"
#include "lt/app/modes/mcp_mode.hpp"
#include "lt/app/modes/media_modes.hpp"
#include "lt/app/probes/probe_modes.hpp"
#include "lt/app/text/text_direction.hpp"
#include "lt/app/ui_app/headless_console.hpp"

namespace lt::app {
namespace {

using enum ModeMatch;

constexpr ModeEntry kModes[] = {
    // Agent stdio servers: the bridge-side loop with --ui or --connect anywhere, else the headless server.
    {exact, "--mcp", 0, run_mcp_mode},
    {exact, kUpdateHookArguments[0], 0, run_update_hook},
    {exact, kUpdateHookArguments[1], 0, run_update_hook},
    {exact, kUpdateHookArguments[2], 0, run_update_hook},
    {exact, kUpdateHookArguments[3], 0, run_update_hook},
    {exact, "--export-worker", 0, run_export_worker_mode},
    {exact, "--export", 0, run_export_mode},
    {exact, "--dev", 0, run_dev_mode},
    {exact, "--version-json", 0, run_version_json},
    {exact, "--doc", 0, run_doc_report},
    {exact, "--edit", 0, run_edit_script},
    {exact, "--history", 0, run_history_steps},
    {exact, "--commands", 0, run_command_listing},
    {exact, "--ui-check", 0, nullptr},
    {exact, "--easing-table", 0, nullptr},
    {exact, "--mf-probe", 0, nullptr},
    {exact, "--xf-bench", 0, nullptr},
    {exact, "--paint-leak", 0, nullptr},
    {exact, "--ui-bench", 0, nullptr},
    {exact, "--ui-roundtrip", 0, nullptr},
    {exact, "--rules", 0, run_rules},
    {exact, "--migrate-ids", 0, run_migrate_ids},
    {exact, "--registry", 0, run_registry_report},
    {exact, "--fixture-check", 0, run_fixture_check},
    {exact, "--to-v2", 0, run_stored_conversion},
    {exact, "--to-v1", 0, run_stored_conversion},
    {exact, "--schema", 0, run_command_schema},
    {exact, "--doc-schema", 0, run_document_schema},
    {exact, "--ramp-probe", 0, probes::ramp_probe_mode},
    {exact, "--board", 0, nullptr},
    {exact, "--kelve", 0, run_kelve_compile},
    {exact, "--compile", 0, run_kelve_compile},
    {exact, "--fusion", 0, run_fusion_compile},
    {exact, "--ae-bake", 0, run_ae_bake},
    {exact, "--ae-plan", 0, run_ae_plan},
    {exact, "--ui-shot", 0, nullptr},
    {exact, "--text-probe", 0, run_text_probe_mode},
    {exact, "--blend-probe", 0, probes::blend_probe_mode},
    {exact, "--effect-probe", 0, probes::effect_probe_mode},
    {exact, "--media", 0, run_media_report},
    {exact, "--os-codecs", 0, run_os_codecs},
    {exact, "--video-bench", 0, run_video_bench},
    {exact, "--audio-probe", 0, run_audio_probe},
    {exact, "--proxy-build", 0, run_proxy_build},
    {exact, "--proxy-bench", 0, run_proxy_bench},
    {exact, "--proxy-status", 0, run_proxy_status},
    {exact, "--proxy-remove", 0, run_proxy_remove},
    {exact, "--proxy-compare", 0, run_proxy_compare},
    {exact, "--write-icon", 0, nullptr},
    {exact, "--icon-shot", 0, nullptr},
    {exact, "--frame-shot", 0, run_frame_shot},
    {exact, "--widgets-shot", 0, nullptr},
    // The editor window.
    {exact, "", 0, run_window_launch},
    {exact, "--ui", 0, run_window_launch},
    {exact, "--lumatrope-update-restore", 0, run_window_launch},
    {folded_suffix, ".kelverproj", 11, run_window_launch},
    // The demo scene render into a picture.
    {folded_suffix, ".png", 4, probes::demo_render_mode},
};

bool matches(const ModeEntry& entry, std::string_view first) {
  if (entry.match == exact) return first == entry.text;
  return first.size() >= entry.minimum_length && ends_with_folded(first, entry.text);
}

}  // namespace

std::span<const ModeEntry> mode_table() { return kModes; }

const ModeEntry* find_mode(std::string_view first_argument) {
  for (const ModeEntry& entry : kModes) {
    if (matches(entry, first_argument)) return &entry;
  }
  return nullptr;
}

int print_usage_error(const ModeContext& context) {
  context.err << "unknown argument: " << context.first() << "\n"
              << "this mode renders the demo scene to a PNG; the argument must end in .png\n"
              << "to open the app on a project:  lumatrope-host --ui <project.kelverproj>\n";
  context.err.flush();
  return kExitUsage;
}

int dispatch_first_argument(const ModeContext& context) {
  const ModeEntry* entry = find_mode(context.first());
  if (entry == nullptr || entry->handler == nullptr) return print_usage_error(context);
  const int code = entry->handler(context);
  context.out.flush();
  // A report that did not reach its reader is no success, whatever the mode made of it.
  if (!context.out) {
    context.err << "could not write the report to standard output\n";
    context.err.flush();
    return code == kExitDone ? kExitUsage : code;
  }
  context.err.flush();
  return code;
}

}  // namespace lt::app
