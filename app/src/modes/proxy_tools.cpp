// The proxy tools: build, time, inspect, remove and check the proxy pack of one source video, each
// answering pretty JSON on standard output or its refusal on standard error.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>

#include "lt/app/media/media_sniff.hpp"
#include "lt/app/media/proxy_pack.hpp"
#include "lt/app/modes/media_modes.hpp"
#include "lt/units/json.hpp"

namespace lt::app {
namespace {

int answer(const ModeContext& context, const std::function<Result<Json>(const std::string&)>& operation) {
  const std::string source = context.argument(2).value_or("");
  const Result<Json> result = operation(source);
  if (!result) {
    context.err << result.error() << "\n";
    return kExitUsage;
  }
  context.out << pretty_json_text(*result, 2) << "\n";
  return kExitDone;
}

std::optional<uint64_t> count_argument(const ModeContext& context) {
  const auto given = context.argument(3);
  return given ? read_unsigned_argument(*given) : std::nullopt;
}

}  // namespace

int run_proxy_build(const ModeContext& context) {
  const auto limit = count_argument(context);
  return answer(context, [&](const std::string& source) -> Result<Json> {
    media::MediaReader reader = media::new_media_reader();
    auto built = media::write_media_proxy(reader, source, limit);
    if (!built) return failure(built.error());
    Json out = Json::object();
    out["state"] = "ready";
    out["path"] = media::path_text(built->path);
    out["frames"] = built->frames;
    out["bytes"] = built->bytes;
    out["width"] = built->width;
    out["height"] = built->height;
    return out;
  });
}

int run_proxy_bench(const ModeContext& context) {
  const auto limit = count_argument(context);
  return answer(context, [&](const std::string& source) -> Result<Json> {
    auto pack = media::open_media_proxy(source);
    if (!pack) return failure(pack.error());
    uint64_t n = pack->manifest.frames;
    if (limit) n = std::min(n, *limit);
    auto start = std::chrono::steady_clock::now();
    for (uint64_t i = 0; i < n; ++i) {
      if (auto frame = media::read_proxy_frame(*pack, i); !frame) return failure(frame.error());
    }
    const double sequential = elapsed_ms(start);
    start = std::chrono::steady_clock::now();
    uint64_t jumps = 0;
    if (n > 0) {
      for (uint64_t position : {uint64_t{0}, n - 1, n / 3, 2 * n / 3, n / 2}) {
        if (auto frame = media::read_proxy_frame(*pack, std::min(n - 1, position)); !frame)
          return failure(frame.error());
        ++jumps;
      }
    }
    const double jumped = elapsed_ms(start);
    Json out = Json::object();
    out["frames"] = n;
    out["sequentialMs"] = sequential;
    out["msPerFrame"] = sequential / static_cast<double>(std::max<uint64_t>(n, 1));
    out["jumps"] = jumps;
    out["jumpMsPerFrame"] = jumped / static_cast<double>(std::max<uint64_t>(jumps, 1));
    return out;
  });
}

int run_proxy_status(const ModeContext& context) {
  return answer(context, [](const std::string& source) -> Result<Json> {
    auto manifest = media::media_proxy_status(source);
    if (!manifest) return failure(manifest.error());
    uint64_t bytes = 0;
    if (auto path = media::proxy_cache_dir(source)) {
      std::error_code error;
      bytes = std::filesystem::file_size(*path, error);
      if (error) bytes = 0;
    }
    Json out = Json::object();
    out["state"] = "ready";
    out["frames"] = manifest->frames;
    out["width"] = manifest->width;
    out["height"] = manifest->height;
    out["fps"] = manifest->fps;
    out["bytes"] = bytes;
    return out;
  });
}

int run_proxy_remove(const ModeContext& context) {
  return answer(context, [](const std::string& source) -> Result<Json> {
    auto removed = media::remove_media_proxy(source);
    if (!removed) return failure(removed.error());
    Json out = Json::object();
    out["state"] = *removed ? "removed" : "absent";
    return out;
  });
}

int run_proxy_compare(const ModeContext& context) {
  return answer(context, [](const std::string& source) -> Result<Json> {
    media::MediaReader reader = media::new_media_reader();
    uint64_t n = 0;
    {
      auto pack = media::open_media_proxy(source);
      if (!pack) return failure(pack.error());
      n = pack->manifest.frames;
    }
    auto rows = media::compare_proxy_frames(reader, source, {0, n / 2, n == 0 ? 0 : n - 1});
    if (!rows) return failure(rows.error());
    Json out = Json::array();
    for (const media::FrameComparison& row : *rows) {
      Json item = Json::object();
      item["frame"] = row.frame;
      item["mean_abs_u8"] = row.mean_abs_u8;
      item["peak_u8"] = row.peak_u8;
      out.push_back(std::move(item));
    }
    return out;
  });
}

}  // namespace lt::app
