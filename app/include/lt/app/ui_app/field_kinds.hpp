#pragma once
// Which text entry the editor's one field editor is editing, with the stored form the session snapshot
// keeps it in: the kind's name, or a one-member object {"Row": 3} / {"Block": "Hex"} for a kind that
// carries a value. Names read back exactly (case-sensitive); a refusal is one message in the record
// readers' words ("unknown variant `rename`, expected one of ...").
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app {

enum class FieldKind : std::uint8_t {
  Row,
  PickerHex,
  Block,
  SearchProject,
  SearchLibrary,
  NavSearch,
  SearchBasement,
  FontSearch,
  Format,
  Rename,
  Launcher,
  Console,
  SearchLayers,
  Deliver,
  MenuSearch,
  Wire,
};
inline constexpr std::array<std::string_view, 16> kFieldKindNames = {
    "Row",    "PickerHex", "Block",    "SearchProject", "SearchLibrary", "NavSearch", "SearchBasement", "FontSearch",
    "Format", "Rename",    "Launcher", "Console",       "SearchLayers",  "Deliver",   "MenuSearch",     "Wire"};

// The field of the paint block being typed into.
enum class PaintSlot : std::uint8_t { Hex, Width, DashLength, DashGap };
inline constexpr std::array<std::string_view, 4> kPaintSlotNames = {"Hex", "Width", "DashLength", "DashGap"};

// A field kind with its payload: `number` for Row, Format and Launcher, `slot` for Block; the other
// member is unused and stays at its default.
struct FieldId {
  FieldKind kind = FieldKind::Row;
  std::uint64_t number = 0;
  PaintSlot slot = PaintSlot::Hex;
  friend bool operator==(const FieldId&, const FieldId&) = default;
};

[[nodiscard]] Json field_id_to_json(const FieldId& id);
[[nodiscard]] Result<FieldId> field_id_from_json(const Json& value);
[[nodiscard]] Json paint_slot_to_json(PaintSlot slot);
[[nodiscard]] Result<PaintSlot> paint_slot_from_json(const Json& value);

// The text-entry state the field editor keeps.
struct TextField {
  std::optional<FieldId> id;
  std::string text;
  std::size_t caret = 0;  // in characters
  std::optional<std::size_t> anchor;
  std::vector<std::string> undo;
  std::vector<std::string> redo;
  bool editing = false;
};

// Opens (or clears) a field with a value: caret at the end, no selection, no history, not editing.
void set_text_field_value(TextField& field, const FieldId& id, std::string_view text);

}  // namespace lt::app
