#include "plan/plan_root.hpp"

#include <fmt/format.h>

#include <array>

#include "layers/object_layers.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::ae {
namespace {

struct UnimportableAudio {
  std::string_view extension;
  std::string_view kind;
};

constexpr std::array<UnimportableAudio, 4> kUnimportableAudio{{
    {"ogg", "Ogg audio"},
    {"oga", "Ogg audio"},
    {"flac", "FLAC audio"},
    {"opus", "Opus audio"},
}};

std::string_view unimportable_audio_kind(std::string_view path) {
  const auto dot = path.rfind('.');
  if (dot == std::string_view::npos) return {};
  const std::string extension = units::ascii_lower(path.substr(dot + 1));
  for (const auto& entry : kUnimportableAudio) {
    if (extension == entry.extension) return entry.kind;
  }
  return {};
}

bool is_text(const Json& object, std::string_view name, std::string_view text) {
  const auto it = object.find(name);
  return it != object.end() && it->is_string() && it->get_ref<const std::string&>() == text;
}

}  // namespace

PlanFrame read_plan_frame(const Json& payload) {
  return {number_or(payload, "frame_width", 1920.0), number_or(payload, "frame_height", 1080.0),
          number_or(payload, "fps", 30.0)};
}

bool needs_colour_pipeline(const Json& value) {
  if (value.is_object()) {
    if (is_text(value, "match_name", "CC Composite") && value.contains("model")) return true;
    if (is_text(value, "helper", "glow") || is_text(value, "match_name", "ADBE Glo2")) return true;
    for (const auto& [name, member] : value.items()) {
      if (needs_colour_pipeline(member)) return true;
    }
    return false;
  }
  if (value.is_array()) {
    for (const Json& element : value) {
      if (needs_colour_pipeline(element)) return true;
    }
  }
  return false;
}

Json build_audio_records(const Json& audio, Json& report) {
  Json records = Json::array();
  if (!audio.is_array()) return records;
  for (const Json& entry : audio) {
    const Json* path = entry.is_object() && entry.contains("path") ? &entry["path"] : nullptr;
    const std::string path_text = path != nullptr && path->is_string() ? path->get<std::string>() : std::string();
    if (const auto kind = unimportable_audio_kind(path_text); !kind.empty()) {
      push_report_note_owned(report, fmt::format("audio {}", path_file_name(path_text)),
                             fmt::format("After Effects can't import {}; left out", kind));
      continue;
    }
    const double in = number_or(entry, "record_frame", 0.0);
    Json record = Json::object();
    record["path"] = path != nullptr ? *path : Json(nullptr);
    record["in"] = plan_number(in);
    record["out"] = plan_number(in + number_or(entry, "duration_frames", 0.0));
    record["source_in"] = plan_number(number_or(entry, "source_in", 0.0));
    records.push_back(std::move(record));
  }
  return records;
}

Json build_plan_root(const Json& payload, std::string_view comp_name, const AeFontResolver& fonts,
                     const PlanObjectBuilder& objects) {
  const PlanFrame frame = read_plan_frame(payload);
  PlanBuild build;
  build.fonts = &fonts;
  build.objects = &objects;
  const Json* list = payload.is_object() && payload.contains("objects") ? &payload["objects"] : nullptr;
  Json layers = list != nullptr ? build_object_layers(frame, build, *list) : Json::array();
  const Json empty = Json::array();
  const Json& audio = payload.is_object() && payload.contains("audio") ? payload["audio"] : empty;
  Json audio_records = build_audio_records(audio, build.report);

  Json comp = Json::object();
  comp["name"] = std::string(comp_name);
  comp["width"] = plan_number(frame.width);
  comp["height"] = plan_number(frame.height);
  comp["fps"] = plan_number(frame.fps);
  comp["duration_frames"] = plan_number(number_or(payload, "clip_duration", 1.0));
  comp["background"] = Json::array({0, 0, 0});
  comp["linear_blending"] = true;
  comp["working_gamma"] = 2.2;
  comp["opaque_background"] = false;
  if (needs_colour_pipeline(layers) || needs_colour_pipeline(build.precomps)) {
    comp["colour"] =
        Json{{"bits_per_channel", 16}, {"working_space", "sRGB IEC61966-2.1"}, {"linearize_working_space", true}};
  }
  Json plan = Json::object();
  plan["schema"] = "lumatrope-ae-plan/1";
  plan["comp"] = std::move(comp);
  plan["precomps"] = std::move(build.precomps);
  plan["layers"] = std::move(layers);
  plan["audio"] = std::move(audio_records);
  plan["report"] = std::move(build.report);
  return plan;
}

}  // namespace lt::ae
