#pragma once
// The kind compiles the layer compile dispatches to, and the member producers it appends.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "compile_args.hpp"

namespace lt::app::kelve {

[[nodiscard]] Compiled compile_text_object(const engine::ClipModel& clip, FontCatalogue& fonts);
[[nodiscard]] Compiled compile_shape(const engine::ClipModel& clip, float width, float height);
[[nodiscard]] Compiled compile_group(const engine::ClipModel& clip, const CompileArgs& args);
[[nodiscard]] Compiled compile_nested_comp(const engine::ClipModel& clip, const CompileArgs& args);
[[nodiscard]] Compiled compile_media(const engine::ClipModel& clip, const CompileArgs& args);

// Media placement: the scale handed to the transform tracks, the fit member with the centre remap,
// and the anchor mapped through the alpha bounds.
[[nodiscard]] std::pair<double, double> media_natural_size(const engine::ClipModel& clip, float width, float height,
                                                           const CompileArgs& args);
[[nodiscard]] std::pair<double, double> media_scale_factor(const engine::ClipModel& clip, float width, float height,
                                                           const CompileArgs& args);
[[nodiscard]] Json compute_media_fit(const engine::ClipModel& clip, float width, float height, Json& tracks,
                                     const CompileArgs& args);
[[nodiscard]] std::optional<Json> media_anchor(const engine::ClipModel& clip);
// An image's size from its file header; none for a 0 size or an unreadable file.
[[nodiscard]] std::optional<std::pair<uint32_t, uint32_t>> probe_image_size(const std::filesystem::path& path);
// The primary codec tag of a video file; none when it cannot be told.
[[nodiscard]] std::optional<std::string> media_codec_tag(const std::string& path);

// Key tracks of the animated text and shape parameters; an empty object for other kinds.
[[nodiscard]] Json object_param_tracks(const engine::ClipModel& clip, double frame_cap,
                                       std::vector<std::string>& notes);
// The "stagger" member of a text (its followers and per-part copies), or "_refused" for a Stagger
// on anything but a text; edits the object in place.
void compile_text_stagger(const engine::ClipModel& clip, Json& object, float width, float height, double frame_cap,
                          std::vector<std::string>& notes);
// The effect chain of the clip at frame 0; none when no effect is on.
[[nodiscard]] std::optional<Json> effect_node_graph(const engine::ClipModel& clip, double width, double height,
                                                    double frame_cap, std::vector<std::string>& notes);

}  // namespace lt::app::kelve
