#include "document_edits/text_and_stagger/text_box_size.hpp"

#include <algorithm>

#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/document_edits/reading/clip_location.hpp"

namespace lt::engine {

EditOutcome set_text_box_size(Json& scene, std::string_view clip_id, std::optional<double> width,
                              std::optional<double> height) {
  constexpr std::string_view kNoTextProps = "no textProps on this clip";
  const auto path = find_clip_path(scene, clip_id);
  if (!path) return refuse_edit(sentences::kNoSuchClip);
  Json* clip = clip_at_path_mut(scene, *path);
  Json* text_props = clip != nullptr ? fields::object_member(*clip, "textProps") : nullptr;
  if (text_props == nullptr) return refuse_edit(kNoTextProps);
  bool wrote = false;
  const auto write = [&](std::string_view name, std::optional<double> size) {
    if (!size) return;
    const double clamped = std::clamp(*size, 0.01, 4.0);
    const auto stored = fields::number_member(*text_props, name);
    if (stored && *stored == clamped) return;
    fields::set_member(*text_props, name, fields::float_value(clamped));
    wrote = true;
  };
  write("boxWidth", width);
  write("boxHeight", height);
  return wrote ? edit_done() : refuse_edit("already that");
}

}  // namespace lt::engine
