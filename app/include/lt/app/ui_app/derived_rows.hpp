#pragma once
// The rows and markers the editor derives from the document after every change: the parameter card's
// rows, the Properties rows, the timeline's transition markers and cut points. Rebuilt by the refresh,
// never written back.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lt/engine/transitions/transition_spec.hpp"
#include "lt/engine/transitions/transition_timing.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

// Kind bytes of parameter rows.
inline constexpr std::uint8_t kParamRowCard = 0;
inline constexpr std::uint8_t kParamRowPort = 1;
inline constexpr std::uint8_t kParamRowRelation = 2;

struct ParamRow {
  std::string field_kind;  // "number", "colour", "text", "choice", "flag", "point" ...
  std::string label;
  std::string base_name;  // the card the row sits on
  std::string value_text;
  std::string group_word;  // the entry's cap, or a word such as "parent", "mask", "port"
  std::vector<std::string> search_tags;
  std::optional<std::string> key;  // the property key
  std::optional<std::string> alternate_base_name;
  std::optional<Json> value;
  std::string note;
  std::optional<std::string> warning;
  bool searchable = true;
  std::uint8_t kind = kParamRowCard;
};

struct PropertyRow {
  std::string section;
  std::string label;
  std::string key;
  std::string value_text;
  std::string kind_text;
  std::string field_kind;
  std::optional<Json> value;
  std::optional<std::string> first_owner;
  std::optional<std::string> second_owner;
  std::optional<std::string> source_key;
  bool editable = true;
  std::vector<std::string> options;
  std::optional<std::size_t> component;  // the element shown, for one element of an array value
  std::uint8_t kind = 0;
};

enum class TransitionSide : std::uint8_t { in, out };

struct TransitionMarker {
  std::string clip_id;
  engine::TransitionSpec transition;
  TransitionSide side = TransitionSide::in;
  double cut = 0;  // frame of the cut
  engine::TransitionWindow span;
};

struct ClipCut {
  std::string ending_clip;
  std::string starting_clip;
  std::size_t track = 0;
  double frame = 0;
};

// The status of one parameter link of the selected object: "", "Missing" or "Cycle".
struct WireStatus {
  std::string target_key;
  std::string status;
};

// One hit of the parameter card's search.
struct CardSearchHit {
  std::uint32_t score = 0;
  std::size_t row = 0;      // the timeline row the hit belongs to
  std::string object_name;  // that row's name
  ParamRow param;           // the matching parameter row
};

}  // namespace lt::app
