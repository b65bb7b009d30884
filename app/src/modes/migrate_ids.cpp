#include <ostream>

#include "lt/app/modes/headless_modes.hpp"
#include "lt/app/modes/scene_pointers.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"
#include "lt/engine/read_model/clip_queries.hpp"
#include "lt/engine/read_model/scene_model.hpp"
#include "mode_io.hpp"
#include "placement_names.hpp"

namespace lt::app {
namespace {

constexpr size_t kLostShown = 6;
constexpr size_t kSampleIds = 3;

struct MigrationCheck {
  size_t compared = 0;
  std::vector<std::string> lost;
};

bool same_parameter(const engine::PropertyModel* a, const engine::PropertyModel* b) {
  if (a == nullptr || b == nullptr) return a == b;
  if (a->static_value.has_value() != b->static_value.has_value()) return false;
  if (a->static_value && !strict_equal(*a->static_value, *b->static_value)) return false;
  return a->keyframes.size() == b->keyframes.size();
}

void check_scene(const Json& input, const Json& migrated, const std::string& pointer, MigrationCheck& check) {
  const Json* before = json_at_pointer(input, pointer);
  const Json* after = json_at_pointer(migrated, pointer);
  if (before == nullptr || after == nullptr) {
    check.lost.push_back(pointer + ": vanished from the migrated document");
    return;
  }
  const auto scene_before = engine::parse_scene_json(compact_json_text(*before));
  const auto scene_after = engine::parse_scene_json(compact_json_text(*after));
  if (!scene_before || !scene_after) {
    check.lost.push_back(pointer + ": stopped parsing as a scene");
    return;
  }
  const auto clips_before = engine::collect_scene_clips(*scene_before);
  const auto clips_after = engine::collect_scene_clips(*scene_after);
  if (clips_before.size() != clips_after.size()) {
    check.lost.push_back(pointer + ": clip count " + std::to_string(clips_before.size()) + " -> " +
                         std::to_string(clips_after.size()));
    return;
  }
  for (size_t k = 0; k < clips_before.size(); ++k) {
    for (std::string_view name : kPlacementNames) {
      ++check.compared;
      if (!same_parameter(engine::find_model_param(clips_before[k], name),
                          engine::find_model_param(clips_after[k], name))) {
        check.lost.push_back(clips_before[k].get().id + "." + std::string(name));
      }
    }
  }
}

size_t count_occurrences(std::string_view text, std::string_view needle) {
  size_t count = 0;
  for (size_t at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + needle.size())) {
    ++count;
  }
  return count;
}

std::string quoted_list(const std::vector<std::string>& texts, size_t most) {
  std::string joined;
  for (size_t k = 0; k < texts.size() && k < most; ++k) {
    if (k > 0) joined += ",";
    joined += quoted_text(texts[k]);
  }
  return joined;
}

std::vector<std::string> sample_ids(const std::string& migrated_text) {
  std::vector<std::string> ids;
  const auto scene = engine::parse_scene_json(migrated_text);
  if (!scene) return ids;
  for (const engine::ClipModel& clip : engine::collect_scene_clips(*scene)) {
    if (ids.size() == kSampleIds) break;
    if (clip.placementEntryId) ids.push_back(*clip.placementEntryId);
  }
  return ids;
}

}  // namespace

int run_migrate_ids(const ModeContext& context) {
  const auto path = context.argument(2);
  if (!path) {
    context.err << "usage: lumatrope-host --migrate-ids <scene.json> [--out <file>]\n";
    return kExitUsage;
  }
  const auto output = option_value(context.args, "--out");
  const auto text = read_mode_file(context, *path);
  if (!text) return kExitUsage;
  const auto input = parse_json(*text);
  if (!input) return refuse_with_json(context, input.error());

  const auto [migrated, counts] = engine::migrate_entry_ids(*input);
  const auto [twice, twice_counts] = engine::migrate_entry_ids(migrated);
  const auto [again, again_counts] = engine::migrate_entry_ids(*input);
  (void)again_counts;
  const std::string migrated_text = compact_json_text(migrated);

  MigrationCheck check;
  const auto pointers = document_scene_pointers(*input);
  if (pointers.empty()) check.lost.push_back("no scene found in this file - nothing was verified");
  for (const std::string& pointer : pointers) check_scene(*input, migrated, pointer, check);

  const bool idempotent = twice_counts.renamed == 0 && strict_equal(twice, migrated);
  const bool deterministic = strict_equal(again, migrated);
  std::ostream& out = context.out;
  out << "{\n  \"ok\": true,\n  \"file\": " << quoted_text(*path) << ",\n";
  out << "  \"renamed\": " << counts.renamed << ", \"keysRewritten\": " << counts.keysRewritten
      << ", \"promotedRewritten\": " << counts.promotedRewritten << ",\n";
  out << "  \"alreadyLegible\": " << counts.alreadyLegible << ", \"disambiguated\": " << counts.disambiguated << ",\n";
  out << "  \"idempotent\": " << (idempotent ? "true" : "false") << ",\n";
  out << "  \"deterministic\": " << (deterministic ? "true" : "false") << ",\n";
  out << "  \"valuesCompared\": " << check.compared << ", \"valuesLost\": " << check.lost.size() << ",\n";
  out << "  \"lost\": [" << quoted_list(check.lost, kLostShown) << "],\n";
  out << "  \"generatedIdsLeft\": " << count_occurrences(migrated_text, "e_tr_m") << ",\n";
  out << "  \"sampleIds\": [" << quoted_list(sample_ids(migrated_text), kSampleIds) << "]\n}\n";
  out.flush();
  // The file is written only after its report reached the reader.
  if (!out) return kExitUsage;

  if (output) {
    auto written = platform::replace_file_contents(*output, migrated_text);
    if (!written) {
      context.err << "could not write " << *output << ": " << written.error() << "\n";
      return kExitUsage;
    }
    context.err << "wrote " << *output << "\n";
  }
  return kExitDone;
}

}  // namespace lt::app
