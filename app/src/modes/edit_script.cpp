#include <ostream>

#include "lt/app/modes/headless_modes.hpp"
#include "lt/engine/document_edits/clips.hpp"
#include "lt/engine/document_edits/grouping_and_parenting.hpp"
#include "lt/engine/document_edits/keyframes.hpp"
#include "mode_io.hpp"

namespace lt::app {
namespace {

// One op of the script, its members read with their defaults.
struct EditOp {
  const Json& source;

  [[nodiscard]] std::string text(const char* name) const {
    const Json* found = find_member(source, name);
    return found != nullptr && found->is_string() ? found->get<std::string>() : std::string();
  }
  [[nodiscard]] std::optional<std::string> optional_text(const char* name) const {
    const Json* found = find_member(source, name);
    if (found != nullptr && found->is_string()) return found->get<std::string>();
    return std::nullopt;
  }
  [[nodiscard]] double number(const char* name) const {
    const Json* found = find_member(source, name);
    return found != nullptr && found->is_number() ? found->get<double>() : 0.0;
  }
  [[nodiscard]] Json value(const char* name, Json fallback) const {
    const Json* found = find_member(source, name);
    return found != nullptr ? *found : fallback;
  }
  [[nodiscard]] std::vector<std::string> clip_list() const {
    std::vector<std::string> ids;
    const Json clips = value("clips", Json());
    if (!clips.is_array()) return ids;
    for (const Json& id : clips) {
      if (id.is_string()) ids.push_back(id.get<std::string>());
    }
    return ids;
  }
};

struct OpResult {
  bool changed = false;
  std::string why;
};

OpResult run_op(Json& document, const std::string& name, const EditOp& op) {
  const auto from = [](const auto& outcome) { return OpResult{outcome.changed, outcome.message}; };
  if (name == "move") {
    return from(engine::relocate_clip(document, op.text("clip"), op.number("left"), op.optional_text("track")));
  }
  if (name == "group") {
    const bool absorb = op.value("absorb", Json()) == Json(true);
    return from(
        engine::group_clips_default_order(document, op.clip_list(), op.value("skeleton", Json::object()), absorb));
  }
  if (name == "ungroup") return from(engine::ungroup_clip(document, op.text("clip")));
  if (name == "putKeyframe") {
    return from(engine::set_property_keyframe(document, op.text("clip"), op.text("key"), op.number("frame"),
                                              op.value("value", Json()), op.optional_text("easing")));
  }
  if (name == "removeKeyframe") {
    return from(engine::remove_keyframe_at(document, op.text("clip"), op.text("key"), op.number("frame")));
  }
  return {false, "unknown op"};
}

}  // namespace

int run_edit_script(const ModeContext& context) {
  const auto scene_path = context.argument(2);
  const auto ops_path = context.argument(3);
  if (!scene_path || !ops_path) {
    context.err << "usage: lumatrope-host --edit <scene.json> <ops.json>\n";
    return kExitUsage;
  }
  const auto scene_text = read_mode_file(context, *scene_path);
  if (!scene_text) return kExitUsage;
  const auto ops_text = read_mode_file(context, *ops_path);
  if (!ops_text) return kExitUsage;
  auto document = parse_json(*scene_text);
  if (!document) return refuse_with_json(context, document.error());
  const auto ops = parse_json(*ops_text);
  if (!ops) return refuse_with_json(context, ops.error());
  if (!ops->is_array()) return refuse_with_json(context, "ops is not a list");

  std::string results;
  for (const Json& source : *ops) {
    const EditOp op{source};
    const std::string name = op.text("op");
    const OpResult result = run_op(*document, name, op);
    if (!results.empty()) results += ',';
    results += "{\"op\":" + quoted_text(name) + ",\"changed\":" + (result.changed ? "true" : "false") +
               ",\"why\":" + quoted_text(result.why) + "}";
  }
  context.out << "{\n  \"ok\": true,\n  \"results\": [" << results << "],\n  \"doc\": " << compact_json_text(*document)
              << "\n}\n";
  return kExitDone;
}

}  // namespace lt::app
