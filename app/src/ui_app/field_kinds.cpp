#include "lt/app/ui_app/field_kinds.hpp"

#include "lt/app/host/text_rules.hpp"
#include "lt/app/records/record_reading.hpp"
#include "lt/app/records/record_writing.hpp"

namespace lt::app {
namespace {

bool has_number_payload(FieldKind kind) {
  return kind == FieldKind::Row || kind == FieldKind::Format || kind == FieldKind::Launcher;
}

constexpr std::array<records::VariantData, 16> kFieldKindData = [] {
  std::array<records::VariantData, 16> data{};
  for (FieldKind kind : {FieldKind::Row, FieldKind::Block, FieldKind::Format, FieldKind::Launcher}) {
    data[static_cast<std::size_t>(kind)] = records::VariantData::one;
  }
  return data;
}();

}  // namespace

Json paint_slot_to_json(PaintSlot slot) { return Json(kPaintSlotNames[static_cast<std::size_t>(slot)]); }

Result<PaintSlot> paint_slot_from_json(const Json& value) {
  return records::read_unit_enum<PaintSlot>(value, kPaintSlotNames);
}

Json field_id_to_json(const FieldId& id) {
  const std::string_view name = kFieldKindNames[static_cast<std::size_t>(id.kind)];
  if (has_number_payload(id.kind)) return records::variant_json(name, Json(id.number));
  if (id.kind == FieldKind::Block) return records::variant_json(name, paint_slot_to_json(id.slot));
  return Json(name);
}

Result<FieldId> field_id_from_json(const Json& value) {
  auto variant = records::read_variant(value, kFieldKindNames, kFieldKindData);
  if (!variant) return failure(std::move(variant.error()));
  FieldId id;
  id.kind = static_cast<FieldKind>(variant->index);
  if (id.kind == FieldKind::Block) {
    auto slot = paint_slot_from_json(*variant->data);
    if (!slot) return failure(std::move(slot.error()));
    id.slot = *slot;
  } else if (variant->data != nullptr) {
    auto number = records::read_u64(*variant->data);
    if (!number) return failure(std::move(number.error()));
    id.number = *number;
  }
  return id;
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
