#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "effects/effect_params.hpp"
#include "layers/object_layers.hpp"
#include "stack/object_layer_stack.hpp"
#include "tracks/plan_track.hpp"
#include "transition/transition_layers.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::ae {
namespace {

// Deeper nesting than the kelve compiler writes is a cycle or a hostile file.
constexpr int kDeepestGroup = 256;

struct StillRefusal {
  std::string_view ending;
  std::string_view note;
};

constexpr std::array<StillRefusal, 3> kStillRefusals{{
    {".svg", "SVG still: Lumatrope draws nothing for it yet (no decoder), so it is left out"},
    {".avif", "AVIF still: Lumatrope draws nothing for it on this platform; left out"},
    {".tga", "TGA still: Lumatrope draws nothing for it on this platform; left out"},
}};

struct CodecRefusal {
  std::string_view extension;
  std::string_view codec;  // lower case; empty matches any codec
  std::string_view label;
};

constexpr std::array<CodecRefusal, 6> kCodecRefusals{{
    {"ogv", "", "Theora (.ogv)"},
    {"webm", "", "WebM"},
    {"mkv", "v_av1", "AV1 video"},
    {"mkv", "v_vp9", "VP9 video"},
    {"mkv", "v_vp8", "VP8 video"},
    {"mkv", "v_ffv1", "FFV1 video"},
}};

std::string_view refused_codec_label(const std::string& lower_path, const Json* codec) {
  const auto dot = lower_path.rfind('.');
  const std::string extension = dot == std::string::npos ? std::string() : lower_path.substr(dot + 1);
  const std::string lower_codec = codec != nullptr && codec->is_string()
                                      ? units::ascii_lower(codec->get_ref<const std::string&>())
                                      : std::string();
  const bool has_codec = codec != nullptr && codec->is_string();
  for (const CodecRefusal& row : kCodecRefusals) {
    if (row.extension != extension) continue;
    if (row.codec.empty() || (has_codec && lower_codec == row.codec)) return row.label;
  }
  if ((extension == "mp4" || extension == "m4v" || extension == "mov") && is_av1_codec(codec)) return "AV1 video";
  return {};
}

// Objects without an id are named by kind and index within their own list, so two lists can
// name a group alike; the build script finds precomps by name, so a repeated name gets a number.
std::string unique_precomp_name(const Json& precomps, const std::string& name) {
  const auto taken = [&precomps](const std::string& candidate) {
    return std::any_of(precomps.begin(), precomps.end(),
                       [&](const Json& precomp) { return precomp.value("name", "") == candidate; });
  };
  std::string candidate = name;
  for (int n = 2; taken(candidate); ++n) candidate = fmt::format("{} {}", name, n);
  return candidate;
}

double element_or(const Json& array, std::size_t i, double fallback) {
  return i < array.size() && array[i].is_number() ? array[i].get<double>() : fallback;
}

}  // namespace

bool build_footage_body(const PlanFrame& frame, PlanBuild& build, StackState& state) {
  const Json* media = member_of(state.working, "media");
  const Json* path = media != nullptr ? member_of(*media, "path") : nullptr;
  if (path == nullptr || !path->is_string()) return false;
  const std::string& path_text = path->get_ref<const std::string&>();
  Json& layer = state.layer;
  if (const Json* fit = member_of(state.working, "media_fit")) {
    if (const Json* bounds = member_of(*fit, "alpha_bounds"); bounds != nullptr && bounds->is_array()) {
      layer["anchor"] = plan_numbers({element_or(*bounds, 0, 0.0) + element_or(*bounds, 2, 0.0) * 0.5,
                                      element_or(*bounds, 1, 0.0) + element_or(*bounds, 3, 0.0) * 0.5});
    }
  }
  const std::string lower = units::ascii_lower(path_text);
  if (state.kind == "media") {
    for (const StillRefusal& row : kStillRefusals) {
      if (lower.ends_with(row.ending)) {
        push_report_note(build.report, state.id, row.note);
        return false;
      }
    }
  }
  if (const auto label = refused_codec_label(lower, member_of(*media, "codec")); !label.empty()) {
    push_report_note_owned(build.report, state.id,
                           fmt::format("media {}: After Effects can't import {}; layer left out",
                                       path_file_name(path_text), label));
    return false;
  }
  layer["type"] = "footage";
  const double source_in = number_or(*media, "source_in", 0.0);
  Json time_remap = nullptr;
  if (const Json* retime = member_of(state.working, "retime")) {
    const Json* curve = member_of(*retime, "curve");
    if (curve != nullptr && curve->is_array() && curve->size() >= 2) {
      time_remap = collect_retime_keys(*curve, state.start_frame, source_in, frame.fps);
      push_report_note(build.report, state.id,
                       "retime as Time Remap: source frames read at the comp rate (a source of another rate is "
                       "unmeasured)");
    }
  }
  Json footage = Json::object();
  footage["path"] = path_text;
  footage["video"] = state.kind == "video";
  footage["source_in"] = plan_number(source_in);
  footage["time_remap"] = std::move(time_remap);
  layer["footage"] = std::move(footage);
  return true;
}

void build_group_body(const PlanFrame& frame, PlanBuild& build, StackState& state) {
  std::vector<Json> children;
  if (const Json* list = member_of(state.working, "children"); list != nullptr && list->is_array())
    children.assign(list->begin(), list->end());
  if (const Json* transition = member_of(state.working, "transition");
      transition != nullptr && transition->is_object()) {
    TransitionLayers lowered = build_transition_layers(*transition, std::move(children), frame.width, frame.height);
    children = std::move(lowered.children);
    for (std::string& note : lowered.notes) push_report_note_owned(build.report, state.id, std::move(note));
  }
  PlanFrame inner = frame;
  if (const Json* size = member_of(state.working, "source_frame");
      size != nullptr && size->is_array() && size->size() >= 2 && (*size)[0].is_number() && (*size)[1].is_number()) {
    const double w = (*size)[0].get<double>(), h = (*size)[1].get<double>();
    if (w > 0 && h > 0) {
      inner.width = w;
      inner.height = h;
    }
  }
  Json layers = Json::array();
  if (build.group_depth >= kDeepestGroup) {
    push_report_note_owned(build.report, state.id,
                           fmt::format("group nested deeper than {} levels: its children are left out", kDeepestGroup));
  } else {
    ++build.group_depth;
    layers = build_object_layers(inner, build, Json(std::move(children)));
    --build.group_depth;
  }
  const std::string name = unique_precomp_name(build.precomps, state.id + " comp");
  Json precomp = Json::object();
  precomp["name"] = name;
  precomp["width"] = plan_number(inner.width);
  precomp["height"] = plan_number(inner.height);
  precomp["fps"] = plan_number(inner.fps);
  precomp["duration_frames"] = plan_number(number_or(state.layer, "out", 0.0) - number_or(state.layer, "in", 0.0));
  precomp["layers"] = std::move(layers);
  build.precomps.push_back(std::move(precomp));
  state.layer["type"] = "precomp";
  state.layer["precomp"] = name;
  state.layer["anchor"] = plan_numbers({inner.width * 0.5, inner.height * 0.5});
}

}  // namespace lt::ae
