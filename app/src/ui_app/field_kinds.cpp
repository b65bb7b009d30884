#include "lt/app/ui_app/field_kinds.hpp"

#include "lt/app/host/text_rules.hpp"

namespace lt::app {
namespace {

bool has_number_payload(FieldKind kind) {
  return kind == FieldKind::Row || kind == FieldKind::Format || kind == FieldKind::Launcher;
}

template <class Enum, std::size_t N>
std::optional<Enum> enum_named(std::string_view name, const std::array<std::string_view, N>& names) {
  for (std::size_t k = 0; k < N; ++k) {
    if (names[k] == name) return static_cast<Enum>(k);
  }
  return std::nullopt;
}

}  // namespace

Json paint_slot_to_json(PaintSlot slot) { return std::string(kPaintSlotNames[static_cast<std::size_t>(slot)]); }

Result<PaintSlot> paint_slot_from_json(const Json& value) {
  if (!value.is_string()) return failure("a paint slot is one of Hex, Width, DashLength, DashGap");
  auto slot = enum_named<PaintSlot>(value.get<std::string>(), kPaintSlotNames);
  if (!slot) return failure("unknown paint slot " + value.get<std::string>());
  return *slot;
}

Json field_id_to_json(const FieldId& id) {
  const std::string name(kFieldKindNames[static_cast<std::size_t>(id.kind)]);
  if (has_number_payload(id.kind)) return Json{{name, id.param}};
  if (id.kind == FieldKind::Block) return Json{{name, paint_slot_to_json(static_cast<PaintSlot>(id.param))}};
  return name;
}

Result<FieldId> field_id_from_json(const Json& value) {
  if (value.is_string()) {
    auto kind = enum_named<FieldKind>(value.get<std::string>(), kFieldKindNames);
    if (!kind) return failure("unknown field kind " + value.get<std::string>());
    if (has_number_payload(*kind) || *kind == FieldKind::Block) {
      return failure("the field kind " + value.get<std::string>() + " needs its value");
    }
    return FieldId{*kind, 0};
  }
  if (!value.is_object() || value.size() != 1) return failure("a field kind is a name or an object of one member");
  const std::string& name = value.begin().key();
  const Json& payload = value.begin().value();
  auto kind = enum_named<FieldKind>(name, kFieldKindNames);
  if (!kind) return failure("unknown field kind " + name);
  if (*kind == FieldKind::Block) {
    auto slot = paint_slot_from_json(payload);
    if (!slot) return failure(slot.error());
    return FieldId{*kind, static_cast<std::uint64_t>(*slot)};
  }
  if (!has_number_payload(*kind)) return failure("the field kind " + name + " takes no value");
  if (!payload.is_number_unsigned() && !(payload.is_number_integer() && payload.get<std::int64_t>() >= 0)) {
    return failure("the field kind " + name + " takes a whole number");
  }
  return FieldId{*kind, payload.get<std::uint64_t>()};
}

void set_text_field_value(TextField& field, const FieldId& id, std::string_view text) {
  field.id = id;
  field.text = std::string(text);
  std::size_t characters = 0;
  for (std::size_t i = 0; i < field.text.size(); ++characters) (void)next_code_point(field.text, i);
  field.caret = characters;
  field.anchor.reset();
  field.undo.clear();
  field.redo.clear();
  field.editing = false;
}

}  // namespace lt::app
