#include "lt/app/fonts/installed_font_catalogue.hpp"

#include <fmt/format.h>

#include <atomic>

#include "font_file_reading.hpp"
#include "lt/platform/channel.hpp"

namespace lt::app {

struct FontDiscovery {
  Channel<FontFamilies> channel;
  std::atomic<bool> finished{false};
};

FontCatalogue::FontCatalogue(FontFamilies families)
    : families_(std::move(families)), started_(true), has_result_(true) {}

FontCatalogue::~FontCatalogue() {
  if (receiver_) receiver_->channel.close();
  for (std::thread& thread : threads_) thread.join();
}

void FontCatalogue::take_result(FontFamilies families) {
  families_ = std::move(families);
  ++generation_;
  has_result_ = true;
  receiver_.reset();
}

void FontCatalogue::clear_caches() {
  resolved_.clear();
  resolved_order_.clear();
  exact_.clear();
  exact_order_.clear();
}

void FontCatalogue::start_font_discovery() {
  if (started_ || ready()) return;
  started_ = true;
  auto discovery = std::make_shared<FontDiscovery>();
  receiver_ = discovery;
  threads_.emplace_back([discovery] {
    discovery->channel.send(query_installed_fonts().families);
    discovery->finished = true;
  });
}

bool FontCatalogue::poll_font_discovery() {
  if (ready()) return true;
  if (!receiver_) return has_result_;
  auto families = receiver_->channel.try_receive();
  if (!families) return false;
  take_result(std::move(*families));
  return true;
}

void FontCatalogue::ensure_font_catalogue() {
  if (ready() || has_result_) return;
  if (receiver_) {
    if (auto families = receiver_->channel.receive_for(kDiscoveryWait)) {
      take_result(std::move(*families));
      return;
    }
    // Still running: give up for now and let a later poll take the result.
    if (!receiver_->finished) {
      fmt::print(stderr, "font discovery did not finish within {} s; text waits for it\n", kDiscoveryWait.count());
      return;
    }
  }
  take_result(query_installed_fonts().families);
  started_ = true;
}

void FontCatalogue::restart_font_discovery() {
  ++generation_;
  families_.clear();
  has_result_ = false;
  clear_caches();
  if (receiver_) receiver_->channel.close();
  receiver_.reset();
  started_ = false;
  start_font_discovery();
}

void FontCatalogue::adopt_font_snapshot(const FontFamilies& families, std::uint64_t generation) {
  families_ = families;
  generation_ = generation;
  clear_caches();
  if (receiver_) receiver_->channel.close();
  receiver_.reset();
  started_ = true;
  has_result_ = true;
}

std::optional<ResolvedFontFace> FontCatalogue::resolve_font_face(std::string_view family, std::string_view style,
                                                                 std::string_view text) {
  auto key = std::tuple{std::string(family), std::string(style), std::string(text)};
  if (auto it = resolved_.find(key); it != resolved_.end()) return it->second;
  const std::string_view wanted_style = style == "Regular" ? std::string_view() : style;
  auto face = resolve_text_face(families_, family, wanted_style, text);
  // Keyed by whole texts, so typing adds an entry per keystroke: the oldest go first.
  while (resolved_order_.size() >= kResolvedMemoLimit) {
    resolved_.erase(resolved_order_.front());
    resolved_order_.pop_front();
  }
  resolved_order_.push_back(key);
  resolved_.emplace(std::move(key), face);
  return face;
}

std::optional<ResolvedFontFace> FontCatalogue::load_exact_font_face(std::string_view family, std::string_view style) {
  if (style.empty()) return std::nullopt;
  auto key = std::pair{std::string(family), std::string(style)};
  if (auto it = exact_.find(key); it != exact_.end()) return it->second;
  const auto loaded = load_font_face(families_, family, style);
  if (!loaded || !detail::equals_ignoring_ascii_case(loaded->face.family, family) ||
      !detail::equals_ignoring_ascii_case(loaded->face.style, style)) {
    return std::nullopt;
  }
  ResolvedFontFace face;
  face.data = loaded->data;
  face.family = loaded->face.family;
  face.style = loaded->face.style;
  face.file_name = loaded->face.path.filename().string();
  for (const auto& [tag, value] : loaded->face.axis_values) {
    std::uint32_t number = 0;
    for (const char c : tag) number = (number << 8) | static_cast<unsigned char>(c);
    face.axis_values.emplace_back(number, value);
  }
  face.face_index = loaded->face.face_index;
  face.style_matched = true;
  exact_.emplace(key, face);
  exact_order_.push_back(std::move(key));
  while (exact_order_.size() > kExactCacheLimit) {
    exact_.erase(exact_order_.front());
    exact_order_.pop_front();
  }
  return face;
}

bool FontCatalogue::is_resource_font_face(std::string_view family, std::string_view style) const {
  for (const auto& [name, faces] : families_) {
    if (!detail::equals_ignoring_ascii_case(name, family)) continue;
    for (const FontFace& face : faces) {
      if (detail::equals_ignoring_ascii_case(face.style, style)) return is_installed_font_path(face.path);
    }
    return false;
  }
  return false;
}

}  // namespace lt::app
