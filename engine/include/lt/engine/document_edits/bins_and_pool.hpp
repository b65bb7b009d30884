#pragma once
// Document edits: bins and pool. Each section below is one group of operations.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/animation/document_readers.hpp"
#include "lt/engine/document_edits/clips.hpp"
#include "lt/engine/document_edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

// ------------------------------------------------------------------------------------------------
// Bins (a flat tree of named folders in the project's `bins`, each naming its parent), the
// lookups of a composition's name and bin, and the project's tool defaults.
//
// Edge cases: a bin is empty only when no bin, composition or media item names it; removing
// takes every element with that id; a name is trimmed, checked like every display name, and must
// differ from its siblings' names ("Bin" for a sibling without a text name).
namespace lt::engine {

[[nodiscard]] EditOutcome remove_bin(Json& project, std::string_view bin_id);
[[nodiscard]] EditOutcome rename_bin(Json& project, std::string_view bin_id, std::string_view name);

// A media item's bins in first-occurrence order; none stands for the top level.
using MediaBinEntry = std::optional<std::string>;
[[nodiscard]] std::vector<MediaBinEntry> media_bins(const Json& project, std::string_view media_id);
// True when the bin is the candidate or lies inside it; a loop of parents answers false.
[[nodiscard]] bool bin_is_within(const Json& project, std::string_view bin_id, std::string_view ancestor_id);

[[nodiscard]] std::optional<std::string> composition_bin(const Json& project, std::string_view composition_id);
[[nodiscard]] std::optional<std::string> composition_name(const Json& project, std::string_view composition_id);

[[nodiscard]] std::optional<Json> tool_default(const Json& project, std::string_view key);
[[nodiscard]] std::vector<std::string> tool_default_keys(const Json& project);

// Unicode White_Space trimmed from both ends of UTF-8 text.
[[nodiscard]] std::string_view trim_white_space(std::string_view text);

}  // namespace lt::engine

// ------------------------------------------------------------------------------------------------
// The project's media pool (`media`), filing pool items in bins, placing an item as a media clip,
// recording what was measured of the file, and the level entry of sound clips.
//
//   pool:   [media_1 a.mp4] [media_3 b.wav]       add "c.png"  →  media_4 (3 is taken)
//   track:  |-- A --|                             place media_4 at frame 10  →  |-- A --| |== c.png ==|
//
// Edge cases: the file name is what follows the last "/" or "\" (empty for a path ending in one);
// the same path is never pooled twice (the refusal carries the existing id); audio goes only on
// the scene's own audio tracks and everything else only on its own video tracks; measured numbers
// are checked before the clip is looked up; a length is rounded, and the integer 90 is replaced by
// the float 90.0; a refusal leaves no change, also after the clip was made (it is taken back).
namespace lt::engine {

[[nodiscard]] std::vector<MediaRecord> read_media_pool(const Json& project);
// The path's last component.
[[nodiscard]] std::string media_file_name(std::string_view path);

// Makes a Background-like clip on the track and turns it into a media clip of the pool item.
[[nodiscard]] EditOutcome place_media_clip(Json& scene, std::string_view track_id, std::string_view path,
                                           std::string_view kind, std::string_view pool_id,
                                           const NewObjectPlacement& placement);
// Done with the new id; refused "already in the pool" with the existing item's id.
[[nodiscard]] EditOutcome add_media_to_pool(Json& project, std::string_view path, std::string_view kind);
// Replaces the item's bin references (none: the top level).
[[nodiscard]] EditOutcome remove_media_from_bin(Json& project, std::string_view media_id,
                                                const std::vector<MediaBinEntry>& references);
[[nodiscard]] EditOutcome set_media_size(Json& scene, std::string_view clip_id, double width, double height);
[[nodiscard]] EditOutcome set_media_length(Json& scene, std::string_view clip_id, double frames);
[[nodiscard]] EditOutcome set_alpha_bounds(Json& scene, std::string_view clip_id, double left, double top, double width,
                                           double height);
[[nodiscard]] EditOutcome add_audio_level(Json& scene, std::string_view clip_id);
// Levels for every sound clip directly on the scene's audio tracks; answers how many gained one.
std::size_t add_missing_audio_levels(Json& scene);
// The "media.audio" entry (e_src_media_audio_<clip id>) and its gain property; true when it added any.
bool ensure_media_audio_entry(Json& clip);

}  // namespace lt::engine
