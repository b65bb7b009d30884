#pragma once
// The editor's one internal clipboard: nothing, copied clips, path nodes, a value text, compositions,
// keyframes or project items. It is kept in the session snapshot of an update restart.
//
// JSON form: "Empty", or a one-member object named after the variant: {"Value": "..."},
// {"Comps": {"ids": [...], "cut": b, "project": n}}, {"Project": {"items": [keys], "cut": b, "project": n}}.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "lt/app/path_tools/path_nodes.hpp"
#include "lt/app/ui_library/browser_keys.hpp"
#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app::clipboard {

// One copied keyframe.
struct KeyClip {
  std::string clip;
  std::string prop;
  double frame = 0;
  Json kf;  // the keyframe itself

  friend bool operator==(const KeyClip&, const KeyClip&) = default;
};

struct ClipboardEmpty {
  friend bool operator==(const ClipboardEmpty&, const ClipboardEmpty&) = default;
};
struct CopiedClips {
  std::vector<Json> clips;
  friend bool operator==(const CopiedClips&, const CopiedClips&) = default;
};
struct CopiedNodes {
  std::vector<path_tools::PathNodeFragment> fragments;
  friend bool operator==(const CopiedNodes&, const CopiedNodes&) = default;
};
struct CopiedValue {
  std::string text;
  friend bool operator==(const CopiedValue&, const CopiedValue&) = default;
};
// `project` identifies the open document the items were taken from; `cut` tells a cut from a copy.
struct CopiedComps {
  std::vector<std::string> ids;
  bool cut = false;
  std::uint64_t project = 0;
  friend bool operator==(const CopiedComps&, const CopiedComps&) = default;
};
struct CopiedKeys {
  std::vector<KeyClip> keys;
  friend bool operator==(const CopiedKeys&, const CopiedKeys&) = default;
};
struct CopiedProjectItems {
  std::vector<browser::Key> items;
  bool cut = false;
  std::uint64_t project = 0;
  friend bool operator==(const CopiedProjectItems&, const CopiedProjectItems&) = default;
};

// Alternatives in the order of the variant names Empty, Clips, Nodes, Value, Comps, Keys, Project.
using Clipboard =
    std::variant<ClipboardEmpty, CopiedClips, CopiedNodes, CopiedValue, CopiedComps, CopiedKeys, CopiedProjectItems>;

[[nodiscard]] Result<KeyClip> read_key_clip(const Json& value);
[[nodiscard]] Result<Json> write_key_clip(const KeyClip& key);

[[nodiscard]] Result<Clipboard> read_clipboard(const Json& value);
// Refused when a copied keyframe's frame or a copied point is not finite.
[[nodiscard]] Result<Json> write_clipboard(const Clipboard& clipboard);

}  // namespace lt::app::clipboard
