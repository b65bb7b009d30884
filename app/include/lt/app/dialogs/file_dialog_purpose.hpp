#pragma once
// Why a native file dialog was opened; the whole-UI state names the open dialog by this text.
#include <array>
#include <cstdint>
#include <string_view>

namespace lt::app::dialogs {

enum class FileDialogPurpose : std::uint8_t {
  SaveProject,
  OpenProject,
  OpenRecovered,
  ImportMedia,
  ExportFile,
  ManualAudioExport,
  FillSlot,
  NewProjectLocation,
};
inline constexpr std::array<std::string_view, 8> kFileDialogPurposeNames{
    "SaveProject", "OpenProject",       "OpenRecovered", "ImportMedia",
    "ExportFile",  "ManualAudioExport", "FillSlot",      "NewProjectLocation"};
static_assert(static_cast<std::size_t>(FileDialogPurpose::NewProjectLocation) + 1 == kFileDialogPurposeNames.size());

[[nodiscard]] constexpr std::string_view enum_name(FileDialogPurpose v) {
  return kFileDialogPurposeNames[static_cast<std::size_t>(v)];
}

}  // namespace lt::app::dialogs
