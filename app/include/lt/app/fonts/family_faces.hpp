#pragma once
// The faces of one installed family as the text keys need them (style, face factor, weight, italic),
// and the catalogue behind the text keys' family lookup.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/app/fonts/font_lookup.hpp"
#include "lt/units/text_keys/text_key_setter.hpp"

namespace lt::app {

struct FaceWeight {
  std::uint16_t weight = 400;  // 1..1000
  bool italic = false;

  friend bool operator==(const FaceWeight&, const FaceWeight&) = default;
};

// A "wght" axis value first (rounded, clamped to 1..1000), else the OS/2 weight class (400 without
// an OS/2 table); italic from the style name, the OS/2 italic bit or the post table's angle, else the
// OS/2 oblique bit. Data that does not parse falls back on the style name's words.
[[nodiscard]] FaceWeight face_weight_and_italic(const ResolvedFontFace& face, std::string_view style);

struct FamilyFaces {
  std::string family;  // as the catalogue spells it
  std::vector<units::InstalledStyle> faces;  // by style name, bytewise ascending, no repeats
};

// The family whose name equals the trimmed name ignoring ASCII case (the first in catalogue order),
// with every style whose face loads; none when there is no such family or none of its faces loads.
[[nodiscard]] std::optional<FamilyFaces> family_faces(const FontFamilies& families, std::string_view name);

// The text keys' view of the installed fonts, over a catalogue the caller keeps alive.
class CatalogueFamilyLookup final : public units::FamilyLookup {
 public:
  explicit CatalogueFamilyLookup(const FontFamilies& families) : families_(families) {}
  [[nodiscard]] std::optional<units::InstalledFamily> find_family(std::string_view name) const override;
  [[nodiscard]] std::vector<std::string> nearest_families(std::string_view name) const override;

 private:
  const FontFamilies& families_;
};

}  // namespace lt::app
