#include "lt/app/host/helpers/input_words.hpp"

#include <array>

#include "lt/app/host/text_rules.hpp"

namespace lt::app {
namespace {

struct KeyWord {
  NamedKey key;
  std::string_view word;
};

constexpr KeyWord kKeyWords[] = {
    {NamedKey::Enter, "open"},     {NamedKey::ArrowDown, "down"}, {NamedKey::ArrowLeft, "left"},
    {NamedKey::ArrowRight, "right"}, {NamedKey::ArrowUp, "up"},   {NamedKey::End, "end"},
    {NamedKey::Home, "home"},      {NamedKey::Backspace, "parent"}, {NamedKey::Delete, "delete"},
    {NamedKey::Escape, "escape"},
};

// The members of the update configuration record, in declaration order.
constexpr std::array<std::string_view, 14> kConfigFields = {
    "schema",    "enabled",        "endpoint",           "channel",    "package_id",           "platform",
    "architecture", "bundle_id",   "public_key_hex",     "publisher",  "previous_keys",        "allow_dev_loopback",
    "local_feed", "maximum_package_bytes"};

}  // namespace

std::optional<std::string_view> key_command_word(const LogicalKey& key, bool control) {
  for (const KeyWord& entry : kKeyWords) {
    if (entry.key == key.named) return entry.word;
  }
  if (key.named == NamedKey::Other && control && key.text == "a") return "all";
  return std::nullopt;
}

std::optional<std::string_view> guide_axis_word(std::string_view text) {
  const std::string word = ascii_lower(trim_unicode_space(text));
  if (word == "horizontal" || word == "h" || word == "y") return "y";
  if (word == "vertical" || word == "v" || word == "x") return "x";
  return std::nullopt;
}

tl::expected<size_t, std::string> config_field_index(std::string_view name) {
  for (size_t k = 0; k < kConfigFields.size(); ++k) {
    if (kConfigFields[k] == name) return k;
  }
  std::string expected;
  for (size_t k = 0; k < kConfigFields.size(); ++k) {
    expected += (k == 0 ? "`" : ", `") + std::string(kConfigFields[k]) + "`";
  }
  return failure("unknown field `" + std::string(name) + "`, expected one of " + expected);
}

}  // namespace lt::app
