#pragma once
// The stored project document "lumatrope/2": the two entry points the editor calls around files.
//
//   store_document        before a project, template or scene is written as JSON text;
//   open_document_value   after JSON text from outside is parsed.
//
// Both are pure: no files, no state. Writing never fails and always reads back exactly; reading
// gives the editing document or one sentence to show unchanged.
#include <string>

#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::units {

enum class StoredFormatKind {
  EditingForm,  // no string "format", or major version 1: the editing document itself
  StoredForm,   // "lumatrope/2", "lumatrope/2.x", "lumatrope/02", "lumatrope/+2"
  NewerForm,    // any other format string: refused
};

// Stored text nests deeper than the editing document it holds: keeping a document or scene whole
// wraps it in two more levels. Project and scene file text is read with this headroom, and the
// editing document it opens to is held to kMaxJsonDepth, so that whatever opens also stores to text
// that opens again.
inline constexpr int kStoredDepthHeadroom = 2;
inline constexpr int kMaxStoredJsonDepth = kMaxJsonDepth + kStoredDepthHeadroom;

inline constexpr const char* kStoredFormat = "lumatrope/2";
inline constexpr const char* kStoredMinApp = "0.1.8";

[[nodiscard]] StoredFormatKind stored_format_of(const Json& value);

// The stored form of any editing value; never fails. For a value nesting at most kMaxJsonDepth
// levels the stored form nests at most kMaxStoredJsonDepth.
[[nodiscard]] Json store_document(const Json& document);

// Takes the parsed value; an editing-form value comes back as it is, without a copy. An editing
// document nesting deeper than kMaxJsonDepth is refused ("JSON nests deeper than 64 levels").
[[nodiscard]] Result<Json> open_document_value(Json value);
[[nodiscard]] Result<Json> document_from_value(const Json& value);
// Refuses with "this lumatrope/2 file is damaged: not an object" / ": comps" / ": scene".
// Values nesting deeper than kMaxStoredJsonDepth are refused as damaged scenes.
[[nodiscard]] Result<Json> read_stored_document(const Json& stored);

}  // namespace lt::units
