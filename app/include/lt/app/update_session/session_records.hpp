#pragma once
// The typed pieces of the session snapshot that an update restart carries over: the panels shown,
// the view span, the paint being edited, the text entry in progress, the last delivery's receipt,
// the composition stack, and the small enumerations of the view record.
//
// Read in either record form (object by name, array by position); written as objects with every
// member in declared order. A record holding a number that is not finite is refused at write time.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "lt/app/ui_app/field_kinds.hpp"
#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app::session {

struct Shown {
  bool navigator = false;
  bool project = false;
  bool templates = false;
  bool layers = false;
  bool properties = false;

  friend bool operator==(const Shown&, const Shown&) = default;
};

struct View {
  float off = 0;
  float span = 0;

  friend bool operator==(const View&, const View&) = default;
};

using Rgba = std::array<float, 4>;

struct Paint {
  Rgba solid{};
  std::vector<std::tuple<float, Rgba>> stops;  // (position, colour)
  std::size_t sel = 0;
  bool radial = false;
  bool off = false;
  bool solid_ok = false;
  bool grad_ok = false;
  std::array<float, 2> start{};
  std::array<float, 2> end{};

  friend bool operator==(const Paint&, const Paint&) = default;
};

// The text field being edited: the editor's own field id, read and written by its one stored form.
using Id = FieldId;

// The inline text entry in progress. `selection_runs`, `history` and `replace_pending` belong to the
// live editor and are never written or read: a read record has them empty and false.
struct Editing {
  std::optional<Id> id;
  std::string draft;
  std::size_t caret = 0;
  std::optional<std::size_t> anchor;
  std::vector<std::size_t> selection_runs;
  std::vector<std::string> history;
  bool replace_pending = false;

  friend bool operator==(const Editing&, const Editing&) = default;
};

struct OutputReceipt {
  std::uint32_t version = 0;
  std::string source_fingerprint;
  std::string settings_fingerprint;
  std::vector<std::filesystem::path> files;
  std::vector<std::uint64_t> sizes;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  double fps = 0;
  double first_frame = 0;
  double end_frame_exclusive = 0;

  friend bool operator==(const OutputReceipt&, const OutputReceipt&) = default;
};

// One entry of the composition stack (not the dock layout's edge).
struct Edge {
  std::string ptr;
  std::string label;
  std::size_t index = 0;
  std::string parent;
  std::string child;
  std::optional<std::string> instance;
  std::vector<std::string> groups;
  std::vector<std::string> selection;
  float frame = 0;

  friend bool operator==(const Edge&, const Edge&) = default;
};

enum class Phase : std::uint8_t {
  Idle,
  Invalid,
  Rendering,
  Cancelling,
  Stopped,
  Rendered,
  Delivering,
  Completed,
  Failed,
  OutcomeUnknown,
};
inline constexpr std::array<std::string_view, 10> kPhaseNames{"Idle",    "Invalid",       "Rendering",  "Cancelling",
                                                              "Stopped", "Rendered",      "Delivering", "Completed",
                                                              "Failed",  "OutcomeUnknown"};

enum class Focus : std::uint8_t { Canvas, Field };
inline constexpr std::array<std::string_view, 2> kFocusNames{"Canvas", "Field"};
enum class Tall : std::uint8_t { None, Left, Right, Both };
inline constexpr std::array<std::string_view, 4> kTallNames{"None", "Left", "Right", "Both"};
enum class Panel : std::uint8_t { Project, Templates, Layers, Properties };
inline constexpr std::array<std::string_view, 4> kPanelNames{"Project", "Templates", "Layers", "Properties"};

enum class RenamingKind : std::uint8_t { Proj, Clip, Part, BooleanOperand };
inline constexpr std::array<std::string_view, 4> kRenamingNames{"Proj", "Clip", "Part", "BooleanOperand"};

// What a rename popover renames: a project item by index, or a clip, path part or operand by id.
struct Renaming {
  RenamingKind kind = RenamingKind::Proj;
  std::size_t item = 0;  // Proj
  std::string id;        // Clip, Part, BooleanOperand

  friend bool operator==(const Renaming&, const Renaming&) = default;
};

[[nodiscard]] Result<Shown> read_shown(const Json& value);
[[nodiscard]] Result<View> read_view(const Json& value);
[[nodiscard]] Result<Paint> read_paint(const Json& value);
[[nodiscard]] Result<Editing> read_editing(const Json& value);
[[nodiscard]] Result<OutputReceipt> read_output_receipt(const Json& value);
[[nodiscard]] Result<Edge> read_comp_stack_edge(const Json& value);
[[nodiscard]] Result<Phase> read_phase(const Json& value);
[[nodiscard]] Result<Focus> read_focus(const Json& value);
[[nodiscard]] Result<Tall> read_tall(const Json& value);
[[nodiscard]] Result<Panel> read_panel(const Json& value);
[[nodiscard]] Result<Renaming> read_renaming(const Json& value);

[[nodiscard]] Json write_shown(const Shown& shown);
[[nodiscard]] Result<Json> write_view(const View& view);
[[nodiscard]] Result<Json> write_paint_picker(const Paint& paint);
[[nodiscard]] Json write_editing(const Editing& editing);
[[nodiscard]] Result<Json> write_output_receipt(const OutputReceipt& receipt);
[[nodiscard]] Result<Json> write_comp_stack_edge(const Edge& edge);
[[nodiscard]] Json write_renaming(const Renaming& renaming);
// The view record's saved focus layout: null, or [Shown, f32, f32 or null, Tall].
using FocusSaved = std::tuple<Shown, float, std::optional<float>, Tall>;
[[nodiscard]] Result<Json> write_focus_saved(const std::optional<FocusSaved>& saved);

// Variant names of the unit enumerations above.
[[nodiscard]] std::string_view phase_name(Phase phase);
[[nodiscard]] std::string_view focus_name(Focus focus);
[[nodiscard]] std::string_view tall_name(Tall tall);
[[nodiscard]] std::string_view panel_name(Panel panel);

}  // namespace lt::app::session
