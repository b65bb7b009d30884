#pragma once
// Small rules of the Deliver settings and the host sends: choice rows of a settings field, and a
// composition name no earlier send has used.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::app {

// (value, label) of the Deliver settings' codec choices (field "videoCodec") and still formats.
inline const std::vector<std::pair<std::string, std::string>> kVideoCodecChoices{
    {"h264", "H.264"}, {"hevc", "HEVC"}, {"prores422", "ProRes 422"}, {"prores4444", "ProRes 4444"}};
inline const std::vector<std::pair<std::string, std::string>> kStillFormatChoices{
    {"png", "PNG"}, {"tiff", "TIFF"}, {"exr", "EXR"}};

struct ChoiceRow {
  std::string label;
  Json value;  // a JSON text
  std::string field;
  bool selected = false;
  bool enabled = true;
};

// One row per (value, label); codec rows ("videoCodec") are enabled only with video available and the
// value listed in the capability record's callable.videoCodecs; other rows always.
[[nodiscard]] std::vector<ChoiceRow> choice_rows(const std::vector<std::pair<std::string, std::string>>& choices,
                                                 std::string_view current, std::string_view field, bool video_available,
                                                 const Json& capabilities);

// The wanted name, else the wanted name, a space and the first number from 2 that is not used.
[[nodiscard]] std::string unique_send_name(std::string_view wanted, const std::vector<std::string>& used);

}  // namespace lt::app
