#pragma once
// The vocabulary of wires: parameter paths ("tr.<entry>.<param>"), in-port paths ("in.<port>"),
// their value kinds and axes, how the axes of a link pair up, and the kind and unit of a
// parameter path from the parameter catalogue. Pure; safe on any thread.
//
// A wire carries one number per axis: a Number path has one axis, a Point "#0" and "#1", a
// Colour "#0".."#2", and the transform's "scale" the two axes "scaleX" and "scaleY".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/engine/links/link_refusal.hpp"
#include "lt/engine/params/param_catalogue.hpp"
#include "lt/engine/read_model/clip_model.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

enum class WireKind : std::uint8_t { Number = 0, Point = 1, Colour = 2 };
enum class LinkUnit : std::uint8_t { Degrees = 0, Pixels = 1, Other = 2 };

struct LinkEndpoint {
  WireKind kind = WireKind::Number;
  LinkUnit unit = LinkUnit::Other;
  friend bool operator==(const LinkEndpoint&, const LinkEndpoint&) = default;
};

// One stored parameter link {from, to, mul, add}; mul 1 and add 0 when absent. The read clip
// model keeps its links in this same record.
using ParamLinkRecord = ParamLinkModel;

// A stored link's (from, to); the same alias the document records use.
using LinkPair = std::pair<std::string, std::string>;
using AxisPair = std::pair<std::string, std::string>;

// The clip's "paramLinks" as (from, to), skipping entries without text ends.
[[nodiscard]] std::vector<LinkPair> read_param_links(const Json& clip);
// The same with factor and offset, as the read clip model keeps them.
[[nodiscard]] std::vector<ParamLinkRecord> read_param_link_records(const Json& clip);

// "in.<id>" with a non-empty id holding no dot gives the id; anything else none.
[[nodiscard]] std::optional<std::string> in_port_name(std::string_view path);
[[nodiscard]] std::string in_port_path(std::string_view port_id);
// The letter of a port id for a kind: "n", "p" or "c".
[[nodiscard]] char wire_kind_letter(WireKind kind);

[[nodiscard]] WireKind path_value_kind(std::string_view path);
// The axes of a path; never empty.
[[nodiscard]] std::vector<std::string> parse_link_target(std::string_view path);
// (driver axis, driven axis) pairs, or none when the axes do not pair.
[[nodiscard]] std::optional<std::vector<AxisPair>> pair_link_axes(std::string_view from, std::string_view to);

struct EntryCap {
  std::string cap;
  std::string param;
};
// The cap of the entry a parameter path names on the clip, with the param.
[[nodiscard]] std::optional<EntryCap> path_entry_cap(const Json& clip, std::string_view path);
// Kind and unit of a parameter path (not an in-port path).
[[nodiscard]] tl::expected<LinkEndpoint, LinkRefusal> param_link_unit(const ParamCatalogue& catalogue, const Json& clip,
                                                                      std::string_view path);

// Every clip of a scene in wiring order: tracks then audioTracks, each clip followed at once by
// the clips of its own nested tracks and audioTracks. Pointers into the scene.
[[nodiscard]] std::vector<const Json*> collect_wire_clips(const Json& scene);

}  // namespace lt::engine
