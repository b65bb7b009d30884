#include "lt/app/ui_library/browser_keys.hpp"

#include <algorithm>

#include "lt/app/records/tagged_reading.hpp"
#include "lt/app/ui_library/search_matching.hpp"
#include "lt/engine/document_edits/bins_and_pool.hpp"

namespace lt::app::browser {

using namespace records;

namespace {

constexpr std::array<std::string_view, 3> kKindNames{"bin", "comp", "media"};

const std::array<Field<Key>, 1> kIdFields{field<&Key::id, &read_string>("id")};
const std::array<Field<Key>, 2> kMediaFields{
    field<&Key::id, &read_string>("id"),
    field<&Key::bin, &read_optional<&read_string>>("bin", Absent::default_if_named),
};

}  // namespace

Key bin_key(std::string id) { return {KeyKind::bin, std::move(id), std::nullopt}; }
Key comp_key(std::string id) { return {KeyKind::comp, std::move(id), std::nullopt}; }
Key media_key(std::string id, std::optional<std::string> bin) {
  return {KeyKind::media, std::move(id), std::move(bin)};
}

Json write_browser_key(const Key& key) {
  Json out = Json::object();
  out["kind"] = kKindNames[static_cast<std::size_t>(key.kind)];
  out["id"] = key.id;
  if (key.kind == KeyKind::media) out["bin"] = key.bin ? Json(*key.bin) : Json(nullptr);
  return out;
}

Result<Key> read_browser_key(const Json& value) {
  auto body = read_tagged_members(value, "kind", "internally tagged enum Key", kKindNames, TagForm::name_only);
  if (!body) return failure(std::move(body.error()));
  const auto kind = static_cast<KeyKind>(body->variant);
  Result<Key> key = kind == KeyKind::bin ? read_tagged_body(*body, kIdFields, "struct variant Key::Bin with 1 element")
                    : kind == KeyKind::comp
                        ? read_tagged_body(*body, kIdFields, "struct variant Key::Comp with 1 element")
                        : read_tagged_body(*body, kMediaFields, "struct variant Key::Media with 2 elements");
  if (key) key->kind = kind;
  return key;
}

bool keys_contain(std::span<const Key> keys, const Key& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::optional<Key> item_key_at(std::span<const BrowserEntry> entries, std::size_t index) {
  if (index >= entries.size()) return std::nullopt;
  return entries[index].key;
}

std::vector<Key> item_keys_at(std::span<const BrowserEntry> entries, std::span<const std::size_t> selection) {
  std::vector<Key> keys;
  for (std::size_t index : selection) {
    if (auto key = item_key_at(entries, index)) keys.push_back(std::move(*key));
  }
  return keys;
}

std::vector<std::size_t> entries_with_keys(std::span<const BrowserEntry> entries, std::span<const Key> keys) {
  std::vector<std::size_t> selection;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (keys_contain(keys, entries[i].key)) selection.push_back(i);
  }
  return selection;
}

bool browser_entry_visible(std::size_t index, const BrowserView& view) {
  if (index >= view.entries.size() || index >= view.names.size()) return false;
  if (!view.search_on && view.entries[index].bin != view.current_bin) return false;
  return search_entry_matches(view.search_words, view.names[index], "", "").matched;
}

std::optional<BinChange> composition_bin_change(const Json& timeline, const Json& document, std::span<const Key> keys,
                                                const std::optional<std::string>& target_bin,
                                                const std::map<std::string, std::string>& bin_ids) {
  const auto id = timeline.find("id");
  if (!timeline.is_object() || id == timeline.end() || !id->is_string()) return std::nullopt;
  const std::string& comp_id = id->get_ref<const std::string&>();
  if (keys_contain(keys, comp_key(comp_id))) return BinChange{comp_id, target_bin, true};
  const auto bin = engine::composition_bin(document, comp_id);
  if (!bin) return std::nullopt;
  const auto mapped = bin_ids.find(*bin);
  if (mapped == bin_ids.end()) return std::nullopt;
  return BinChange{comp_id, mapped->second, false};
}

}  // namespace lt::app::browser
