#pragma once
// An outcome whose refusal sentence is built from the document (it names a composition or a
// property), so it owns its text; it converts from the plain outcome for the constant sentences.
#include <optional>
#include <string>
#include <vector>

#include "lt/engine/edits/edit_outcome.hpp"

namespace lt::engine {

struct SentenceOutcome {
  bool changed = false;
  std::string message;              // empty when done
  std::optional<std::string> id;    // what a done edit made
  std::vector<std::string> names;   // what a refusal is about (the places a composition is used ...)
  [[nodiscard]] bool done() const { return changed; }
  SentenceOutcome() = default;
  SentenceOutcome(EditOutcome outcome) : changed(outcome.changed), message(outcome.message) {}  // NOLINT
  SentenceOutcome(EditOutcomeWithId outcome)  // NOLINT
      : changed(outcome.outcome.changed), message(outcome.outcome.message), id(std::move(outcome.id)) {}
};

[[nodiscard]] inline SentenceOutcome refuse_with_sentence(std::string sentence, std::vector<std::string> names = {}) {
  SentenceOutcome outcome;
  outcome.message = std::move(sentence);
  outcome.names = std::move(names);
  return outcome;
}

}  // namespace lt::engine
