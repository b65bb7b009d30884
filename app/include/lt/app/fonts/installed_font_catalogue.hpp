#pragma once
// The installed fonts as the editor uses them: discovered in the background, taken when the result
// has arrived (or waited for, within a bound), and asked which face draws a text. Every change of the
// family map raises the generation, so holders of a snapshot know when to take a new one.
//
// Touched only by the thread that owns it; the one link between threads is the discovery's channel.
// Faces share their file bytes, and both face caches are bounded.
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "lt/app/fonts/font_lookup.hpp"

namespace lt::app {

struct FontDiscovery;

class FontCatalogue {
 public:
  // How long ensure_font_catalogue waits for a running discovery before it gives up for now.
  static constexpr std::chrono::seconds kDiscoveryWait{90};
  static constexpr std::size_t kResolvedMemoLimit = 512;
  static constexpr std::size_t kExactCacheLimit = 48;

  FontCatalogue() = default;
  // Ready at once with these families (tests, a copy of another catalogue's map); never discovers.
  explicit FontCatalogue(FontFamilies families);
  ~FontCatalogue();
  FontCatalogue(const FontCatalogue&) = delete;
  FontCatalogue& operator=(const FontCatalogue&) = delete;

  // Starts the background discovery once; nothing when one was started or a result was taken.
  void start_font_discovery();
  // Takes an arrived result without waiting; true when the catalogue holds a result (an empty one too).
  bool poll_font_discovery();
  // Waits (within kDiscoveryWait) for the running discovery, or discovers on this thread when none
  // ran. A result once taken, empty or not, is kept: no rescan on every call.
  void ensure_font_catalogue();
  // Forgets the families and caches and starts a new discovery; a running one delivers into nothing.
  void restart_font_discovery();
  // Takes a copy of another catalogue's map and generation; such a catalogue never discovers.
  void adopt_font_snapshot(const FontFamilies& families, std::uint64_t generation);

  [[nodiscard]] bool ready() const { return !families_.empty(); }
  // A discovery result (possibly empty) has been taken.
  [[nodiscard]] bool has_result() const { return has_result_; }
  [[nodiscard]] std::uint64_t generation() const { return generation_; }
  [[nodiscard]] const FontFamilies& families() const { return families_; }

  // The face that draws the text: the requested family and style, else the fallback chain, else any
  // face. An empty style means "Regular". Answers (absent ones too) are remembered.
  [[nodiscard]] std::optional<ResolvedFontFace> resolve_font_face(std::string_view family, std::string_view style,
                                                                  std::string_view text);
  // Exactly this family and style, without substitution; an empty style finds nothing.
  [[nodiscard]] std::optional<ResolvedFontFace> load_exact_font_face(std::string_view family, std::string_view style);
  // Whether the first face of that family and style (ASCII case ignored) is one of the resource fonts.
  [[nodiscard]] bool is_resource_font_face(std::string_view family, std::string_view style) const;

 private:
  void take_result(FontFamilies families);
  void clear_caches();

  std::shared_ptr<FontDiscovery> receiver_;
  std::vector<std::thread> threads_;
  std::deque<std::tuple<std::string, std::string, std::string>> resolved_order_;
  std::map<std::tuple<std::string, std::string, std::string>, std::optional<ResolvedFontFace>> resolved_;
  std::deque<std::pair<std::string, std::string>> exact_order_;
  std::map<std::pair<std::string, std::string>, ResolvedFontFace> exact_;
  std::uint64_t generation_ = 0;
  FontFamilies families_;
  bool started_ = false;
  bool has_result_ = false;
};

}  // namespace lt::app
