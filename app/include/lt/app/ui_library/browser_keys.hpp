#pragma once
// The project browser's item keys. Whatever must outlive a rebuild of the browser's entry list (a
// refresh, a copy or cut to the editor clipboard, the session snapshot of an update restart) holds
// keys, not indices into the list.
//
// JSON form: {"kind": "bin" | "comp" | "media", "id": "...", "bin": "..." or null (media only)}.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app::browser {

enum class KeyKind : std::uint8_t { bin, comp, media };

struct Key {
  KeyKind kind = KeyKind::bin;
  std::string id;
  std::optional<std::string> bin;  // media only: the bin the entry is filed in; none when unfiled

  // Same variant and id; for media the bins too (an absent bin equals only an absent bin).
  friend bool operator==(const Key&, const Key&) = default;
};

[[nodiscard]] Key bin_key(std::string id);
[[nodiscard]] Key comp_key(std::string id);
[[nodiscard]] Key media_key(std::string id, std::optional<std::string> bin);

[[nodiscard]] Json write_browser_key(const Key& key);
// An object or array tagged by "kind"; a media key read by name may leave `bin` out.
[[nodiscard]] Result<Key> read_browser_key(const Json& value);

// One row of the browser list: the bin it lies in (none at the project root) and its key.
struct BrowserEntry {
  std::optional<std::string> bin;
  Key key;
};

[[nodiscard]] bool keys_contain(std::span<const Key> keys, const Key& key);
// A copy of the entry's key; none past the end of the list.
[[nodiscard]] std::optional<Key> item_key_at(std::span<const BrowserEntry> entries, std::size_t index);
// The keys of the selected entries in selection order, stale indices dropped.
[[nodiscard]] std::vector<Key> item_keys_at(std::span<const BrowserEntry> entries,
                                            std::span<const std::size_t> selection);
// The indices, in entry order, whose keys are among `keys`: a selection carried over a rebuild.
[[nodiscard]] std::vector<std::size_t> entries_with_keys(std::span<const BrowserEntry> entries,
                                                         std::span<const Key> keys);

struct BrowserView {
  std::span<const BrowserEntry> entries;
  std::span<const std::string> names;      // one display name per entry, in entry order
  std::optional<std::string> current_bin;  // none at the project root
  bool search_on = false;                  // the search text is not blank
  std::span<const std::string> search_words;  // query_search_words of the search text
};

// An entry is shown when it lies in the current bin (or the search is on) and its name, as the label,
// matches the search words (search_entry_matches); no words match every name.
[[nodiscard]] bool browser_entry_visible(std::size_t index, const BrowserView& view);

// Where one composition goes when project items are pasted or moved.
struct BinChange {
  std::string id;
  std::optional<std::string> bin;  // none: the project root
  bool moved = false;              // the composition itself was among the keys
};

// `timeline` is one entry of the document's `timelines`; `bin_ids` maps each placed bin's old id to
// its id at the target. None when the composition stays where it is.
[[nodiscard]] std::optional<BinChange> composition_bin_change(const Json& timeline, const Json& document,
                                                              std::span<const Key> keys,
                                                              const std::optional<std::string>& target_bin,
                                                              const std::map<std::string, std::string>& bin_ids);

}  // namespace lt::app::browser
