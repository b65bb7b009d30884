#pragma once
// The one editor state record, owned by the UI thread: the open project and its undo history, the active
// composition and its read view, the selection and the state derived from it, the reply of the command
// being run, the preferences and the autosave session. Command handlers, panels and input take it by
// exclusive reference and need no locks; background threads never touch it.
//
// This is the part every mode shares: nothing here needs a window. The window, GPU and panel state hang
// from it later in the same way.
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "lt/app/export/export_state.hpp"
#include "lt/app/persistence/autosave.hpp"
#include "lt/app/persistence/user_prefs.hpp"
#include "lt/app/ui_app/derived_rows.hpp"
#include "lt/app/ui_app/process_values.hpp"
#include "lt/engine/history/edit_history.hpp"
#include "lt/engine/params/param_catalogue.hpp"
#include "lt/engine/read_model/scene_model.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

// A run of edits that becomes one undo step when it is committed (an agent step, a batch, a named run).
struct EditTransaction {
  std::optional<Json> document;  // the document when it opened; none when no project was open
  std::int64_t history_index = -1;
  bool unsaved = false;
};

// One object row of the timeline: its id first, as layer commands look objects up by it.
struct TimelineRow {
  std::string id;
  std::string name;
  std::string kind;
  std::size_t track = 0;
  std::optional<std::size_t> parent_row;  // the group row that holds it
  std::optional<std::string> parent_id;   // the object it is parented to
  double start = 0;                       // first frame
  double length = 0;                      // frames
  std::uint32_t colour = 0;
};

// The per-track lists, one entry per track, video tracks first.
struct TrackLists {
  std::size_t count = 1;
  std::size_t video = 1;
  std::vector<std::string> ids;
  std::vector<std::string> labels;
  std::vector<bool> enabled;
  std::vector<bool> locked;
  std::vector<bool> audio;
  std::vector<std::uint8_t> expansion;  // 0 collapsed, 1 expanded, 2+ showing key lanes
};

// A decision waiting for an answer ("Recover unsaved work?" and the like).
struct Popup {
  std::string kind;  // "recover" ...
  std::string title;
  std::filesystem::path subject;  // the file the decision is about, when there is one
};

// Which text entry owns the one field editor; 255 while none does.
inline constexpr std::uint8_t kNoField = 255;

// Tool numbers; replies name them by kToolNames.
inline constexpr std::array<std::string_view, 16> kToolNames = {
    "Select", "Direct Select", "Pan",   "Text",  "Rectangle", "Ellipse", "Polygon",    "Star",
    "Pen",    "Pencil",        "Blade", "Knife", "Zoom",      "Add",     "Background", "Null"};

struct App {
  // Document, history and project identity.
  std::optional<Json> document;
  engine::EditHistory history = engine::history_new();
  std::optional<std::int64_t> saved_serial;
  bool unsaved_changes = false;
  std::optional<EditTransaction> edit_transaction;
  std::optional<engine::EditHistory> history_before_transaction;
  std::string project_name;
  std::optional<std::filesystem::path> project_path;
  std::uint64_t project_generation = 0;
  std::string scene_path;  // JSON pointer of the active composition's scene
  std::uint64_t comp_index = 0;
  std::string comp_name;
  std::uint32_t comp_width = 1920;
  std::uint32_t comp_height = 1080;
  double fps = 30.0;
  double comp_duration = 300.0;
  std::optional<std::pair<double, double>> marks;
  std::shared_ptr<const engine::SceneModel> scene;
  std::unordered_set<std::string> stale_scopes;
  std::vector<std::string> comp_list;
  Json guides = Json::array();
  std::vector<TimelineRow> timeline_rows;
  TrackLists tracks;
  std::array<double, 4> format_fields{1920.0, 1080.0, 30.0, 300.0};
  engine::ParamCatalogue param_registry;
  std::string align_to = "selection";
  std::filesystem::path scene_templates_folder;
  std::filesystem::path presets_folder;

  // Command layer and replies.
  std::string reply;
  bool comp_context_changed = false;  // a drop in the project browser moved items; consumed after a command
  bool quit_requested = false;
  std::array<bool, 2> video_decoders{false, false};
  std::vector<std::string> result_ids;  // objects the last command made or acted on, taken by named runs
  bool document_rejected = false;       // the last re-derivation found the open scene missing or unreadable
  bool follow_up_refresh = false;       // the Deliver panel was shown; refresh once after the next command
  std::string last_command_label;       // "cmd <id>[ <args>]" of the last named run
  // The update flow's hold on edits: a restore transaction is open, or a restart step is still running.
  bool update_restore_open = false;
  std::string update_state;
  bool update_step_running = false;

  // Timeline and transport.
  float playhead = 0.0F;
  bool playing = false;
  bool looping = false;
  double ppf = 1.0;
  std::pair<float, float> tl_view{0.0F, 300.0F};
  bool layer_by_parent = false;

  // Canvas tools.
  std::uint8_t tool = 0;
  std::vector<std::pair<float, float>> pen_points;  // the path being drawn with the pen, in canvas pixels
  std::array<std::uint8_t, 6> letter_tools{0, 4, 8, 3, 14, 2};

  // Workspace view state that the layout preferences restore.
  float win_w = 1180.0F;
  float win_h = 720.0F;
  float left_w = 280.0F;
  float right_w = 322.0F;
  float timeline_h = 300.0F;
  float scroll_v = 0.0F;
  float scroll_a = 0.0F;
  float scroll_props = 0.0F;
  bool launcher_open = false;

  // Text entry.
  std::uint8_t field_kind = kNoField;
  std::string field_editor = "Title - main";
  std::optional<std::string> param_edit;  // a value being typed into a parameter row
  bool param_drag = false;                // a value scrub has started
  bool interaction_in_progress = false;
  std::string bs_query;     // the parameter card's search text
  bool bs_scene = false;    // the card search looks at every object of the composition
  std::size_t bs_kind = 0;  // which kind the defaults card shows
  std::unordered_set<std::string> bs_cards_seen;
  std::unordered_set<std::string> bs_cards_collapsed;
  std::string project_search;

  // Popups.
  std::optional<Popup> popup;
  std::deque<Popup> popup_queue;

  // Selection and what the refresh derives from it.
  std::optional<std::size_t> active_row;
  std::vector<std::size_t> selected_rows;
  std::optional<std::pair<std::string, std::string>> selected_item;  // (id, kind) of a transition
  std::optional<std::string> selected_effect;
  std::optional<std::size_t> selected_path_point;
  std::uint8_t selected_point_corner = 2;
  std::optional<Json> selected_clip_json;
  std::vector<ParamRow> param_rows;
  std::vector<PropertyRow> property_rows;
  std::optional<std::string> param_row_sel;
  std::vector<std::pair<std::string, std::string>> param_links;  // (from, to)
  std::vector<std::pair<double, double>> param_link_gains;       // (mul, add), one per link
  std::optional<std::size_t> param_link_sel;
  std::vector<TransitionMarker> transition_markers;
  std::vector<ClipCut> clip_cuts;
  std::vector<WireStatus> wire_statuses;
  std::array<std::optional<std::string>, 3> card_group_focus;  // for row kinds 1, 2 and 3
  std::vector<CardSearchHit> card_hit_list;
  std::size_t card_hit_sel = 0;
  std::vector<ParamRow> defaults_rows;
  std::optional<std::string> defaults_kind;  // the kind the defaults card was built for
  bool refresh_pending = false;

  DraftGate draft_gate;

  // The Resolve link's target: a clip of the linked timeline or a position on it.
  std::optional<std::string> resolve_target_clip;
  std::optional<double> resolve_target_frame;

  // Export settings, context and the running job.
  ExportState exports;

  // Records of other subsystems held by value.
  UserPrefs prefs;
  AutosaveState autosave;

  // Fonts.
  std::string ui_font_bytes;
  std::string mono_font_bytes;
  std::string display_font_bytes;
};

}  // namespace lt::app
