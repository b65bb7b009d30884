#include "lt/app/fonts/installed_font_catalogue.hpp"

namespace lt::app {

FontCatalogue::FontCatalogue(FontFamilies families) : families_(std::move(families)) {}

FontCatalogue::~FontCatalogue() {
  if (discovery_.joinable()) discovery_.join();
}

void FontCatalogue::start_font_discovery() {
  if (families_ || discovery_.joinable()) return;
  // The thread writes only `discovered_`, which nothing reads before the join.
  discovery_ = std::thread([this] { discovered_ = query_installed_fonts().families; });
}

void FontCatalogue::ensure_font_catalogue() {
  if (families_) return;
  if (discovery_.joinable()) {
    discovery_.join();
    families_ = std::move(discovered_);
    discovered_.reset();
  }
  if (!families_) families_ = query_installed_fonts().families;
}

std::optional<ResolvedFontFace> FontCatalogue::resolve_font_face(std::string_view family, std::string_view style,
                                                                 std::string_view text) {
  ensure_font_catalogue();
  const std::string wanted_style = style == "Regular" ? std::string() : std::string(style);
  auto key = std::tuple{std::string(family), wanted_style, std::string(text)};
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  auto face = resolve_text_face(*families_, family, wanted_style, text);
  cache_.emplace(std::move(key), face);
  return face;
}

}  // namespace lt::app
