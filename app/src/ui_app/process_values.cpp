#include "lt/app/ui_app/process_values.hpp"

#include <charconv>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "lt/platform/environment.hpp"
#include "lt/platform/file_io.hpp"
#include "lt/platform/process_query.hpp"

namespace lt::app {
namespace {

std::optional<float> read_float(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  float value = 0;
  const char* end = text->data() + text->size();
  const auto result = std::from_chars(text->data(), end, value);
  if (text->empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

}  // namespace

DeveloperSwitches read_developer_switches(const EnvReader& read) {
  // A value that is not valid Unicode counts as unset.
  const auto value = [&](const char* name) -> std::optional<std::string> {
    auto text = read(name);
    if (text && !platform::is_valid_utf8(*text)) return std::nullopt;
    return text;
  };
  const auto is = [&](const char* name, std::string_view wanted) {
    return value(name) == std::optional<std::string>(wanted);
  };
  DeveloperSwitches s;
  if (is("LUMATROPE_C218", "old")) s.canvas_sizing_mode = CanvasSizingMode::old;
  if (is("LUMATROPE_C218", "nosnap")) s.canvas_sizing_mode = CanvasSizingMode::no_snap;
  s.old_supersampling = is("LUMATROPE_E17", "old");
  s.old_edge_mode = is("LUMATROPE_E103", "old");
  s.trace_redraw = is("LUMATROPE_TRACE_REDRAW", "1");
  s.sync_canvas = is("LUMATROPE_R77_SYNC", "1");
  s.no_panel_cache = is("LUMATROPE_R77_NOPANELCACHE", "1");
  s.no_picture_reuse = is("LUMATROPE_R77_NOSKIP", "1");
  s.trace_frame = is("LUMATROPE_TRACE_FRAME", "1");
  s.no_drafts = is("LUMATROPE_R77_NODRAFT", "1");
  s.gpu_timing = is("LUMATROPE_R77_GPU", "1");
  if (auto ms = read_float(value("LUMATROPE_R77_DRAFT_MS"))) s.draft_threshold_ms = *ms;
  if (auto divisor = read_float(value("LUMATROPE_R77_DRAFT_DIV")); divisor && *divisor >= 1.0F)
    s.draft_divisor = *divisor;
  return s;
}

const DeveloperSwitches& developer_switches() {
  static const DeveloperSwitches switches = read_developer_switches(platform::get_env);
  return switches;
}

std::array<bool, 2> video_decoder_support() {
  static const std::array<bool, 2> support{avcodec_find_decoder(AV_CODEC_ID_H264) != nullptr,
                                           avcodec_find_decoder(AV_CODEC_ID_HEVC) != nullptr};
  return support;
}

std::array<bool, 2> encoder_support() {
  static const std::array<bool, 2> support{avcodec_find_encoder(AV_CODEC_ID_H264) != nullptr,
                                           avcodec_find_encoder(AV_CODEC_ID_AAC) != nullptr};
  return support;
}

const std::string& run_instance_id() {
  static const std::string id = [] {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
    return std::to_string(platform::current_process_id()) + "-" + std::to_string(nanoseconds < 0 ? 0 : nanoseconds);
  }();
  return id;
}

std::chrono::steady_clock::time_point painter_clock_start() {
  static const auto start = std::chrono::steady_clock::now();
  return start;
}

bool decide_draft(DraftGate& gate, bool no_drafts, std::string_view view_key,
                  std::chrono::steady_clock::time_point now) {
  if (!gate.enabled || no_drafts) {
    gate.upgrade_due = false;
    return false;
  }
  const bool changed = (gate.view_key && *gate.view_key != view_key) || gate.held;
  gate.view_key = std::string(view_key);
  bool recent = false;
  if (changed) {
    gate.changed_at = now;
    recent = true;
  } else {
    recent = gate.changed_at && now - *gate.changed_at < gate.settle;
  }
  const bool slow = !gate.full_picture_ms || *gate.full_picture_ms >= gate.threshold_ms;
  gate.upgrade_due = slow && recent;
  return gate.upgrade_due;
}

void note_full_picture_time(DraftGate& gate, float milliseconds) {
  if (gate.full_picture_ms && milliseconds >= *gate.full_picture_ms) {
    gate.full_picture_ms = (*gate.full_picture_ms + milliseconds) / 2.0F;
  } else {
    gate.full_picture_ms = milliseconds;
  }
}

}  // namespace lt::app
