#include <cmath>

#include "lt/app/compile/kelve/kelve_compiler.hpp"
#include "payload_numbers.hpp"

namespace lt::app::kelve {
namespace {

Json frame_dimension(double value) {
  if (std::isnan(value)) return Json(std::uint64_t{0});
  const double rounded = std::round(value);
  if (rounded <= 0) return Json(std::uint64_t{0});
  if (rounded >= 4294967295.0) return Json(std::uint64_t{4294967295u});
  return Json(static_cast<std::uint64_t>(rounded));
}

Json string_array(const std::vector<std::string>& texts) {
  Json out = Json::array();
  for (const std::string& text : texts) out.push_back(text);
  return out;
}

Json value_array(const std::vector<Json>& values) {
  Json out = Json::array();
  for (const Json& value : values) out.push_back(value);
  return out;
}

}  // namespace

Json build_kelve_payload(const engine::SceneModel& scene, const KelveResult& result) {
  const auto [start, end] = engine::render_frame_range(scene);
  const double length = std::ceil(end - start);
  Json payload = Json::object();
  payload["objects"] = value_array(result.objects);
  payload["frame_width"] = frame_dimension(scene.width);
  payload["frame_height"] = frame_dimension(scene.height);
  payload["fps"] = Json(static_cast<double>(scene.fps));
  payload["clip_duration"] = Json(static_cast<std::uint64_t>(std::max<std::int64_t>(saturate_i64(length), 1)));
  payload["unsupported"] = string_array(result.unsupported);
  payload["wire_export"] = value_array(result.wires);
  payload["warnings"] = string_array(result.warnings);
  payload["audio"] = value_array(result.audio);
  payload["post_send_trims"] = value_array(result.post_send_trims);
  return payload;
}

std::optional<std::string> fail_on_missing_fonts(const KelveResult& result) {
  std::string joined;
  bool any = false;
  for (const std::string& sentence : result.unsupported) {
    if (sentence.find("no installed system font can draw this text") == std::string::npos) continue;
    if (any) joined += "; ";
    joined += sentence;
    any = true;
  }
  if (!any) return std::nullopt;
  return joined;
}

}  // namespace lt::app::kelve
