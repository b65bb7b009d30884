#include <algorithm>
#include <cmath>

#include "kind_compiles.hpp"
#include "lt/app/canvas_eval/object_boxes.hpp"
#include "lt/engine/read_model/clip_queries.hpp"
#include "lt/engine/read_model/model_values.hpp"
#include "payload_numbers.hpp"
#include "transform_tracks.hpp"

namespace lt::app::kelve {
namespace {

using engine::ClipModel;

constexpr std::uint32_t kDeepestLayer = 255;
constexpr double kRegionDegrees = -57.29577951308232;

Compiled kind_object(const ClipModel& clip, const CompileArgs& args) {
  const std::string& type = clip.objectType;
  if (type == "text") return compile_text_object(clip, *args.fonts);
  if (type == "null") return Json::object({{"kind", "null"}});
  if (type == "adjustment") {
    if (engine::effect_stack_at(clip, 0.0).empty())
      return failure("an adjustment layer with no effects changes nothing");
    return Json::object({{"kind", "adjustment"}});
  }
  if (type == "nestedTimeline") return compile_nested_comp(clip, args);
  if (type == "shape") return compile_shape(clip, args.width, args.height);
  if (type == "group") return compile_group(clip, args);
  if (type == "media") return compile_media(clip, args);
  return failure(fmt::format("Can't kelve this yet: {}", type));
}

std::optional<Json> layer_anchor(const ClipModel& clip, const CompileArgs& args) {
  const auto a = engine::property_pair_at(clip, "anchor", 0.0, {0.0, 0.0});
  const bool zero = std::abs(a.first) < 1e-9 && std::abs(a.second) < 1e-9;
  if (clip.objectType == "media") {
    if (auto mapped = media_anchor(clip)) return mapped;
  }
  if (clip.objectType != "group" && zero) return std::nullopt;
  const double s = clip.left / args.ppf();
  double frame = 0.0;
  if (!(s <= 0 && s + std::max(clip.duration, 1.0) > 0)) frame = zero ? 0.0 : s;
  const auto offset = object_anchor_px_at(clip, nullptr, args.ppf(), frame, args.fonts, args.width, args.height);
  if (!offset) return std::nullopt;
  return Json::array({float_json(offset->first / args.width + 0.5f), float_json(0.5f - offset->second / args.height)});
}

Json region_json(const ObjectBox& box, const ClipModel& clip, const CompileArgs& args) {
  Json region = Json::object();
  region["center"] = Json::array({double_json(box.cx / args.width), double_json(1.0 - box.cy / args.height)});
  region["width"] = double_json(2 * std::abs(box.hw) / args.width);
  region["height"] = double_json(2 * std::abs(box.hh) / args.height);
  region["angle"] = double_json(-box.angle * kRegionDegrees);
  bool animated = false;
  for (const char* name : {"center", "size", "scaleX", "scaleY", "angle", "anchor"}) {
    const auto* property = engine::find_model_param(clip, name);
    animated = animated || (property != nullptr && !property->keyframes.empty());
  }
  region["animated"] = animated;
  return region;
}

void append_members(Json& object, Json members) {
  for (auto& [name, value] : members.items()) object[name] = std::move(value);
}

void append_notes(Json& object, std::vector<std::string> notes) {
  if (notes.empty()) return;
  Json& list = object["_warnings"];
  if (!list.is_array()) list = Json::array();
  for (std::string& note : notes) list.push_back(std::move(note));
}

}  // namespace

Compiled compile_layer(const ClipModel& clip, const CompileArgs& args) {
  if (args.depth > kDeepestLayer) return failure("composition depth exceeds 256; possible cycle");
  const double ppf = args.ppf();
  const std::int64_t start = round_i64(clip.left / ppf);
  const std::int64_t length = std::max<std::int64_t>(round_i64(clip.duration), 1);
  const std::int64_t cut = std::max<std::int64_t>(-start, 0);
  Json timing = Json::object();
  timing["start_frame"] = int_json(std::max<std::int64_t>(start, 0));
  timing["duration_frames"] = int_json(std::max<std::int64_t>(length - cut, 1));
  timing["source_in"] = int_json(round_i64(clip.sourceIn) + cut);

  const bool media = clip.objectType == "media";
  std::vector<std::string> notes;
  const auto scale = media ? media_scale_factor(clip, args.width, args.height, args) : std::pair{1.0, 1.0};
  Json tracks = transform_tracks(clip, scale, args.frame_cap, notes);
  Json fit = media ? compute_media_fit(clip, args.width, args.height, tracks, args) : Json();
  const auto anchor = layer_anchor(clip, args);

  auto kind = kind_object(clip, args);
  if (!kind) return kind;
  Json object = std::move(*kind);
  if (anchor) object["anchor"] = *anchor;
  if (clip.objectType == "adjustment") {
    if (const auto box =
            object_box_unless_full_frame(clip, nullptr, ppf, clip.left / ppf, args.fonts, args.width, args.height))
      object["region"] = region_json(*box, clip, args);
  }
  object["id"] = clip.id;
  if (media) object["media_fit"] = std::move(fit);
  if (clip.parentId && !clip.parentId->empty()) object["parent_id"] = *clip.parentId;
  append_members(object, std::move(timing));
  append_members(object, std::move(tracks));
  append_members(object, object_param_tracks(clip, args.frame_cap, notes));
  compile_text_stagger(clip, object, args.width, args.height, args.frame_cap, notes);
  if (const auto mode = engine::blend_mode_name(clip)) object["apply_mode"] = *mode;
  if (auto graph = effect_node_graph(clip, args.width, args.height, args.frame_cap, notes)) {
    object["node_graph"] = std::move(*graph);
  }
  if (const auto blur = engine::motion_blur_at(clip, 0.0)) {
    Json motion = Json::object();
    motion["shutter"] = float_json(blur->shutter);
    motion["samples"] = blur->samples;
    object["motion_blur"] = std::move(motion);
  }
  append_notes(object, std::move(notes));
  return object;
}

}  // namespace lt::app::kelve
