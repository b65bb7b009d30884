#include "lt/app/update_session/session_records.hpp"

#include "lt/app/records/record_reading.hpp"
#include "lt/app/records/record_writing.hpp"

namespace lt::app::session {

using namespace records;

namespace {

template <class Enum, std::size_t N>
std::string_view name_of(Enum value, const std::array<std::string_view, N>& names) {
  return names[static_cast<std::size_t>(value)];
}

const std::array<Field<Shown>, 5> kShownFields{
    field<&Shown::navigator, &read_bool>("navigator"),   field<&Shown::project, &read_bool>("project"),
    field<&Shown::templates, &read_bool>("templates"),   field<&Shown::layers, &read_bool>("layers"),
    field<&Shown::properties, &read_bool>("properties"),
};

const std::array<Field<View>, 2> kViewFields{field<&View::off, &read_f32>("off"),
                                             field<&View::span, &read_f32>("span")};

const std::array<Field<Paint>, 9> kPaintFields{
    field<&Paint::solid, &read_fixed_array<4, &read_f32>>("solid"),
    field<&Paint::stops, &read_list<&read_tuple<&read_f32, &read_fixed_array<4, &read_f32>>>>("stops"),
    field<&Paint::sel, &read_usize>("sel"),
    field<&Paint::radial, &read_bool>("radial"),
    field<&Paint::off, &read_bool>("off"),
    field<&Paint::solid_ok, &read_bool>("solid_ok"),
    field<&Paint::grad_ok, &read_bool>("grad_ok"),
    field<&Paint::start, &read_fixed_array<2, &read_f32>>("start"),
    field<&Paint::end, &read_fixed_array<2, &read_f32>>("end"),
};

const std::array<Field<Editing>, 4> kEditingFields{
    field<&Editing::id, &read_optional<&field_id_from_json>>("id", Absent::default_if_named),
    field<&Editing::draft, &read_string>("draft"),
    field<&Editing::caret, &read_usize>("caret"),
    field<&Editing::anchor, &read_optional<&read_usize>>("anchor", Absent::default_if_named),
};

const std::array<Field<OutputReceipt>, 10> kReceiptFields{
    field<&OutputReceipt::version, &read_u32>("version"),
    field<&OutputReceipt::source_fingerprint, &read_string>("source_fingerprint"),
    field<&OutputReceipt::settings_fingerprint, &read_string>("settings_fingerprint"),
    field<&OutputReceipt::files, &read_list<&read_path_string>>("files"),
    field<&OutputReceipt::sizes, &read_list<&read_u64>>("sizes"),
    field<&OutputReceipt::width, &read_u32>("width"),
    field<&OutputReceipt::height, &read_u32>("height"),
    field<&OutputReceipt::fps, &read_f64>("fps"),
    field<&OutputReceipt::first_frame, &read_f64>("first_frame"),
    field<&OutputReceipt::end_frame_exclusive, &read_f64>("end_frame_exclusive"),
};

const std::array<Field<Edge>, 9> kEdgeFields{
    field<&Edge::ptr, &read_string>("ptr"),
    field<&Edge::label, &read_string>("label"),
    field<&Edge::index, &read_usize>("index"),
    field<&Edge::parent, &read_string>("parent"),
    field<&Edge::child, &read_string>("child"),
    field<&Edge::instance, &read_optional<&read_string>>("instance", Absent::default_if_named),
    field<&Edge::groups, &read_list<&read_string>>("groups"),
    field<&Edge::selection, &read_list<&read_string>>("selection"),
    field<&Edge::frame, &read_f32>("frame"),
};

constexpr std::array<VariantData, 4> kRenamingData{VariantData::one, VariantData::one, VariantData::one,
                                                   VariantData::one};

Json floats_json(std::span<const float> values) {
  Json list = Json::array();
  for (float v : values) list.push_back(float_json(v));
  return list;
}

// The first value that is not finite, named for the refusal.
std::optional<std::string> non_finite_in(std::span<const float> values, std::string_view record,
                                         std::string_view member) {
  for (float v : values) {
    if (auto refusal = non_finite_refusal(v, record, member)) return refusal;
  }
  return std::nullopt;
}

}  // namespace

Result<Shown> read_shown(const Json& value) { return read_record(value, "Shown", kShownFields); }
Result<View> read_view(const Json& value) { return read_record(value, "View", kViewFields); }
Result<Paint> read_paint(const Json& value) { return read_record(value, "Paint", kPaintFields); }

Result<Editing> read_editing(const Json& value) { return read_record(value, "Editing", kEditingFields); }
Result<OutputReceipt> read_output_receipt(const Json& value) {
  return read_record(value, "OutputReceipt", kReceiptFields);
}
Result<Edge> read_comp_stack_edge(const Json& value) { return read_record(value, "Edge", kEdgeFields); }
Result<Phase> read_phase(const Json& value) { return read_unit_enum<Phase>(value, kPhaseNames); }
Result<Focus> read_focus(const Json& value) { return read_unit_enum<Focus>(value, kFocusNames); }
Result<Tall> read_tall(const Json& value) { return read_unit_enum<Tall>(value, kTallNames); }
Result<Panel> read_panel(const Json& value) { return read_unit_enum<Panel>(value, kPanelNames); }

Result<Renaming> read_renaming(const Json& value) {
  auto variant = read_variant(value, kRenamingNames, kRenamingData);
  if (!variant) return failure(std::move(variant.error()));
  Renaming renaming;
  renaming.kind = static_cast<RenamingKind>(variant->index);
  if (renaming.kind == RenamingKind::Proj) {
    auto item = read_usize(*variant->data);
    if (!item) return failure(std::move(item.error()));
    renaming.item = *item;
  } else {
    auto id = read_string(*variant->data);
    if (!id) return failure(std::move(id.error()));
    renaming.id = std::move(*id);
  }
  return renaming;
}

Json write_shown(const Shown& shown) {
  return Json{{"navigator", shown.navigator},
              {"project", shown.project},
              {"templates", shown.templates},
              {"layers", shown.layers},
              {"properties", shown.properties}};
}

Result<Json> write_view(const View& view) {
  return RecordWriter("the timeline view").add_f32("off", view.off).add_f32("span", view.span).finish();
}

Result<Json> write_paint_picker(const Paint& paint) {
  constexpr std::string_view kRecord = "the paint being edited";
  Json stops = Json::array();
  for (const auto& [position, colour] : paint.stops) {
    if (auto refusal = non_finite_refusal(position, kRecord, "stops")) return failure(std::move(*refusal));
    if (auto refusal = non_finite_in(colour, kRecord, "stops")) return failure(std::move(*refusal));
    stops.push_back(Json::array({float_json(position), floats_json(colour)}));
  }
  for (const auto& [values, member] : {std::pair<std::span<const float>, std::string_view>{paint.solid, "solid"},
                                       {paint.start, "start"},
                                       {paint.end, "end"}}) {
    if (auto refusal = non_finite_in(values, kRecord, member)) return failure(std::move(*refusal));
  }
  return RecordWriter(kRecord)
      .add("solid", floats_json(paint.solid))
      .add("stops", std::move(stops))
      .add("sel", Json(paint.sel))
      .add("radial", Json(paint.radial))
      .add("off", Json(paint.off))
      .add("solid_ok", Json(paint.solid_ok))
      .add("grad_ok", Json(paint.grad_ok))
      .add("start", floats_json(paint.start))
      .add("end", floats_json(paint.end))
      .finish();
}

Json write_editing(const Editing& editing) {
  Json out = Json::object();
  out["id"] = editing.id ? field_id_to_json(*editing.id) : Json(nullptr);
  out["draft"] = editing.draft;
  out["caret"] = editing.caret;
  out["anchor"] = editing.anchor ? Json(*editing.anchor) : Json(nullptr);
  return out;
}

Result<Json> write_output_receipt(const OutputReceipt& receipt) {
  return RecordWriter("the delivery receipt")
      .add("version", Json(receipt.version))
      .add("source_fingerprint", Json(receipt.source_fingerprint))
      .add("settings_fingerprint", Json(receipt.settings_fingerprint))
      .add("files", write_each(receipt.files, path_json))
      .add("sizes", Json(receipt.sizes))
      .add("width", Json(receipt.width))
      .add("height", Json(receipt.height))
      .add_f64("fps", receipt.fps)
      .add_f64("first_frame", receipt.first_frame)
      .add_f64("end_frame_exclusive", receipt.end_frame_exclusive)
      .finish();
}

Result<Json> write_comp_stack_edge(const Edge& edge) {
  return RecordWriter("a composition stack entry")
      .add("ptr", Json(edge.ptr))
      .add("label", Json(edge.label))
      .add("index", Json(edge.index))
      .add("parent", Json(edge.parent))
      .add("child", Json(edge.child))
      .add("instance", edge.instance ? Json(*edge.instance) : Json(nullptr))
      .add("groups", Json(edge.groups))
      .add("selection", Json(edge.selection))
      .add_f32("frame", edge.frame)
      .finish();
}

Json write_renaming(const Renaming& renaming) {
  const std::string_view name = name_of(renaming.kind, kRenamingNames);
  if (renaming.kind == RenamingKind::Proj) return variant_json(name, Json(renaming.item));
  return variant_json(name, Json(renaming.id));
}

Result<Json> write_focus_saved(const std::optional<FocusSaved>& saved) {
  if (!saved) return Json(nullptr);
  const auto& [shown, first, second, tall] = *saved;
  constexpr std::string_view kRecord = "the saved focus layout";
  if (auto refusal = non_finite_refusal(first, kRecord, "first height")) return failure(std::move(*refusal));
  if (second) {
    if (auto refusal = non_finite_refusal(*second, kRecord, "second height")) return failure(std::move(*refusal));
  }
  return Json::array(
      {write_shown(shown), float_json(first), second ? float_json(*second) : Json(nullptr), Json(tall_name(tall))});
}

std::string_view phase_name(Phase phase) { return name_of(phase, kPhaseNames); }
std::string_view focus_name(Focus focus) { return name_of(focus, kFocusNames); }
std::string_view tall_name(Tall tall) { return name_of(tall, kTallNames); }
std::string_view panel_name(Panel panel) { return name_of(panel, kPanelNames); }

}  // namespace lt::app::session
