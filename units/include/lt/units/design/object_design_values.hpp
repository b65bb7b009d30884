#pragma once
// Everything the placement keys need to know about one object at one frame: its box, its parent's
// box, the frame, and its stored transform.placement values sampled at that frame.
//
// Lengths are doubles in frame px with y down unless a member says otherwise. The record is built
// by the command layer from the read model; the design readers and setters only read it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::units {

struct DesignVec2 {
  double x = 0;
  double y = 0;

  friend bool operator==(const DesignVec2&, const DesignVec2&) = default;
};

// The ink of a text's glyphs, measured: its size and the offset of its centre from the box centre (px).
struct TextInkMeasurement {
  double width = 0;
  double height = 0;
  double offset_x = 0;
  double offset_y = 0;
};

// The text part of an object's design values; present only for text objects.
struct TextDesignState {
  bool measured = false;        // an installed face resolved and measured the text
  double em_factor = 1;         // F of that face; meaningful only when measured
  std::string family;           // the stored family name
  std::string style;            // the stored style name, such as "Bold Italic"
  std::string resolved_family;  // the face that actually draws the text
  std::string resolved_style;
  bool substituted = false;    // that face stands in for the stored one
  std::string align = "auto";  // stored horizontal alignment
  std::string v_align = "center";
  double text_size = 0.08;  // a fraction of the frame width
  double tracking = 1;
  double line_spacing = 1;
  std::vector<std::string> lines;  // the laid-out lines
  std::uint16_t weight = 400;      // CSS 1..1000
  bool italic = false;
  bool paragraphs = false;  // box text (the stored text mode is "paragraphs")
  bool clip_to_box = false;
  bool right_to_left = false;
  std::optional<TextInkMeasurement> ink;
};

struct ObjectDesignValues {
  // The box: the layout box (shape, text, picture) or the unscaled content box (path, group,
  // nested composition, template slot).
  bool has_box = false;
  DesignVec2 box_size;
  std::string box_label = "none";
  bool content_box = false;
  DesignVec2 content_centre;  // relative to the frame centre; (0, 0) for a nested composition
  DesignVec2 anchor_base;     // where the stored anchor is measured from, relative to the frame centre

  // Text objects only: the offset from the stored position point to the layout box centre (the
  // layout origin), and the size of the laid-out text block (the layout unit) when it is known.
  // An object is a text object when text_offset is present.
  std::optional<DesignVec2> text_offset;
  std::optional<DesignVec2> text_block_size;
  std::optional<TextDesignState> text;

  // The parent the object is measured from, when it is parented to an object with a box.
  std::optional<std::string> relative_id;
  DesignVec2 relative_size;
  DesignVec2 relative_origin;          // the parent box centre's offset from the frame centre
  std::optional<std::string> xy_note;  // why x and y cannot be given

  DesignVec2 frame_size;
  double fps = 0;

  // Stored transform.placement values at the frame: position 0..1 of the frame with y up,
  // rotation counter-clockwise degrees, anchor -1..1 of the box with y up.
  DesignVec2 position{0.5, 0.5};
  double size = 1;  // the uniform scale
  double scaleX = 1;
  double scaleY = 1;
  double rotation = 0;
  DesignVec2 anchor;
  double opacity = 1;

  // Where width, height and the colours are written ("shape.geometry.<kind>.width",
  // "text.layout.width", "shape.fill.color", "text.outline.color" ...); absent when the object
  // has no such entry.
  std::optional<std::string> width_key;
  std::optional<std::string> height_key;
  std::optional<std::string> size_note;  // why the object takes no width and height
  std::optional<std::string> fill_key;
  std::optional<std::string> stroke_key;
  std::optional<Json> fill_colour;  // the stored colours of those entries at the frame
  std::optional<Json> stroke_colour;

  [[nodiscard]] bool is_text() const { return text_offset.has_value(); }
};

}  // namespace lt::units
