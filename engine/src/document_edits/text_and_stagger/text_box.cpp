#include <algorithm>

#include "document_edits/reading/json_fields.hpp"
#include "document_edits/reading/track_access.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"
#include "lt/engine/document_edits/reading/clip_location.hpp"
#include "lt/engine/document_edits/text_and_stagger.hpp"

namespace lt::engine {
namespace {

constexpr std::string_view kNotText = "not a text clip";
constexpr std::string_view kTextPropsNotObject = "textProps is not an object";

// The text clip for editing, or the refusal; a null `textProps` counts as missing.
Json* text_clip(Json& scene, std::string_view clip_id, EditOutcome& refusal) {
  const track_access::FoundClip found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) {
    refusal = refuse_edit(found.refusal);
    return nullptr;
  }
  Json* clip = found.clip;
  const std::string* type = fields::text_member(*clip, "objectType");
  if (type == nullptr || *type != "text") {
    refusal = refuse_edit(kNotText);
    return nullptr;
  }
  const Json* text_props = find_member(*clip, "textProps");
  if (text_props != nullptr && !text_props->is_object() && !text_props->is_null()) {
    refusal = refuse_edit(kTextPropsNotObject);
    return nullptr;
  }
  return clip;
}

Json& text_props_of(Json& clip) {
  Json& text_props = fields::ensure_member(clip, "textProps", Json::object());
  if (text_props.is_null()) text_props = Json::object();
  return text_props;
}

// Sets a text member unless it already holds that text; true when written.
bool set_text(Json& object, std::string_view name, std::string_view value) {
  const std::string* stored = fields::text_member(object, name);
  if (stored != nullptr && *stored == value) return false;
  fields::set_member(object, name, std::string(value));
  return true;
}

}  // namespace

EditOutcome set_text_box_mode(Json& scene, std::string_view clip_id, bool paragraphs, double box_width,
                              double box_height) {
  EditOutcome refusal;
  Json* clip = text_clip(scene, clip_id, refusal);
  if (clip == nullptr) return refusal;
  const std::string_view mode = paragraphs ? "paragraphs" : "titles";
  const double width = std::clamp(box_width, 0.01, 4.0);
  const double height = std::clamp(box_height, 0.01, 4.0);
  Json& text_props = text_props_of(*clip);
  bool changed = set_text(text_props, "textMode", mode);
  if (paragraphs) {
    fields::set_member(text_props, "boxWidth", fields::float_value(width));
    fields::set_member(text_props, "boxHeight", fields::float_value(height));
    changed = true;
  }
  const auto layout = source_entry_id(*clip, "text.layout");
  Json* properties = fields::object_member(*clip, "properties");
  if (layout && properties != nullptr) {
    store_source_static(*properties, *layout, "mode", std::string(mode));
    if (paragraphs) {
      store_source_static(*properties, *layout, "width", fields::float_value(width));
      store_source_static(*properties, *layout, "height", fields::float_value(height));
    }
    return edit_done();
  }
  return changed ? edit_done() : refuse_edit("already that");
}

EditOutcome set_text_font_family(Json& scene, std::string_view clip_id, std::string_view family,
                                 std::string_view style) {
  EditOutcome refusal;
  Json* clip = text_clip(scene, clip_id, refusal);
  if (clip == nullptr) return refusal;
  Json& text_props = text_props_of(*clip);
  bool changed = set_text(text_props, "font", family);
  changed = set_text(text_props, "style", style) || changed;
  const auto font = source_entry_id(*clip, "text.font");
  if (Json* properties = fields::object_member(*clip, "properties"); font && properties != nullptr) {
    for (const auto& [param, value] : {std::pair{"family", family}, std::pair{"style", style}}) {
      const std::string key = "src." + *font + "." + param;
      const Json* property = find_member(*properties, key);
      const std::string* stored = property != nullptr ? fields::text_member(*property, "static") : nullptr;
      if (stored != nullptr && *stored == value) continue;
      store_source_static(*properties, *font, param, std::string(value));
      changed = true;
    }
  }
  return changed ? edit_done() : refuse_edit("it is already that font");
}

}  // namespace lt::engine
