#pragma once
// The installed fonts as the compilers and sends use them: discovered once in the background, made
// ready on demand, and asked which face draws a text (answers kept per family, style and text).
// Not shared between threads while in use: the owner calls it from one thread at a time.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>

#include "lt/app/fonts/font_lookup.hpp"

namespace lt::app {

class FontCatalogue {
 public:
  FontCatalogue() = default;
  // A catalogue that is ready at once with these families (tests, a copy of the editor's).
  explicit FontCatalogue(FontFamilies families);
  ~FontCatalogue();
  FontCatalogue(const FontCatalogue&) = delete;
  FontCatalogue& operator=(const FontCatalogue&) = delete;

  // Starts the discovery thread once; nothing happens when one ran or the catalogue is ready.
  void start_font_discovery();
  // Takes the discovery's result, or discovers at once when none was started.
  void ensure_font_catalogue();
  [[nodiscard]] bool ready() const { return families_.has_value(); }
  // The face that draws the text (requested family and style, else the fallback chain, else any face).
  [[nodiscard]] std::optional<ResolvedFontFace> resolve_font_face(std::string_view family, std::string_view style,
                                                                  std::string_view text);

 private:
  std::optional<FontFamilies> families_;
  std::optional<FontFamilies> discovered_;
  std::thread discovery_;
  std::map<std::tuple<std::string, std::string, std::string>, std::optional<ResolvedFontFace>> cache_;
};

}  // namespace lt::app
