#pragma once
// What the plan reads from font files: the ink width of a run as the editor lays it out, the
// space advance, the names After Effects may know a face by, and the PostScript name of a
// variable font's named instance.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lt/ae/font_resolver.hpp"

namespace lt::ae {

struct NamedInstance {
  std::vector<VariationSetting> settings;
  std::uint16_t subfamily_name_id = 0;
  std::optional<std::uint16_t> postscript_name_id;
};

// Ink width in px of `text` shaped with the file's first face at `settings`, the pen advancing
// by advance_factor x the shaped advance plus `tracking_px` between glyphs; none without ink.
[[nodiscard]] std::optional<double> measure_text_run(const std::string& path,
                                                     const std::vector<VariationSetting>& settings,
                                                     std::string_view text, double size_px, double advance_factor,
                                                     double tracking_px);
// The advance of U+0020 in em; none when unreadable or zero.
[[nodiscard]] std::optional<double> read_space_advance(const std::string& path,
                                                       const std::vector<VariationSetting>& settings);
// The PostScript names the build script tries for a face, first the face's own, without repeats.
[[nodiscard]] std::vector<std::string> match_font_style_name(std::string_view family, std::string_view style,
                                                             std::string_view face_name);

// Raw table readers, bounds-checked against the table's bytes.
[[nodiscard]] std::vector<NamedInstance> font_named_instances(std::span<const std::uint8_t> fvar);
[[nodiscard]] std::optional<std::string> read_font_name(std::span<const std::uint8_t> name_table,
                                                        const std::vector<std::uint16_t>& ids);
[[nodiscard]] std::vector<VariationSetting> instance_axis_settings(std::span<const std::uint8_t> fvar,
                                                                   std::size_t record_start,
                                                                   const std::vector<std::array<char, 4>>& tags);
[[nodiscard]] const NamedInstance* find_named_instance(const std::vector<NamedInstance>& instances,
                                                       const std::vector<VariationSetting>& wanted);
[[nodiscard]] std::string fallback_postscript_name(std::string_view default_name, std::string_view instance_style,
                                                   const std::optional<std::string>& instance_name);

}  // namespace lt::ae
