#include "mattes/mask_ranges.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "tracks/plan_track.hpp"

namespace lt::ae {
namespace {

void shift_frames_of_keys(Json& keys, double delta) {
  if (!keys.is_array()) return;
  for (Json& key : keys) {
    if (key.is_array()) {
      shift_frames_of_keys(key, delta);  // path_keys: one list per contour
    } else if (key.is_object() && key.contains("f") && key["f"].is_number()) {
      key["f"] = plan_number(key["f"].get<double>() + delta);
    }
  }
}

Json static_value(Json value) { return Json{{"value", std::move(value)}}; }

}  // namespace

std::string plain_number_text(double value) {
  if (!std::isfinite(value)) return "0";
  if (value == std::trunc(value) && std::abs(value) < 1e15) return fmt::format("{}", static_cast<long long>(value));
  return fmt::format("{}", value);
}

void shift_key_frames(Json& record, double delta) {
  if (record.is_object()) {
    for (auto& [name, member] : record.items()) {
      if (name == "keys" || name == "path_keys" || name == "time_remap")
        shift_frames_of_keys(member, delta);
      else
        shift_key_frames(member, delta);
    }
  } else if (record.is_array()) {
    for (Json& element : record) shift_key_frames(element, delta);
  }
}

Json cut_matte_copy(const Json& matte, double in, FrameRange bounds) {
  Json copy = matte;
  copy["in"] = plan_number(in + bounds.first);
  copy["out"] = plan_number(in + bounds.second);
  return copy;
}

Json build_gap_matte_layer(std::string_view subject, double in, const PlanFrame& frame, FrameRange gap) {
  Json layer = Json::object();
  layer["id"] = fmt::format("{} gap {}", subject, plain_number_text(gap.first));
  layer["type"] = "shape";
  layer["in"] = plan_number(in + gap.first);
  layer["out"] = plan_number(in + gap.second);
  layer["anchor"] = Json::array({0, 0});
  layer["base_anchor"] = Json::array({0, 0});
  layer["shape"] =
      Json{{"geometry",
            {{"kind", "rect"},
             {"size", static_value(plan_numbers({frame.width, frame.height}))},
             {"roundness", static_value(0)}}},
           {"fill", {{"color", {1, 1, 1}}, {"color_track", nullptr}, {"opacity", 100}, {"gradient", nullptr}}}};
  layer["transform"] = Json{{"position_x", static_value(plan_number(frame.width / 2))},
                            {"position_y", static_value(plan_number(frame.height / 2))},
                            {"scale", static_value({100, 100, 100})},
                            {"rotation", static_value(0)},
                            {"opacity", static_value(100)}};
  return layer;
}

std::optional<Json> build_mask_ranges(const PlanFrame& frame, PlanBuild& build, std::string_view subject, Json matte,
                                      std::string_view matte_type, const std::vector<FrameRange>& ranges) {
  const double in = number_or(matte, "in", 0.0);
  const double out = number_or(matte, "out", 1.0);
  const double length = std::max(out - in, 0.0);
  const bool inverted = matte_type.size() >= 8 && matte_type.ends_with("INVERTED");
  std::vector<FrameRange> kept;
  for (const auto& [start, end] : ranges) {
    const FrameRange clipped{std::max(start, 0.0), std::min(end, length)};
    if (clipped.second > clipped.first) kept.push_back(clipped);
  }
  if (kept.empty()) {
    push_report_note(build.report, subject, "mask covers its target over no frames of its own life: left out");
    return std::nullopt;
  }
  for (const auto& [start, end] : kept) {
    if (start <= 0 && end >= length) return matte;
  }
  const bool single = kept.size() == 1 && inverted;
  std::vector<std::string> listed;
  for (const auto& [start, end] : kept) listed.push_back(plain_number_text(start) + "-" + plain_number_text(end));
  push_report_note_owned(
      build.report, subject,
      fmt::format(
          "mask covers its target only over {} range(s) of its own time (frames {}): the matte layer is cut to them{}",
          kept.size(), fmt::join(listed, ", "),
          single ? ""
                 : ", in a precomp that fills the gaps with a full-frame white matte so the object is unmasked there"));
  if (single) return cut_matte_copy(matte, in, kept.front());

  // Inside the precomp the clock starts at the matte's in point; copies get ids of their own.
  Json inner = matte;
  shift_key_frames(inner, -in);
  const Json* id = member_of(matte, "id");
  const std::string base = id != nullptr && id->is_string() ? id->get<std::string>() : std::string(subject);
  Json layers = Json::array();
  double u = 0.0;
  std::size_t n = 0;
  for (const FrameRange& range : kept) {
    if (!inverted && range.first > u) layers.push_back(build_gap_matte_layer(subject, 0.0, frame, {u, range.first}));
    Json copy = cut_matte_copy(inner, 0.0, range);
    copy["id"] = fmt::format("{} range {}", base, ++n);
    layers.push_back(std::move(copy));
    u = range.second;
  }
  if (!inverted && length > u) layers.push_back(build_gap_matte_layer(subject, 0.0, frame, {u, length}));

  const std::string name = fmt::format("{} ranges", subject);
  Json precomp = Json::object();
  precomp["name"] = name;
  precomp["width"] = plan_number(frame.width);
  precomp["height"] = plan_number(frame.height);
  precomp["fps"] = plan_number(frame.fps);
  precomp["duration_frames"] = plan_number(length);
  precomp["layers"] = std::move(layers);
  build.precomps.push_back(std::move(precomp));

  Json layer = Json::object();
  layer["id"] = name;
  layer["type"] = "precomp";
  layer["precomp"] = name;
  layer["in"] = plan_number(in);
  layer["out"] = plan_number(out);
  layer["anchor"] = plan_numbers({frame.width / 2, frame.height / 2});
  layer["transform"] = Json{{"position_x", static_value(plan_number(frame.width / 2))},
                            {"position_y", static_value(plan_number(frame.height / 2))},
                            {"scale", static_value({100, 100, 100})}};
  return layer;
}

}  // namespace lt::ae
