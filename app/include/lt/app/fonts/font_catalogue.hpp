#pragma once
// The installed font catalogue: every face of every installed font file (found through fontconfig)
// and of the fonts shipped as resources next to assets/fonts/Inter-Regular.ttf, by family.
//
// Faces are recorded as the font files describe them (OpenType name records, collections, named
// instances of variable fonts), not as the system names them.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/app/host/resource_files.hpp"

namespace lt::app {

// A four-byte OpenType axis tag in file byte order ("wght") and a user-space coordinate.
using FontAxisValue = std::pair<std::array<char, 4>, float>;

// One drawable face: one face of a file, or one named instance of a variable face.
struct FontFace {
  std::string family;           // typographic family (name 16), else family (name 1); never starts with "."
  std::string style;            // instance name, else typographic subfamily (17), else subfamily (2), else "Regular"
  std::filesystem::path path;   // as found, not canonicalised
  std::vector<FontAxisValue> axis_values;  // named instances only: every axis, in axis order
  std::string english_family;   // English family name when it differs from `family` beyond ASCII case
  std::string postscript_name;  // first non-blank name 6
  std::uint32_t face_index = 0;

  friend bool operator==(const FontFace&, const FontFace&) = default;
};

// The result of one discovery. Families are keyed by exact text, ordered by byte comparison; no family
// entry is empty. The counters cover installed files only, not resource fonts.
struct InstalledFonts {
  std::map<std::string, std::vector<FontFace>> families;
  std::uint64_t files_scanned = 0;
  std::uint64_t files_skipped = 0;
};

// Finds a resource file by relative path ("assets/fonts/Inter-Regular.ttf"); nullopt when absent.
using ResourceFinder = std::function<std::optional<std::filesystem::path>(std::string_view)>;

// The families and font files the system's font configuration knows; empty when it cannot be read.
struct SystemFontListing {
  std::set<std::string> families_lower;  // every family name, fully lower-cased
  std::vector<std::filesystem::path> files;  // sorted, without duplicates, existing files
};
[[nodiscard]] SystemFontListing list_system_fonts();

// Discovery: installed fonts filtered by the system's family list, then the resource fonts merged in
// (installed faces win over resource faces of the same family and style). Never fails; every failure
// shrinks the result. Blocks while fontconfig answers and every file is parsed: run it off the UI thread.
[[nodiscard]] InstalledFonts query_installed_fonts(const ResourceFinder& find = find_resource_file);

// Adds the faces of each file to `families`, counting every file tried and every file that could not
// be read or held no parsable face. With a filter (lower-cased family names), only faces one of whose
// family names is in it are recorded.
void scan_font_files(std::vector<std::filesystem::path> files, const std::set<std::string>* family_filter,
                     std::map<std::string, std::vector<FontFace>>& families, std::uint64_t& files_scanned,
                     std::uint64_t& files_skipped);

// Merges resource faces into the installed families: a family equal ignoring ASCII case takes the
// installed spelling (the last such in map order), and a resource face is dropped when that family
// already has a face of the same style ignoring ASCII case.
void merge_font_families(std::map<std::string, std::vector<FontFace>>& installed,
                         std::map<std::string, std::vector<FontFace>> resources);

// Regular .ttf/.otf files in the folder holding assets/fonts/Inter-Regular.ttf, sorted by path.
[[nodiscard]] std::vector<std::filesystem::path> resource_font_files(
    const ResourceFinder& find = find_resource_file);

// By extension (ttf, otf, ttc, otc in any ASCII case) when the path has one; otherwise by the file's
// first four bytes.
[[nodiscard]] bool is_font_file(const std::filesystem::path& path);

// Whether the path, canonicalised when possible, is one of the resource font files. The resource list
// is computed on the first call and kept for the life of the process.
[[nodiscard]] bool is_installed_font_path(const std::filesystem::path& path,
                                          const ResourceFinder& find = find_resource_file);

// Starting folder of the system file chooser: the given folder; else the open project's folder when
// it exists; else nothing.
[[nodiscard]] std::optional<std::filesystem::path> chooser_folder_or_project_parent(
    const std::optional<std::filesystem::path>& given, const std::optional<std::filesystem::path>& project_file);
// The given folder; else the folder of the last chooser choice when it exists; else nothing.
[[nodiscard]] std::optional<std::filesystem::path> chooser_folder_or_last_folder(
    const std::optional<std::filesystem::path>& given, const std::optional<std::filesystem::path>& last_folder);

}  // namespace lt::app
