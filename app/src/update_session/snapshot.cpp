#include "lt/app/update_session/snapshot.hpp"

#include "lt/app/records/record_reading.hpp"
#include "lt/app/records/record_writing.hpp"

namespace lt::app::session {

using namespace records;

namespace {

constexpr auto kNamed = Absent::default_if_named;

const std::array<Field<Snapshot>, 30> kSnapshotFields{
    field<&Snapshot::schema, &read_u32>("schema"),
    field<&Snapshot::project, &read_json_value>("project", Absent::default_always),
    field<&Snapshot::popups, &read_json_value>("popups", Absent::default_always),
    field<&Snapshot::key_selection, &read_json_value>("key_selection"),
    field<&Snapshot::delivery_phase, &read_phase>("delivery_phase"),
    field<&Snapshot::delivery_receipt, &read_optional<&read_output_receipt>>("delivery_receipt", kNamed),
    field<&Snapshot::last_export_job, &read_optional<&read_path_string>>("last_export_job", kNamed),
    field<&Snapshot::document, &read_optional<&read_json_value>>("document", kNamed),
    field<&Snapshot::path, &read_optional<&read_path_string>>("path", kNamed),
    field<&Snapshot::scene_pointer, &read_string>("scene_pointer"),
    field<&Snapshot::timeline_id, &read_optional<&read_string>>("timeline_id", kNamed),
    field<&Snapshot::entered, &read_list<&read_string>>("entered"),
    field<&Snapshot::comp_stack, &read_list<&read_comp_stack_edge>>("comp_stack"),
    field<&Snapshot::selection, &read_list<&read_string>>("selection"),
    field<&Snapshot::history, &read_json_value>("history"),
    field<&Snapshot::dirty, &read_bool>("dirty"),
    field<&Snapshot::dirty_ids, &read_set<&read_string>>("dirty_ids"),
    field<&Snapshot::saved_at, &read_optional<&read_i64>>("saved_at", kNamed),
    field<&Snapshot::preferences, &read_json_value>("preferences"),
    field<&Snapshot::view, &read_json_value>("view"),
    field<&Snapshot::library, &read_json_value>("library"),
    field<&Snapshot::deliver, &read_json_value>("deliver"),
    field<&Snapshot::export_settings, &read_json_value>("export"),
    field<&Snapshot::transfer, &read_json_value>("transfer"),
    field<&Snapshot::editing, &read_editing>("editing"),
    field<&Snapshot::editing_row, &read_optional<&read_json_value>>("editing_row", kNamed),
    field<&Snapshot::picker_row, &read_optional<&read_json_value>>("picker_row", kNamed),
    field<&Snapshot::font_row, &read_optional<&read_json_value>>("font_row", kNamed),
    field<&Snapshot::clipboard, &clipboard::read_clipboard>("clipboard"),
    field<&Snapshot::source_epoch, &read_u64>("source_epoch"),
};

Json optional_json(const std::optional<Json>& value) { return value ? *value : Json(nullptr); }

}  // namespace

Result<Snapshot> read_snapshot(const Json& value) { return read_record(value, "Snapshot", kSnapshotFields); }

Result<Json> write_snapshot(const Snapshot& s) {
  Result<Json> receipt = s.delivery_receipt ? write_output_receipt(*s.delivery_receipt) : Result<Json>(Json(nullptr));
  return RecordWriter("the session snapshot")
      .add("schema", Json(s.schema))
      .add("project", s.project)
      .add("popups", s.popups)
      .add("key_selection", s.key_selection)
      .add("delivery_phase", Json(phase_name(s.delivery_phase)))
      .add("delivery_receipt", std::move(receipt))
      .add_path("last_export_job", s.last_export_job)
      .add("document", optional_json(s.document))
      .add_path("path", s.path)
      .add("scene_pointer", Json(s.scene_pointer))
      .add("timeline_id", s.timeline_id ? Json(*s.timeline_id) : Json(nullptr))
      .add("entered", Json(s.entered))
      .add("comp_stack", write_each(s.comp_stack, write_comp_stack_edge))
      .add("selection", Json(s.selection))
      .add("history", s.history)
      .add("dirty", Json(s.dirty))
      .add("dirty_ids", Json(s.dirty_ids))
      .add("saved_at", s.saved_at ? Json(*s.saved_at) : Json(nullptr))
      .add("preferences", s.preferences)
      .add("view", s.view)
      .add("library", s.library)
      .add("deliver", s.deliver)
      .add("export", s.export_settings)
      .add("transfer", s.transfer)
      .add("editing", write_editing(s.editing))
      .add("editing_row", optional_json(s.editing_row))
      .add("picker_row", optional_json(s.picker_row))
      .add("font_row", optional_json(s.font_row))
      .add("clipboard", clipboard::write_clipboard(s.clipboard))
      .add("source_epoch", Json(s.source_epoch))
      .finish();
}

}  // namespace lt::app::session
