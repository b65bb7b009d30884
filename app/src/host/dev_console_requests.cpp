#include <charconv>

#include "lt/app/host/dev_console.hpp"
#include "lt/app/host/text_rules.hpp"

namespace lt::app {
namespace {

struct KindWord {
  std::string_view word;
  UiDriverKind kind;
};

constexpr KindWord kKindWords[] = {
    {"commands", UiDriverKind::Commands}, {"state", UiDriverKind::State},     {"list", UiDriverKind::List},
    {"begin", UiDriverKind::Begin},       {"commit", UiDriverKind::Commit},   {"abort", UiDriverKind::Abort},
    {"render", UiDriverKind::Render},     {"describe", UiDriverKind::Describe}, {"schema", UiDriverKind::Schema},
    {"cmd", UiDriverKind::Cmd},           {"console", UiDriverKind::Console}, {"can", UiDriverKind::Can},
    {"preview", UiDriverKind::Preview},   {"press", UiDriverKind::Press},     {"move", UiDriverKind::Move},
    {"release", UiDriverKind::Release},   {"key", UiDriverKind::Key},         {"shot", UiDriverKind::Shot},
    {"quit", UiDriverKind::Quit},         {"exit", UiDriverKind::Quit},
};

std::optional<float> read_float(std::string_view word) {
  if (word.starts_with('+')) word.remove_prefix(1);
  if (word.empty() || word.front() == '+') return std::nullopt;
  float value = 0;
  const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
  if (result.ec != std::errc() || result.ptr != word.data() + word.size()) return std::nullopt;
  return value;
}

std::string join_words(std::span<const std::string_view> words) {
  std::string joined;
  for (size_t k = 0; k < words.size(); ++k) {
    if (k > 0) joined += ' ';
    joined += words[k];
  }
  return joined;
}

UiDriverRequest unrecognised(std::string text) {
  UiDriverRequest request;
  request.kind = UiDriverKind::Unrecognised;
  request.text = std::move(text);
  return request;
}

// The first white-space character's end: where the rest of a line begins.
std::pair<std::string_view, std::string_view> first_word_and_rest(std::string_view line) {
  const auto words = split_unicode_words(line);
  const std::string_view first = words.empty() ? line : words.front();
  const std::string_view after = line.substr(first.size());
  return {first, trim_unicode_space(after)};
}

}  // namespace

std::optional<UiDriverRequest> parse_ui_driver_request(std::string_view line) {
  const std::string_view trimmed = trim_unicode_space(line);
  if (trimmed.empty() || trimmed.front() == '#') return std::nullopt;
  const auto [word, rest] = first_word_and_rest(trimmed);
  const KindWord* match = nullptr;
  for (const KindWord& candidate : kKindWords) {
    if (candidate.word == word) match = &candidate;
  }
  if (match == nullptr) return unrecognised(std::string(trimmed));

  UiDriverRequest request;
  request.kind = match->kind;
  const auto words = split_unicode_words(rest);
  switch (request.kind) {
    case UiDriverKind::Move:
    case UiDriverKind::Press: {
      const auto x = words.size() > 0 ? read_float(words[0]) : std::nullopt;
      const auto y = words.size() > 1 ? read_float(words[1]) : std::nullopt;
      if (!x || !y) return unrecognised(std::string(trimmed));
      request.x = *x;
      request.y = *y;
      if (request.kind == UiDriverKind::Press) request.text = join_words(std::span(words).subspan(2));
      break;
    }
    case UiDriverKind::Render: {
      const auto from = words.size() > 0 ? read_float(words[0]) : std::nullopt;
      const auto to = words.size() > 1 ? read_float(words[1]) : std::nullopt;
      if (!from || !to) return unrecognised(std::string(trimmed));
      request.from = *from;
      request.to = *to;
      // The third word is always used up: a step when it reads, dropped when it does not.
      if (words.size() > 2) request.step = read_float(words[2]).value_or(1.0f);
      if (words.size() > 3) request.text = join_words(std::span(words).subspan(3));
      break;
    }
    case UiDriverKind::Cmd:
    case UiDriverKind::Can:
    case UiDriverKind::Preview: {
      if (rest.empty()) return unrecognised(std::string(trimmed));
      const auto [name, argument_text] = first_word_and_rest(rest);
      request.name = std::string(name);
      if (argument_text.empty()) {
        request.args = Json::object();
      } else {
        auto parsed = parse_json(argument_text);
        if (!parsed) {
          return unrecognised(std::string(trimmed) + "   (arguments are not JSON: " + parsed.error() + ")");
        }
        request.args = std::move(*parsed);
      }
      break;
    }
    case UiDriverKind::Key:
    case UiDriverKind::Shot: request.text = std::string(rest); break;
    default: break;
  }
  return request;
}

}  // namespace lt::app
