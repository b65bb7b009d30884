#pragma once
// Process-wide values computed once, on first use, by whichever thread asks first, then read without
// work: the developer and tuning switches (LUMATROPE_* variables; exact, case-sensitive values), the
// codec probes and the run's instance id. Changing the environment afterwards changes nothing.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lt::app {

enum class CanvasSizingMode { normal, no_snap, old };

struct DeveloperSwitches {
  CanvasSizingMode canvas_sizing_mode = CanvasSizingMode::normal;  // LUMATROPE_C218
  bool old_supersampling = false;                                  // LUMATROPE_E17 = "old"
  bool old_edge_mode = false;                                      // LUMATROPE_E103 = "old"
  bool trace_redraw = false;                                       // LUMATROPE_TRACE_REDRAW = "1"
  bool sync_canvas = false;                                        // LUMATROPE_R77_SYNC = "1"
  bool no_panel_cache = false;                                     // LUMATROPE_R77_NOPANELCACHE = "1"
  bool no_picture_reuse = false;                                   // LUMATROPE_R77_NOSKIP = "1"
  bool trace_frame = false;                                        // LUMATROPE_TRACE_FRAME = "1"
  bool no_drafts = false;                                          // LUMATROPE_R77_NODRAFT = "1"
  bool gpu_timing = false;                                         // LUMATROPE_R77_GPU = "1"
  float draft_threshold_ms = 10.0F;                                // LUMATROPE_R77_DRAFT_MS
  float draft_divisor = 2.0F;                                      // LUMATROPE_R77_DRAFT_DIV, at least 1
};

// The switches from a variable reader (none: unset); pure, for any environment.
using EnvReader = std::function<std::optional<std::string>(const std::string& name)>;
[[nodiscard]] DeveloperSwitches read_developer_switches(const EnvReader& read);
// The process's switches, read from the environment on first use.
[[nodiscard]] const DeveloperSwitches& developer_switches();

// (H.264, HEVC) decoders and (H.264 video, AAC audio) encoders the media libraries offer.
[[nodiscard]] std::array<bool, 2> video_decoder_support();
[[nodiscard]] std::array<bool, 2> encoder_support();
// "<pid>-<nanoseconds since 1970>", fixed for the run.
[[nodiscard]] const std::string& run_instance_id();
// The moment of first use; the busy spinner turns from it.
[[nodiscard]] std::chrono::steady_clock::time_point painter_clock_start();

// Whether the canvas shows a cheap draft while its view changes.
struct DraftGate {
  std::optional<float> full_picture_ms;  // smoothed time of the last full picture
  std::chrono::steady_clock::duration settle = std::chrono::milliseconds(100);
  std::optional<std::chrono::steady_clock::time_point> changed_at;
  std::optional<std::string> view_key;
  float threshold_ms = 10.0F;
  bool enabled = false;
  bool held = false;
  bool upgrade_due = false;
};
// True when this frame is a draft.
bool decide_draft(DraftGate& gate, bool no_drafts, std::string_view view_key,
                  std::chrono::steady_clock::time_point now);
void note_full_picture_time(DraftGate& gate, float milliseconds);

}  // namespace lt::app
