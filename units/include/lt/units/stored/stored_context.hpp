#pragma once
// What every conversion between the editing document and the stored form "lumatrope/2" receives.
// Every stored-form operation is a pure function of its arguments and may run on any thread.
#include <cstdint>
#include <string>
#include <vector>

namespace lt::units {

// Group levels (a group clip holding tracks of its own) the stored-form readers and writers
// follow. Deeper values are kept whole by the writers and refused by the readers, so a hostile
// file cannot exhaust the stack.
inline constexpr int kMaxStoredNesting = 64;

// Made once per composition and handed down unchanged to its layers, objects and values.
struct StoredValueContext {
  double width = 1920.0;  // frame width in pixels; positive
  double height = 1080.0; // frame height in pixels; positive
  double ppf = 1.0;       // timeline pixels per frame; positive
  // Writing only: every written number must read back bit for bit, or the conversion fails.
  bool exact = true;
  // Group levels above the value being converted; raised by the group layer writer and reader.
  int nesting = 0;
};

// How an entry parameter's values turn into stored values (the fourth column of the flat-name table).
enum class ConversionKind : std::uint8_t {
  Copy = 0,
  Length = 1,   // times the frame width
  Point = 2,    // [x * width, (1 - y) * height]
  Angle = 3,    // negated
  Colour = 4,   // "color(srgb R G B[ / A])"
  FontSize = 5,
  Tracking = 6,
  LineSpacing = 7,
  Origin = 8,
  CornerRadius = 9,
  Percent = 10,
  Translate = 11,
  OffsetY = 12,
  BlurSize = 13,
  TextBlurSize = 14,
  ShadowSoftness = 15,
  Gradient = 16,
};

// One entry of an object, in stack order: (entry id, container name, cap).
struct EntryName {
  std::string id;
  std::string container;
  std::string cap;
};
using EntryNameList = std::vector<EntryName>;

// The same with the container's property prefix ("tr", "src", "fx", or empty): (prefix, entry id, cap).
struct EntryKey {
  std::string prefix;
  std::string id;
  std::string cap;
};
using EntryKeyList = std::vector<EntryKey>;

}  // namespace lt::units
