#pragma once
// The answer of every document edit: done, or not done with one plain sentence.
//
// The outcome owns its sentence, so a sentence built from the document (a name, a number) stays
// valid however long the caller keeps the outcome. An edit that creates something also answers
// its id when done; a refusal may name what it is about (the places a composition is used ...).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lt::engine {

struct EditOutcome {
  bool changed = false;
  std::string message;             // empty when done
  std::optional<std::string> id;   // what a done edit made
  std::vector<std::string> names;  // what a refusal is about

  [[nodiscard]] bool done() const { return changed; }
};

// Done: the document was changed.
[[nodiscard]] inline EditOutcome edit_done() { return EditOutcome{true, {}, std::nullopt, {}}; }
// Done, answering the id of what the edit made.
[[nodiscard]] inline EditOutcome edit_done(std::string id) { return EditOutcome{true, {}, std::move(id), {}}; }
// Not done, with the sentence shown to the user word for word.
[[nodiscard]] inline EditOutcome refuse_edit(std::string sentence, std::vector<std::string> names = {}) {
  return EditOutcome{false, std::move(sentence), std::nullopt, std::move(names)};
}
[[nodiscard]] inline EditOutcome refuse_edit(std::string_view sentence) { return refuse_edit(std::string(sentence)); }
[[nodiscard]] inline EditOutcome refuse_edit(const char* sentence) { return refuse_edit(std::string(sentence)); }

// The same outcome answering an id: a refusal may name what already exists in place of making it.
[[nodiscard]] inline EditOutcome with_id(EditOutcome outcome, std::string id) {
  outcome.id = std::move(id);
  return outcome;
}

// The lookup sentences every operation that takes a clip id answers with these exact words.
namespace sentences {
inline constexpr std::string_view kNoSuchClip = "no such clip";
inline constexpr std::string_view kClipMoved = "the clip moved while we were looking at it";
inline constexpr std::string_view kTrackLocked = "that track is locked";
inline constexpr std::string_view kPropertiesNotObject = "properties is not an object";
}  // namespace sentences

}  // namespace lt::engine
