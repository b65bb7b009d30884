// The system's installed fonts, as fontconfig knows them.
#include <algorithm>
#include <memory>

#include <fontconfig/fontconfig.h>

#include "fonts/font_file_reading.hpp"
#include "lt/app/fonts/font_catalogue.hpp"

namespace lt::app {
namespace {

struct ConfigCloser {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternCloser {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetCloser {
  void operator()(FcObjectSet* o) const { FcObjectSetDestroy(o); }
};
struct FontSetCloser {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

}  // namespace

SystemFontListing list_system_fonts() {
  SystemFontListing listing;
  // A private configuration: discovery runs on its own thread and must not share fontconfig's current one.
  std::unique_ptr<FcConfig, ConfigCloser> config(FcInitLoadConfigAndFonts());
  if (!config) return listing;
  std::unique_ptr<FcPattern, PatternCloser> pattern(FcPatternCreate());
  std::unique_ptr<FcObjectSet, ObjectSetCloser> objects(FcObjectSetBuild(FC_FAMILY, FC_FILE, nullptr));
  if (!pattern || !objects) return listing;
  std::unique_ptr<FcFontSet, FontSetCloser> fonts(FcFontList(config.get(), pattern.get(), objects.get()));
  if (!fonts) return listing;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcPattern* font = fonts->fonts[i];
    FcChar8* value = nullptr;
    for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &value) == FcResultMatch; ++n) {
      listing.families_lower.insert(detail::unicode_lower(reinterpret_cast<const char*>(value)));
    }
    if (FcPatternGetString(font, FC_FILE, 0, &value) == FcResultMatch) {
      std::filesystem::path file(reinterpret_cast<const char*>(value));
      std::error_code ec;
      if (std::filesystem::is_regular_file(file, ec)) listing.files.push_back(std::move(file));
    }
  }
  std::sort(listing.files.begin(), listing.files.end());
  listing.files.erase(std::unique(listing.files.begin(), listing.files.end()), listing.files.end());
  return listing;
}

}  // namespace lt::app
