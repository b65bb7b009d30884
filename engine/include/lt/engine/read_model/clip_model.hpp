#pragma once
// The typed, read-only view of one clip, built afresh from the document whenever a reader needs
// it (drawing, export, kelve, panels) and never written back.
//
// Reading is forgiving: a missing member or one of the wrong kind takes its default, a list element
// that does not fit is skipped, numbers of any JSON form read as 64-bit floats, and a flag counts
// only when it is the JSON true. The model owns copies of everything it reads.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lt/engine/animation/key_groups.hpp"
#include "lt/engine/animation/keyframe.hpp"
#include "lt/engine/stagger/stagger_card.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

// One stored keyframe of the read view.
using KeyframeModel = Keyframe;

// A stored property {"keyframes", "static"}: `static_value` is present whenever the member exists
// (a null included); keyframes keep their stored order, unsorted.
struct PropertyModel {
  std::optional<Json> static_value;
  std::vector<KeyframeModel> keyframes;
};
[[nodiscard]] PropertyModel read_property_model(const Json& record);

struct WireContext;

struct InPortModel {
  // Strong in the clips of a read scene, weak in the copies the context holds itself (so the two
  // never keep each other alive), neither in a clip read alone.
  std::shared_ptr<WireContext> wire_context;
  std::weak_ptr<WireContext> weak_wire_context;
  std::string id;
  std::string name;
  std::string clip;  // the source clip
  std::string path;
};

struct ParamLinkModel {
  std::string from;
  std::string to;
  double mul = 1.0;
  double add = 0.0;
};

struct MaskTargetModel {
  std::string trackId;
  std::vector<std::pair<double, double>> ranges;  // normalized: sorted, merged, non-empty spans
};

struct ClipEntryModel {
  std::string container;  // "transform", "source" or "effects"
  std::string id;
  std::string cap;
};

struct TrackModel;

struct ClipModel {
  std::string id;
  std::string objectType;
  std::string label;
  std::string text;
  double left = 0;  // timeline pixels; the first frame is left / ppf
  double duration = 0;
  double sourceIn = 0;
  bool hidden = false;
  bool templatePending = false;
  bool asMask = false;
  bool invertMask = false;
  std::optional<std::string> parentId;
  std::optional<std::string> nestedTimelineId;
  std::optional<Json> slot;
  std::optional<Json> blendMode;
  std::optional<Json> transitionIn;
  std::optional<Json> transitionOut;
  std::string font;
  std::string style;
  std::string readingDirection = "auto";
  std::string shapeKind;
  std::optional<Json> pathParams;
  std::optional<Json> booleanTree;
  std::optional<std::array<double, 3>> fillColor;
  std::optional<std::string> mediaPath;
  std::optional<std::string> mediaKind;
  std::optional<std::pair<double, double>> mediaSize;
  std::optional<double> mediaFrames;
  std::optional<std::array<double, 4>> alphaBounds;  // left, top, width, height in media pixels
  std::vector<MaskTargetModel> maskTargets;
  std::vector<KeyGroup> keyGroups;
  std::vector<std::string> avLinks;
  std::vector<std::vector<std::string>> laneMerges;
  std::map<std::string, PropertyModel> properties;  // byte order of keys
  std::vector<TrackModel> tracks;
  std::vector<std::string> faceOrder;
  std::vector<std::pair<std::string, std::string>> faceLabels;
  std::vector<std::pair<std::string, Json>> faceOverrides;
  std::vector<std::string> raisedUp;
  std::vector<std::string> promoted;
  std::vector<std::string> lowered;
  std::vector<ParamLinkModel> paramLinks;
  std::vector<InPortModel> inPorts;
  std::vector<ClipEntryModel> entries;
  std::vector<std::pair<std::string, std::string>> sourceEntries;  // (id, cap)
  std::vector<std::string> switchedOffEffects;
  std::optional<StaggerCard> stagger;
  std::optional<std::string> placementEntryId;
};

struct TrackModel {
  std::string id;
  std::string name;
  std::vector<ClipModel> clips;
  double height = 1;
  bool enabled = true;
  bool locked = false;
};

// Never fails: a value that is not an object gives a model of defaults.
[[nodiscard]] ClipModel read_clip_model(const Json& clip);
[[nodiscard]] TrackModel read_track_model(const Json& track);

// Drops empty or NaN pairs, sorts by start (stable) and folds overlapping or touching pairs.
[[nodiscard]] std::vector<std::pair<double, double>> normalize_frame_ranges(
    std::vector<std::pair<double, double>> ranges);

}  // namespace lt::engine
