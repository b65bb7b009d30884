#pragma once
// The media modes: reports on media files and the codecs present, decode benches, and the proxy tools.
// No window, App or GPU; each prints its report and gives the exit code.
#include <chrono>
#include <string>

#include "lt/app/host/mode_context.hpp"

namespace lt::app {

[[nodiscard]] int run_media_report(const ModeContext& context);   // --media
[[nodiscard]] int run_os_codecs(const ModeContext& context);      // --os-codecs
[[nodiscard]] int run_video_bench(const ModeContext& context);    // --video-bench
[[nodiscard]] int run_audio_probe(const ModeContext& context);    // --audio-probe
[[nodiscard]] int run_proxy_build(const ModeContext& context);    // --proxy-build
[[nodiscard]] int run_proxy_bench(const ModeContext& context);    // --proxy-bench
[[nodiscard]] int run_proxy_status(const ModeContext& context);   // --proxy-status
[[nodiscard]] int run_proxy_remove(const ModeContext& context);   // --proxy-remove
[[nodiscard]] int run_proxy_compare(const ModeContext& context);  // --proxy-compare

// Milliseconds since `start` on the monotonic clock.
[[nodiscard]] double elapsed_ms(std::chrono::steady_clock::time_point start);
// A file's last path component for a report column, cut to at most `limit` bytes on a character start.
[[nodiscard]] std::string report_file_name(const std::string& argument, size_t limit);

}  // namespace lt::app
