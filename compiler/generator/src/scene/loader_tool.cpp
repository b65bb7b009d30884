#include "lt/fusion/loader_tool.hpp"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <string_view>

#include "lt/fusion/colour_science.hpp"
#include "lt/fusion/number_format.hpp"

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

}  // namespace lt::fusion
