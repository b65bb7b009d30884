#pragma once
// What a Stagger card's slots drive: the text's relative rows, the object's own transform (whose
// keys move onto the relative rows), the opacity and blur of the fill and outline, and the size
// of Gaussian blur effects. Recognises any key as a row, lists the rows a clip offers, and
// evaluates every row for one part at one frame. Pure functions of the read clip.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/read_model/clip_model.hpp"
#include "lt/engine/stagger/relative_rows.hpp"
#include "lt/engine/stagger/stagger_card.hpp"

namespace lt::engine {

enum class StaggerPaint { Fill, Stroke };
enum class StaggerChannel { Opacity, Blur };

struct StaggerRow {
  enum class Kind { Relative, Transform, Paint, BlurEffect };
  Kind kind = Kind::Relative;
  RelativeParam param = RelativeParam::Position;  // relative and transform rows
  StaggerPaint paint = StaggerPaint::Fill;        // paint rows
  StaggerChannel channel = StaggerChannel::Opacity;
  std::string cap;       // paint rows: "text.fill" or "text.outline"
  std::string entry_id;  // blur effect rows
  friend bool operator==(const StaggerRow&, const StaggerRow&) = default;
};

struct StaggerSlotOption {
  std::string label;
  StaggerRow row;
  std::string property_key;
  std::string design_key;
};

struct StaggerPartValues {
  std::optional<double> fill_opacity;
  std::optional<double> stroke_opacity;
  std::optional<double> fill_blur;
  std::optional<double> stroke_blur;
  double position_x = 0.0, position_y = 0.0;
  double scale_x = 1.0, scale_y = 1.0;
  double rotation = 0.0;  // degrees
  double anchor_x = 0.0, anchor_y = 0.0;
  double opacity = 1.0;
  double extra_blur = 0.0;
};

[[nodiscard]] std::optional<StaggerRow> stagger_row_of_key(const ClipModel& clip, std::string_view key);
[[nodiscard]] std::optional<std::string> stagger_slot_model_key(const ClipModel& clip, const StaggerRow& row);
[[nodiscard]] std::string stagger_slot_design_key(const ClipModel& clip, const StaggerRow& row);

[[nodiscard]] std::optional<std::string> relative_row_key(const ClipModel& clip, RelativeParam param);
[[nodiscard]] std::string_view relative_row_label(RelativeParam param);
[[nodiscard]] Json relative_row_identity(RelativeParam param);
[[nodiscard]] bool relative_row_is_pair(RelativeParam param);

[[nodiscard]] std::vector<StaggerSlotOption> stagger_row_labels(const ClipModel& clip);
[[nodiscard]] bool relative_rows_in_use(const ClipModel& clip);
[[nodiscard]] std::optional<Json> stagger_sample_property(const ClipModel& clip, std::string_view key, double frame);

// The clip's effects entries with cap "blur", in entry order; or only the one with that id.
[[nodiscard]] std::vector<const ClipEntryModel*> find_blur_effect(const ClipModel& clip);
[[nodiscard]] const ClipEntryModel* find_blur_effect(const ClipModel& clip, std::string_view id);

[[nodiscard]] StaggerPartValues stagger_part_values(const ClipModel& clip, const std::optional<StaggerCard>& card,
                                                    double frame, double delay);
// Level of the relative rows on the read clip ("level" of the text.relative entry).
[[nodiscard]] StaggerBy relative_rows_level(const ClipModel& clip);
// The card's `by` when it disagrees with the relative rows' level; none otherwise.
[[nodiscard]] std::optional<StaggerBy> stagger_level_conflict(const ClipModel& clip);

}  // namespace lt::engine
