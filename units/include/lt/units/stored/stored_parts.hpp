#pragma once
// Part conversions the stored-object writer and reader call for one object: drawn paths, mask
// and matte members, shape and text summaries, the Stagger card and loose properties. Writers
// are strict about shape and member order; readers are lenient about extra members. None means
// "cannot be said" (writing) or "unreadable" (reading).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lt/units/json.hpp"
#include "lt/units/stored/stored_context.hpp"

namespace lt::units {

// --- Drawn paths: "shape" {"kind": "path", "params": {"points" | "contours"}} <-> "path" in pixels.

// The stored "path" member: exact pixels when they read back, else plain pixels plus "x-raw".
[[nodiscard]] std::optional<Json> stored_path_from_shape(const Json& shape, const StoredValueContext& context);
// The editing shape; "x-raw" is taken only while the pixel members still agree with it.
[[nodiscard]] std::optional<Json> read_stored_path(const Json& stored, const StoredValueContext& context);
// The stored form without "x-raw", exact or not as `context.exact` says.
[[nodiscard]] std::optional<Json> scale_path_shape(const Json& shape, const StoredValueContext& context);
[[nodiscard]] std::optional<Json> stored_points_from_points(const Json& points, const StoredValueContext& context);
[[nodiscard]] std::optional<Json> read_stored_points(const Json& points, const StoredValueContext& context);

// --- Mask and matte members: "isMask", "useAsMatte", "maskTargets" <-> "mask" {"is", "matte", "targets"}.

using MemberList = std::vector<std::pair<std::string, Json>>;
[[nodiscard]] std::optional<Json> stored_mask_from_members(const Json* is_mask, const Json* use_as_matte, const Json* mask_targets);
[[nodiscard]] std::optional<MemberList> read_stored_mask(const Json& mask);

// --- Shape and text summaries kept under "derived", listing only what the entries do not say.

// The "static" of the property behind the first entry with `cap`.
[[nodiscard]] const Json* entry_static_value(const Json& properties, const EntryKeyList& entries, std::string_view cap,
                                             std::string_view param);
[[nodiscard]] std::optional<Json> stored_shape_summary_from_shape(const Json& shape, const Json& properties, const EntryKeyList& entries);
[[nodiscard]] std::optional<Json> read_stored_shape_summary(const Json& derived, const Json& properties, const EntryKeyList& entries);
[[nodiscard]] std::optional<Json> stored_text_settings_from_props(const Json& text_props, const Json& properties,
                                                                  const EntryKeyList& entries);
[[nodiscard]] std::optional<Json> read_stored_text_settings(const Json& stored, const Json& properties, const EntryKeyList& entries);

// --- The Stagger card's members in the stored vocabulary ("level", "from", "each"/"amount" ...).

struct StaggerForm {
  Json stored;    // the flat stored members
  Json leftover;  // the card's members the flat form does not hold, in their order
};
[[nodiscard]] std::optional<StaggerForm> stored_stagger_from_card(const Json& members, const EntryNameList& entries);
[[nodiscard]] std::optional<Json> read_stored_stagger(const Json& stored, const EntryNameList& entries);
// "tr.E.position" <-> "transform.E.center", through the entry list and the flat-name table.
[[nodiscard]] std::optional<std::string> stored_key_from_editing_key(std::string_view key, const EntryNameList& entries);
[[nodiscard]] std::optional<std::string> editing_key_from_stored_key(std::string_view key, const EntryNameList& entries);

// --- Loose properties that repeat a placement parameter under a legacy name ("center", "size" ...).

struct LooseForm {
  Json derived_flat;  // {"order", "same"}
  Json flat;          // the loose properties that differ
};
[[nodiscard]] const Json* placement_property(const Json& properties, const EntryKeyList& entries, std::string_view name);
// None when no loose property repeats its placement counterpart.
[[nodiscard]] std::optional<LooseForm> stored_loose_properties(const Json& loose, const Json& properties, const EntryKeyList& entries);
[[nodiscard]] std::optional<Json> read_stored_loose_properties(const Json& derived_flat, const Json& stored_flat,
                                                               const Json& properties, const EntryKeyList& entries);

}  // namespace lt::units
