#include <algorithm>
#include <cmath>

#include "kind_compiles.hpp"
#include "lt/app/compile/kelve/kelve_compiler.hpp"
#include "lt/app/images/image_header_size.hpp"
#include "lt/engine/read_model/model_values.hpp"
#include "payload_numbers.hpp"

namespace lt::app::kelve {
namespace {

using engine::ClipModel;

std::string media_kind_of(const ClipModel& clip) { return clip.mediaKind.value_or("image"); }

const std::filesystem::path& folder_of(const CompileArgs& args) {
  static const std::filesystem::path kNone;
  return args.project_folder != nullptr ? *args.project_folder : kNone;
}

bool has_codec_ending(std::string path) {
  std::transform(path.begin(), path.end(), path.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (std::string_view ending : {".mp4", ".m4v", ".mov", ".mkv", ".webm"}) {
    if (path.ends_with(ending)) return true;
  }
  return false;
}

}  // namespace

// The image size probe media import and the layer edits share: header first, nothing for 0 sizes.
std::optional<std::pair<uint32_t, uint32_t>> probe_image_size(const std::filesystem::path& path) {
  const auto size = images::read_image_header_size(path);
  if (!size || size->first == 0 || size->second == 0) return std::nullopt;
  return size;
}

std::pair<double, double> media_natural_size(const ClipModel& clip, float width, float height,
                                             const CompileArgs& args) {
  if (clip.alphaBounds) return {(*clip.alphaBounds)[2], (*clip.alphaBounds)[3]};
  if (clip.mediaSize) return *clip.mediaSize;
  if (media_kind_of(clip) == "video") return {width, height};
  if (clip.mediaPath) {
    const auto resolved = resolve_media_path(*clip.mediaPath, folder_of(args));
    if (resolved) {
      if (const auto size = probe_image_size(*resolved)) return {size->first, size->second};
    }
  }
  return {width, height};
}

std::pair<double, double> media_scale_factor(const ClipModel& clip, float width, float height,
                                             const CompileArgs& args) {
  const auto natural = media_natural_size(clip, width, height, args);
  const double wp = engine::source_param_number_at(clip, ".width", 0.0, 0.4);
  const double hp = engine::source_param_number_at(clip, ".height", 0.0, 0.4);
  return {width * wp / natural.first, width * hp / natural.second};
}

Json compute_media_fit(const ClipModel& clip, float width, float height, Json& tracks, const CompileArgs& args) {
  const auto natural = media_natural_size(clip, width, height, args);
  const double rx = width / std::max(natural.first, 1.0);
  const double ry = height / std::max(natural.second, 1.0);
  double ox = 0, oy = 0;
  if (clip.mediaSize && clip.alphaBounds) {
    const auto [w, h] = *clip.mediaSize;
    const auto& b = *clip.alphaBounds;
    ox = (w / 2 - (b[0] + b[2] / 2)) / w;
    oy = (b[1] + b[3] / 2 - h / 2) / h;
  }
  Json fit = Json::object();
  fit["natural"] = Json::array({double_json(natural.first), double_json(natural.second)});
  fit["center_ratio"] = Json::array({double_json(rx), double_json(ry)});
  fit["center_offset"] = Json::array({double_json(ox), double_json(oy)});
  if (clip.alphaBounds) {
    const auto& b = *clip.alphaBounds;
    fit["alpha_bounds"] = Json::array({double_json(b[0]), double_json(b[1]), double_json(b[2]), double_json(b[3])});
  } else {
    fit["alpha_bounds"] = nullptr;
  }
  fit["file_size"] = clip.mediaSize
                         ? Json::array({double_json(clip.mediaSize->first), double_json(clip.mediaSize->second)})
                         : Json(nullptr);
  for (auto [member, ratio, offset] :
       {std::tuple{"center_x_keyframes", rx, ox}, std::tuple{"center_y_keyframes", ry, oy}}) {
    if (!tracks.contains(member) || std::abs(ratio - 1.0) < 1e-9) continue;
    for (Json& key : tracks[member]) {
      Json& value = key["value"];
      if (value.is_number()) value = double_json((value.get<double>() - 0.5) * ratio + 0.5 + offset);
    }
  }
  return fit;
}

std::optional<Json> media_anchor(const ClipModel& clip) {
  const auto a = engine::property_pair_at(clip, "anchor", 0.0, {0.0, 0.0});
  if (!clip.mediaSize || !clip.alphaBounds) return std::nullopt;
  const auto [w, h] = *clip.mediaSize;
  const auto& b = *clip.alphaBounds;
  return Json::array({double_json(((a.first * 0.5 + 0.5) * b[2] + b[0]) / w),
                      double_json(1.0 - ((0.5 - a.second * 0.5) * b[3] + b[1]) / h)});
}

Compiled compile_media(const ClipModel& clip, const CompileArgs& args) {
  if (!clip.mediaPath) return failure("a media clip with no file behind it");
  auto resolved = resolve_media_path(*clip.mediaPath, folder_of(args));
  if (!resolved) return failure(resolved.error());
  const std::string kind = media_kind_of(clip);
  Json media = Json::object();
  media["path"] = *resolved;
  media["kind"] = kind;
  if (kind == "video" && has_codec_ending(*resolved)) {
    if (const auto codec = media_codec_tag(*resolved)) media["codec"] = *codec;
  }
  const std::int64_t s = std::max<std::int64_t>(round_i64(clip.sourceIn), 0);
  if (s > 0) {
    media["source_in"] = int_json(s);
    media["source_out"] = int_json(s + std::max<std::int64_t>(round_i64(clip.duration), 1));
  }
  Json object = Json::object();
  object["kind"] = kind == "video" ? "video" : "media";
  object["media"] = std::move(media);
  return object;
}

}  // namespace lt::app::kelve
