#include "lt/units/motion_keys/stagger_from.hpp"

#include <fmt/format.h>

#include <cmath>

#include "lt/units/design/number_values.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::units {
namespace {

struct FromWord {
  std::string_view text;
  StaggerFromKind kind;
};
constexpr FromWord kFromWords[] = {
    {"start", StaggerFromKind::Forward}, {"first", StaggerFromKind::Forward}, {"end", StaggerFromKind::Reverse},
    {"last", StaggerFromKind::Reverse},  {"center", StaggerFromKind::Centre}, {"centre", StaggerFromKind::Centre},
    {"edges", StaggerFromKind::Edges},   {"random", StaggerFromKind::Random},
};

constexpr std::uint64_t kIndexLimit = 4294967296ULL;

std::optional<std::uint32_t> whole_seed(std::string_view text) {
  const auto number = parse_plain_number(text);
  if (!number || !number->rest.empty() || !std::isfinite(number->value)) return std::nullopt;
  const double value = number->value;
  if (value != std::floor(value) || value < 0 || value >= static_cast<double>(kIndexLimit)) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

}  // namespace

std::string_view stagger_order_name(StaggerFromKind kind) {
  constexpr std::string_view kNames[] = {"forward", "reverse", "centre", "edges", "random", "index"};
  return kNames[static_cast<int>(kind)];
}

DesignRefusal refuse_stagger(std::string_view key, std::string_view message) {
  return DesignRefusal{refusal_codes::bad_stagger, fmt::format("{}: {}", key, message),
                       Json{{"from", {"start", "end", "center", "edges", "random", "random(7)", "an index like 3"}}},
                       Json("start")};
}

DesignResult<StaggerFrom> parse_stagger_from(const Json& value, std::string_view key) {
  if (value.is_number()) {
    if (value.is_number_unsigned() && value.get<std::uint64_t>() < kIndexLimit) {
      return StaggerFrom{StaggerFromKind::Index, static_cast<std::uint32_t>(value.get<std::uint64_t>())};
    }
    if (value.is_number_integer() && !value.is_number_unsigned() && value.get<std::int64_t>() >= 0 &&
        static_cast<std::uint64_t>(value.get<std::int64_t>()) < kIndexLimit) {
      return StaggerFrom{StaggerFromKind::Index, static_cast<std::uint32_t>(value.get<std::int64_t>())};
    }
    return refused(refuse_stagger(key, compact_json_text(value) + " is not a whole index of 0 or more"));
  }
  if (!value.is_string()) {
    return refused(refuse_stagger(key, compact_json_text(value) + " is not a place to start from"));
  }
  const std::string& sent = value.get_ref<const std::string&>();
  const std::string lower = ascii_lower(trim_white_space(sent));
  for (const auto& word : kFromWords) {
    if (lower == word.text) return StaggerFrom{word.kind, word.kind == StaggerFromKind::Random ? 1u : 0u};
  }
  if (lower.starts_with("random")) {
    const std::string_view rest = trim_white_space(std::string_view(lower).substr(6));
    if (rest.size() >= 2 && rest.front() == '(' && rest.back() == ')') {
      const std::string_view inside = rest.substr(1, rest.size() - 2);
      if (const auto seed = whole_seed(trim_white_space(inside))) return StaggerFrom{StaggerFromKind::Random, *seed};
      return refused(refuse_stagger(key, "random(seed) takes a whole seed, not " + quoted_text(inside)));
    }
  }
  return refused(refuse_stagger(key, quoted_text(sent) + " is not a place to start from"));
}

}  // namespace lt::units
