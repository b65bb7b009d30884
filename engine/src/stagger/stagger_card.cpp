#include "lt/engine/stagger/stagger_card.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "lt/engine/read_model/clip_model.hpp"
#include "lt/engine/stagger/stagger_rows.hpp"

namespace lt::engine {
namespace {

constexpr std::array<std::string_view, 4> kByNames = {"character", "word", "line", "all"};
constexpr std::array<std::string_view, 6> kOrderNames = {"forward", "reverse", "centre", "edges", "random", "index"};

// A whole number written without a fraction or exponent, 0 or more. The JSON value type tells
// how it was written: 5.0 is a float, 5 an unsigned integer.
std::optional<std::uint64_t> written_whole(const Json* value) {
  if (value == nullptr || !value->is_number_unsigned()) return std::nullopt;
  return value->get<std::uint64_t>();
}

// The shortest decimal text that reads back as the same double, never with an exponent.
std::string plain_decimal(double value) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return fmt::format("{}", value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::optional<StaggerCard> read_stagger_card(const Json& entry) {
  const Json* cap = find_member(entry, "cap");
  const Json* id = find_member(entry, "id");
  if (cap == nullptr || !cap->is_string() || cap->get_ref<const std::string&>() != "stagger") return std::nullopt;
  if (id == nullptr || !id->is_string()) return std::nullopt;
  StaggerCard card;
  card.id = id->get<std::string>();
  if (const Json* on = find_member(entry, "on"); on != nullptr && on->is_boolean()) card.on = on->get<bool>();
  if (const Json* by = find_member(entry, "by"); by != nullptr && by->is_string()) {
    card.by = parse_stagger_by(by->get_ref<const std::string&>()).value_or(StaggerBy::Word);
  }
  if (const Json* order = find_member(entry, "order"); order != nullptr && order->is_string()) {
    card.order = parse_stagger_order(order->get_ref<const std::string&>()).value_or(StaggerOrder::Forward);
  }
  if (const Json* amount = find_member(entry, "amount"); amount != nullptr && amount->is_number()) {
    card.amount = amount->get<double>();
  }
  if (const Json* mode = find_member(entry, "amountMode"); mode != nullptr && mode->is_string()) {
    card.total = mode->get_ref<const std::string&>() == "total";
  }
  if (const auto seed = written_whole(find_member(entry, "seed"))) card.seed = static_cast<std::uint32_t>(*seed);
  if (const Json* ease = find_member(entry, "ease"); ease != nullptr && ease->is_array()) {
    std::vector<double> numbers;
    for (const Json& item : *ease) {
      if (item.is_number()) numbers.push_back(item.get<double>());
    }
    if (numbers.size() == 4) card.ease = std::array<double, 4>{numbers[0], numbers[1], numbers[2], numbers[3]};
  }
  if (const auto index = written_whole(find_member(entry, "index"))) card.index = static_cast<std::uint32_t>(*index);
  if (const Json* connected = find_member(entry, "connected"); connected != nullptr && connected->is_array()) {
    for (const Json& key : *connected) {
      if (key.is_string()) card.connected.push_back(key.get<std::string>());
    }
  }
  if (const auto slots = written_whole(find_member(entry, "emptySlots"))) {
    card.empty_slots = static_cast<std::uint32_t>(std::clamp<std::uint64_t>(*slots, 1, 8));
  }
  return card;
}

std::optional<StaggerCard> find_stagger_entry(const Json& clip) {
  const Json* entries = json_at_pointer(clip, "/containers/effects/entries");
  if (entries == nullptr || !entries->is_array()) return std::nullopt;
  for (const Json& entry : *entries) {
    if (auto card = read_stagger_card(entry)) return card;
  }
  return std::nullopt;
}

std::string_view stagger_by_name(StaggerBy by) { return kByNames.at(static_cast<std::size_t>(by)); }
std::string_view stagger_order_name(StaggerOrder order) { return kOrderNames.at(static_cast<std::size_t>(order)); }
std::string_view stagger_mode_name(bool total) { return total ? "total" : "each"; }

std::optional<StaggerBy> parse_stagger_by(std::string_view name) {
  const auto it = std::find(kByNames.begin(), kByNames.end(), name);
  if (it == kByNames.end()) return std::nullopt;
  return static_cast<StaggerBy>(it - kByNames.begin());
}

std::optional<StaggerOrder> parse_stagger_order(std::string_view name) {
  const auto it = std::find(kOrderNames.begin(), kOrderNames.end(), name);
  if (it == kOrderNames.end()) return std::nullopt;
  return static_cast<StaggerOrder>(it - kOrderNames.begin());
}

std::string stagger_summary(const StaggerCard& card) {
  const std::string gap = plain_decimal(card.amount) + (card.total ? "f first to last" : "f apart");
  return fmt::format("by {} \u00b7 {} \u00b7 {}", stagger_by_name(card.by), gap, stagger_order_name(card.order));
}

bool stagger_card_active(const StaggerCard& card) { return card.on && !card.connected.empty(); }

bool stagger_card_connects(const StaggerCard& card, std::string_view key) {
  return std::find(card.connected.begin(), card.connected.end(), key) != card.connected.end();
}

std::string_view level_label(StaggerBy level) {
  switch (level) {
    case StaggerBy::Character:
      return "Character";
    case StaggerBy::Word:
      return "Word";
    case StaggerBy::Line:
      return "Line";
    case StaggerBy::All:
      break;
  }
  return "";
}

StaggerBy relative_rows_level(const Json& clip) { return relative_rows_level(read_clip_model(clip)); }

}  // namespace lt::engine
