// Building the font catalogue from installed and resource font files.
#include <algorithm>
#include <fstream>
#include <mutex>

#include "fonts/font_file_reading.hpp"
#include "lt/app/fonts/font_catalogue.hpp"

namespace lt::app {
namespace {

namespace fs = std::filesystem;
using detail::NameRecord;

constexpr std::string_view kResourceFont = "assets/fonts/Inter-Regular.ttf";

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The first non-empty decoded text for a name id, in table order.
std::string first_name(const std::vector<NameRecord>& records, std::uint16_t id) {
  for (const NameRecord& r : records) {
    if (r.name_id == id && r.text && !r.text->empty()) return *r.text;
  }
  return {};
}

bool is_english(const NameRecord& r) {
  return (r.platform == 1 && r.language == 0) || (r.platform == 3 && r.language == 0x409);
}

std::string english_family_of(const std::vector<NameRecord>& records, const std::string& family) {
  std::string english;
  for (std::uint16_t id : {std::uint16_t{16}, std::uint16_t{1}}) {
    for (const NameRecord& r : records) {
      if (r.name_id == id && is_english(r) && r.text && !r.text->empty()) {
        english = *r.text;
        break;
      }
    }
    if (!english.empty()) break;
  }
  return detail::equals_ignoring_ascii_case(english, family) ? std::string{} : english;
}

std::string postscript_name_of(const std::vector<NameRecord>& records) {
  for (const NameRecord& r : records) {
    if (r.name_id == 6 && r.text && !detail::is_blank(*r.text)) return *r.text;
  }
  return {};
}

bool passes_filter(const std::vector<NameRecord>& records, const std::string& family,
                   const std::set<std::string>& filter) {
  if (filter.count(detail::unicode_lower(family)) != 0) return true;
  for (const NameRecord& r : records) {
    if ((r.name_id == 16 || r.name_id == 1) && r.text && filter.count(detail::unicode_lower(*r.text)) != 0) return true;
  }
  return false;
}

void record_face(std::map<std::string, std::vector<FontFace>>& families, FontFace face) {
  families[face.family].push_back(std::move(face));
}

// Faces of one parsed face index; false when the index does not parse.
bool scan_face(const detail::FreeTypeLibrary& lib, const std::string& bytes, const fs::path& path,
               std::uint32_t index, const std::set<std::string>* filter,
               std::map<std::string, std::vector<FontFace>>& families) {
  const detail::FaceHandle face = detail::open_face(lib, bytes, index);
  if (!face) return false;
  const std::vector<NameRecord> records = detail::read_name_records(face.get());
  std::string family = first_name(records, 16);
  if (family.empty()) family = first_name(records, 1);
  std::string style = first_name(records, 17);
  if (style.empty()) style = first_name(records, 2);
  if (detail::is_blank(style)) style = "Regular";
  if (family.starts_with(".")) return true;
  if (filter != nullptr && !passes_filter(records, family, *filter)) return true;

  FontFace base;
  base.family = family;
  base.path = path;
  base.english_family = english_family_of(records, family);
  base.postscript_name = postscript_name_of(records);
  base.face_index = index;
  bool recorded = false;
  if (index == 0) {
    for (const detail::NamedInstance& instance : detail::read_named_instances(bytes)) {
      std::string name;
      for (const NameRecord& r : records) {
        if (r.name_id == instance.subfamily_name_id && r.text && !detail::is_blank(*r.text)) {
          name = *r.text;
          break;
        }
      }
      if (name.empty()) continue;
      FontFace face_of_instance = base;
      face_of_instance.style = name;
      face_of_instance.axis_values = instance.coordinates;
      record_face(families, std::move(face_of_instance));
      recorded = true;
    }
  }
  if (!recorded) {
    base.style = style;
    record_face(families, std::move(base));
  }
  return true;
}

fs::path canonical_or_given(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::canonical(p, ec);
  return ec ? p : c;
}

}  // namespace

void scan_font_files(std::vector<fs::path> files, const std::set<std::string>* family_filter,
                     std::map<std::string, std::vector<FontFace>>& families, std::uint64_t& files_scanned,
                     std::uint64_t& files_skipped) {
  const detail::FreeTypeLibrary lib;
  for (const fs::path& path : files) {
    ++files_scanned;
    const std::optional<std::string> bytes = detail::read_font_file(path);
    if (!bytes) {
      ++files_skipped;
      continue;
    }
    bool any = false;
    const std::uint32_t faces = detail::font_file_face_count(*bytes);
    for (std::uint32_t index = 0; index < faces; ++index) {
      any = scan_face(lib, *bytes, path, index, family_filter, families) || any;
    }
    if (!any) ++files_skipped;
  }
}

std::vector<fs::path> resource_font_files(const ResourceFinder& find) {
  std::vector<fs::path> files;
  const std::optional<fs::path> inter = find ? find(kResourceFont) : std::nullopt;
  if (!inter) return files;
  std::error_code ec;
  fs::directory_iterator it(inter->parent_path(), ec);
  if (ec) return files;
  for (const fs::directory_entry& entry : it) {
    std::error_code entry_ec;
    if (!entry.is_regular_file(entry_ec) || entry_ec) continue;
    const std::string ext = ascii_lower(entry.path().extension().string());
    if (ext == ".ttf" || ext == ".otf") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool is_font_file(const fs::path& path) {
  const std::string ext = path.extension().string();
  if (!ext.empty() && ext != ".") {
    const std::string lower = ascii_lower(ext.substr(1));
    return lower == "ttf" || lower == "otf" || lower == "ttc" || lower == "otc";
  }
  if (ext == ".") return false;
  std::ifstream in(path, std::ios::binary);
  char magic[4];
  if (!in.read(magic, 4)) return false;
  const std::string_view m(magic, 4);
  return m == std::string_view("\0\1\0\0", 4) || m == "OTTO" || m == "true" || m == "ttcf" || m == "typ1";
}

bool is_installed_font_path(const fs::path& path, const ResourceFinder& find) {
  static std::once_flag once;
  static std::vector<fs::path> canonical_resources;
  std::call_once(once, [&] {
    for (const fs::path& p : resource_font_files(find)) canonical_resources.push_back(canonical_or_given(p));
  });
  const fs::path wanted = canonical_or_given(path);
  return std::any_of(canonical_resources.begin(), canonical_resources.end(),
                     [&](const fs::path& p) { return p.compare(wanted) == 0; });
}

void merge_font_families(std::map<std::string, std::vector<FontFace>>& installed,
                         std::map<std::string, std::vector<FontFace>> resources) {
  for (auto& [family, faces] : resources) {
    std::string key = family;
    for (const auto& [installed_family, unused] : installed) {
      if (detail::equals_ignoring_ascii_case(installed_family, family)) key = installed_family;
    }
    std::vector<FontFace>& target = installed[key];
    for (FontFace& face : faces) {
      const bool present = std::any_of(target.begin(), target.end(), [&](const FontFace& f) {
        return detail::equals_ignoring_ascii_case(f.style, face.style);
      });
      if (!present) target.push_back(std::move(face));
    }
  }
}

InstalledFonts query_installed_fonts(const ResourceFinder& find) {
  InstalledFonts result;
  const SystemFontListing listing = list_system_fonts();
  std::vector<fs::path> installed;
  for (const fs::path& p : listing.files) {
    if (is_font_file(p)) installed.push_back(p);
  }
  scan_font_files(std::move(installed), &listing.families_lower, result.families, result.files_scanned,
                  result.files_skipped);

  std::map<std::string, std::vector<FontFace>> resources;
  std::uint64_t ignored_scanned = 0, ignored_skipped = 0;
  scan_font_files(resource_font_files(find), nullptr, resources, ignored_scanned, ignored_skipped);
  merge_font_families(result.families, std::move(resources));
  return result;
}

std::optional<fs::path> chooser_folder_or_project_parent(const std::optional<fs::path>& given,
                                                         const std::optional<fs::path>& project_file) {
  if (given) return given;
  if (!project_file) return std::nullopt;
  const fs::path folder = project_file->parent_path();
  std::error_code ec;
  if (!folder.empty() && fs::is_directory(folder, ec)) return folder;
  return std::nullopt;
}

std::optional<fs::path> chooser_folder_or_last_folder(const std::optional<fs::path>& given,
                                                      const std::optional<fs::path>& last_folder) {
  if (given) return given;
  std::error_code ec;
  if (last_folder && fs::is_directory(*last_folder, ec)) return last_folder;
  return std::nullopt;
}

}  // namespace lt::app
