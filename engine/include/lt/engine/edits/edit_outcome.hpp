#pragma once
// The answer of every document edit: done, or not done with one plain sentence.
//
// The outcome owns its sentence, so a sentence built from the document (a name, a number) stays
// valid however long the caller keeps the outcome.
#include <optional>
#include <string>
#include <string_view>

namespace lt::engine {

struct EditOutcome {
  std::string message;  // empty when done
  bool changed = false;

  [[nodiscard]] bool done() const { return changed; }
};

// Done: the document was changed.
[[nodiscard]] inline EditOutcome edit_done() { return EditOutcome{{}, true}; }
// Not done, with the sentence shown to the user word for word.
[[nodiscard]] inline EditOutcome refuse_edit(std::string_view sentence) {
  return EditOutcome{std::string(sentence), false};
}

// Operations that create something also answer its id when done.
struct EditOutcomeWithId {
  EditOutcome outcome;
  std::optional<std::string> id;

  [[nodiscard]] bool done() const { return outcome.changed; }
};

[[nodiscard]] inline EditOutcomeWithId edit_done_with_id(std::string id) { return {edit_done(), std::move(id)}; }
[[nodiscard]] inline EditOutcomeWithId refuse_edit_with_id(std::string_view sentence) {
  return {refuse_edit(sentence), std::nullopt};
}

// The lookup sentences every operation that takes a clip id answers with these exact words.
namespace sentences {
inline constexpr std::string_view kNoSuchClip = "no such clip";
inline constexpr std::string_view kClipMoved = "the clip moved while we were looking at it";
inline constexpr std::string_view kTrackLocked = "that track is locked";
inline constexpr std::string_view kPropertiesNotObject = "properties is not an object";
}  // namespace sentences

}  // namespace lt::engine
