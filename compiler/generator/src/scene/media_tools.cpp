#include "lt/fusion/media_tools.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>

#include "lt/fusion/colour_science.hpp"
#include "lt/fusion/keyframes.hpp"
#include "lt/fusion/number_format.hpp"
#include "lt/fusion/splines.hpp"

namespace lt::fusion {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kFormats{{
    {"mov", "QuickTimeMovies"},
    {"mp4", "QuickTimeMovies"},
    {"dpx", "DPXFormat"},
    {"bmp", "BMPFormat"},
    {"tga", "TargaFormat"},
    {"exr", "OpenEXRFormat"},
    {"tif", "TiffFormat"},
    {"tiff", "TiffFormat"},
    {"jpg", "JpegFormat"},
    {"jpeg", "JpegFormat"},
    {"png", "PNGFormat"},
}};

std::vector<PreparedKey> read_retime_keys(const Json& curve) {
  std::vector<PreparedKey> keys;
  for (const auto& point : curve) {
    PreparedKey key;
    const auto frame = point.is_object() ? point.find("frame") : point.end();
    if (frame != point.end() && frame->is_number()) key.frame = std::trunc(frame->get<double>());
    key.value = json_number_or(point, "value", 0.0);
    keys.push_back(key);
  }
  return keys;
}

}  // namespace

std::string pick_loader_format(const std::string& path) {
  // Only the file name's own extension counts: "C:\shots.v2\clip" has none.
  const size_t name_start = path.find_last_of("/\\");
  const std::string name = name_start == std::string::npos ? path : path.substr(name_start + 1);
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot + 1 == name.size()) return {};
  std::string extension = name.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& [word, format] : kFormats) {
    if (extension == word) return std::string(format);
  }
  return {};
}

std::optional<FusionSceneOutput> write_loader_tool(const Json* media, const std::string& loader_name,
                                                   const std::string& gamut_name,
                                                   const std::optional<std::string>& colour_science) {
  if (media == nullptr || !media->is_object()) return std::nullopt;
  const auto path = media->find("path");
  if (path == media->end() || !path->is_string() || path->get_ref<const std::string&>().empty()) return std::nullopt;
  const std::string& file = path->get_ref<const std::string&>();
  FusionSceneOutput out;
  out.text = fmt::format(
      "\t\t{} = Loader {{\n\t\t\tClips = {{\n\t\t\t\tClip {{\n\t\t\t\t\tID = \"Clip1\",\n\t\t\t\t\tFilename = {},\n"
      "\t\t\t\t\tFormatID = {},\n\t\t\t\t\tStartFrame = -1,\n\t\t\t\t\tLengthSetManually = true,\n\t\t\t\t\tTrimIn = "
      "0,\n"
      "\t\t\t\t\tTrimOut = 0,\n\t\t\t\t\tExtendFirst = 0,\n\t\t\t\t\tExtendLast = 0,\n\t\t\t\t\tLoop = 0,\n"
      "\t\t\t\t\tAspectMode = 0,\n\t\t\t\t\tDepth = 0,\n\t\t\t\t\tTimeCode = 0,\n\t\t\t\t\tGlobalStart = 0,\n"
      "\t\t\t\t\tGlobalEnd = 0\n\t\t\t\t}}\n\t\t\t}},\n\t\t\tViewInfo = OperatorInfo {{ Pos = {{ 0, 0 }} "
      "}},\n\t\t}},\n",
      loader_name, quote_fusion_text(file), quote_fusion_text(pick_loader_format(file)));
  out.output = loader_name;
  if (parse_colour_science(colour_science)) {
    out.text += fmt::format(
        "\t\t{} = GamutConvert {{\n\t\t\tInputs = {{\n\t\t\t\tSourceSpace = Input {{ Value = FuID {{ \"Rec709\" }}, "
        "}},\n"
        "\t\t\t\tRemoveGamma = Input {{ Value = 1, }},\n\t\t\t\tOutputSpace = Input {{ Value = FuID {{ \"NoChange\" "
        "}}, }},\n"
        "\t\t\t\tAddGamma = Input {{ Value = 0, }},\n\t\t\t\tInput = Input {{\n\t\t\t\t\tSourceOp = {},\n"
        "\t\t\t\t\tSource = \"Output\",\n\t\t\t\t}},\n\t\t\t}},\n\t\t\tViewInfo = OperatorInfo {{ Pos = {{ 80, 0 }} "
        "}},\n\t\t}},\n",
        gamut_name, quote_fusion_text(loader_name));
    out.output = gamut_name;
  }
  return out;
}

std::optional<FusionSceneOutput> write_media_in_tool(const Json& object, const std::string& base,
                                                     int64_t clip_duration) {
  const auto media = object.find("media");
  if (media == object.end() || !media->is_object()) return std::nullopt;
  const auto id = media->find("media_id");
  if (id == media->end() || !id->is_string() || id->get_ref<const std::string&>().empty()) return std::nullopt;
  const auto source_in = json_whole_member(*media, "source_in");
  const auto source_out = json_whole_member(*media, "source_out");
  const auto retime = object.find("retime");
  const bool retimed = retime != object.end() && !retime->is_null();
  int64_t global_out = clip_duration - 1;
  int64_t span = 0;
  if (retimed && source_in && source_out && !__builtin_sub_overflow(*source_out, *source_in, &span)) {
    global_out = std::max(global_out, span);
  }
  FusionSceneOutput out;
  out.output = base + "MediaIn";
  out.text = fmt::format(
      "\t\t{} = MediaIn {{\n\t\t\tInputs = {{\n\t\t\t\tGlobalOut = Input {{ Value = {}, }},\n"
      "\t\t\t\tMediaSource = Input {{ Value = FuID {{ \"MediaPool\" }}, }},\n"
      "\t\t\t\tMediaID = Input {{ Value = {}, }},\n",
      out.output, global_out, quote_fusion_text(id->get<std::string>()));
  if (source_in) out.text += fmt::format("\t\t\t\tClipTimeStart = Input {{ Value = {}, }},\n", *source_in);
  if (source_out) out.text += fmt::format("\t\t\t\tClipTimeEnd = Input {{ Value = {}, }},\n", *source_out);
  out.text += "\t\t\t},\n\t\t},\n";
  const auto curve = retimed && retime->is_object() ? retime->find("curve") : object.end();
  if (retimed && retime->is_object() && curve != retime->end() && curve->is_array() && curve->size() >= 2) {
    const std::string stretch = base + "TimeStretch";
    const std::string spline = base + "SourceTimeSpline";
    out.text += fmt::format(
        "\t\t{0} = TimeStretcher {{\n\t\t\tInputs = {{\n\t\t\t\tSourceTime = Input {{\n\t\t\t\t\tSourceOp = \"{1}\",\n"
        "\t\t\t\t\tSource = \"Value\",\n\t\t\t\t}},\n\t\t\t\tInterpolateBetweenFrames = Input {{ Value = 0, }},\n"
        "\t\t\t\tInput = Input {{\n\t\t\t\t\tSourceOp = \"{2}\",\n\t\t\t\t\tSource = \"Output\",\n\t\t\t\t}},\n"
        "\t\t\t}},\n\t\t}},\n\t\t{1} = BezierSpline {{\n\t\t\tSplineColor = {{ Red = 217, Green = 162, Blue = 255 }},\n"
        "\t\t\tKeyFrames = {{\n{3}\n\t\t\t}}\n\t\t}},\n",
        stretch, spline, out.output, write_spline_keyframes(read_retime_keys(*curve), false));
    out.output = stretch;
  }
  return out;
}

}  // namespace lt::fusion
