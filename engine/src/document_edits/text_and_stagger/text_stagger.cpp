#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"
#include "lt/engine/document_edits/reading/clip_location.hpp"
#include "lt/engine/document_edits/text_and_stagger.hpp"
#include "lt/engine/read_model/clip_model.hpp"
#include "lt/engine/stagger/stagger_card.hpp"
#include "lt/engine/stagger/stagger_rows.hpp"

namespace lt::engine {
namespace {

constexpr std::string_view kNoStagger = "this text has no Stagger";
constexpr std::string_view kAlreadySet = "already set to that";

bool is_stagger(const Json& entry) {
  const std::string* cap = fields::text_member(entry, "cap");
  return cap != nullptr && *cap == "stagger";
}

std::optional<std::uint64_t> whole_number(const Json& value, std::uint64_t low, std::uint64_t high) {
  if (!value.is_number()) return std::nullopt;
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    return v >= low && v <= high ? std::optional(v) : std::nullopt;
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    return v >= 0 && static_cast<std::uint64_t>(v) >= low && static_cast<std::uint64_t>(v) <= high
               ? std::optional(static_cast<std::uint64_t>(v))
               : std::nullopt;
  }
  const double v = value.get<double>();
  if (!std::isfinite(v) || std::floor(v) != v || v < static_cast<double>(low) || v > static_cast<double>(high)) {
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(v);
}

using Refusal = tl::unexpected<std::string_view>;

struct StoredSetting {
  std::string member;
  Json value;
};

// The setting in its stored form, or the setting's refusal.
tl::expected<StoredSetting, std::string_view> validate_setting(std::string_view name, const Json& value) {
  const auto text_in = [&](std::initializer_list<std::string_view> allowed) {
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    return std::find(allowed.begin(), allowed.end(), text) != allowed.end();
  };
  if (name == "by") {
    if (!text_in({"character", "word", "line", "all"})) return Refusal("by is character, word, line or all");
    return StoredSetting{"by", value};
  }
  if (name == "on") {
    if (!value.is_boolean()) return Refusal("on is true or false");
    return StoredSetting{"on", value};
  }
  if (name == "gap" || name == "amount") {
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0) {
      return Refusal("gap is a number of frames, 0 or more");
    }
    return StoredSetting{"amount", Json(value.get<double>())};
  }
  if (name == "mode" || name == "amountMode") {
    if (!text_in({"each", "total"})) return Refusal("mode is each or total");
    return StoredSetting{"amountMode", value};
  }
  if (name == "seed" || name == "index") {
    const auto number = whole_number(value, 0, 4294967295u);
    if (!number) {
      return Refusal(name == "seed" ? std::string_view("seed is a whole number, 0 or more")
                                    : std::string_view("index is a whole part number, 0 or more"));
    }
    return StoredSetting{std::string(name), Json(*number)};
  }
  if (name == "emptySlots") {
    const auto number = whole_number(value, 1, 8);
    if (!number) return Refusal("a card shows between 1 and 8 empty slots");
    return StoredSetting{"emptySlots", Json(*number)};
  }
  if (name == "ease") {
    if (value.is_null()) return StoredSetting{"ease", value};
    constexpr std::string_view kEase = "ease is four numbers [x1, y1, x2, y2], x in 0..1 and y in -1.5..2.5";
    if (!value.is_array() || value.size() != 4) return Refusal(kEase);
    std::array<double, 4> h{};
    for (std::size_t i = 0; i < 4; ++i) {
      if (!value[i].is_number()) return Refusal(kEase);
      h[i] = value[i].get<double>();
    }
    const auto x_ok = [](double x) { return x >= 0 && x <= 1; };
    const auto y_ok = [](double y) { return std::isfinite(y) && y >= -1.5 && y <= 2.5; };
    if (!x_ok(h[0]) || !x_ok(h[2]) || !y_ok(h[1]) || !y_ok(h[3])) return Refusal(kEase);
    return StoredSetting{"ease", Json::array({h[0], h[1], h[2], h[3]})};
  }
  if (name == "order") {
    if (!value.is_string() || !parse_stagger_order(value.get_ref<const std::string&>())) {
      return Refusal("order is forward, reverse, centre, edges, random or index");
    }
    return StoredSetting{"order", value};
  }
  return Refusal("a Stagger has by, order, gap, mode, seed, ease, index, on and emptySlots");
}

// Whether a connected slot drives one of the text's relative rows or a transform row.
bool slot_drives_text_row(const ClipModel& clip, const std::string& slot) {
  const auto row = stagger_row_of_key(clip, slot);
  return row && (row->kind == StaggerRow::Kind::Relative || row->kind == StaggerRow::Kind::Transform);
}

// Whether setting `by` to the new unit must also move the text's relative level.
bool level_must_follow(const Json& scene, std::string_view clip_id, const Json& by) {
  if (!by.is_string()) return false;
  const auto unit = parse_stagger_by(by.get_ref<const std::string&>());
  if (!unit || *unit == StaggerBy::All) return false;
  const Json* clip = find_clip(scene, clip_id);
  if (clip == nullptr) return false;
  const ClipModel model = read_clip_model(*clip);
  if (!model.stagger) return false;
  for (const std::string& slot : model.stagger->connected) {
    if (slot_drives_text_row(model, slot)) return *unit != relative_rows_level(*clip);
  }
  return false;
}

void follow_relative_level(Json& scene, std::string_view clip_id, const Json& by) {
  Json* clip = find_clip_mut(scene, clip_id);
  if (clip == nullptr) return;
  const ClipModel model = read_clip_model(*clip);
  std::optional<std::string> relative;
  for (const auto& [id, cap] : model.sourceEntries) {
    if (cap == "text.relative") {
      relative = id;
      break;
    }
  }
  if (!relative) return;
  Json& properties = fields::ensure_member(*clip, "properties", Json::object());
  if (!properties.is_object()) return;
  Json& level = fields::ensure_member(properties, "src." + *relative + ".level", Json{{"keyframes", Json::array()}});
  if (level.is_null()) level = Json{{"keyframes", Json::array()}};
  if (!level.is_object()) return;
  fields::set_member(level, "static", by);
}

}  // namespace

const Json* first_stagger_entry(const Json& clip) {
  const Json* chain = json_at_pointer(clip, "/containers/effects/entries");
  if (chain == nullptr || !chain->is_array()) return nullptr;
  for (const Json& entry : *chain) {
    if (is_stagger(entry)) return &entry;
  }
  return nullptr;
}

Json* first_stagger_entry(Json& clip) {
  return const_cast<Json*>(first_stagger_entry(std::as_const(clip)));  // NOLINT: same walk, editable result
}

EditOutcome ensure_stagger_card(Json& scene, std::string_view clip_id) {
  const auto path = find_clip_path(scene, clip_id);
  if (!path) return refuse_edit(sentences::kNoSuchClip);
  Json* clip = clip_at_path_mut(scene, *path);
  if (clip == nullptr) return refuse_edit(sentences::kClipMoved);
  const std::string* type = fields::text_member(*clip, "objectType");
  if (type == nullptr || *type != "text") {
    return refuse_edit("only a text object staggers -- it is the one with words to play one after another");
  }
  if (Json* existing = first_stagger_entry(*clip)) {
    if (const std::string* id = fields::text_member(*existing, "id")) return with_id(refuse_edit(""), *id);
  }
  EditOutcome added = add_effect_entry(scene, clip_id, "stagger", {});
  if (!added.done()) return added;
  clip = find_clip_mut(scene, clip_id);
  Json* chain = clip != nullptr ? json_at_pointer(*clip, "/containers/effects/entries") : nullptr;
  const auto at = chain != nullptr ? clip_position_by_id(*chain, *added.id) : std::nullopt;
  if (!at) return refuse_edit(sentences::kClipMoved);
  Json card = std::move((*chain)[*at]);
  card["by"] = "word";
  card["order"] = "forward";
  card["amount"] = 3.0;
  card["amountMode"] = "each";
  card["seed"] = std::uint64_t{1};
  card["connected"] = Json::array();
  chain->erase(chain->begin() + static_cast<std::ptrdiff_t>(*at));
  chain->insert(chain->begin(), std::move(card));
  return added;
}

EditOutcome add_text_stagger(Json& scene, std::string_view clip_id) {
  if (Json* clip = find_clip_mut(scene, clip_id); clip != nullptr && first_stagger_entry(*clip) != nullptr) {
    return refuse_edit("this text already has its Stagger -- one per text, so what a part is never has two answers");
  }
  return ensure_stagger_card(scene, clip_id);
}

EditOutcome remove_text_stagger(Json& scene, std::string_view clip_id) {
  const auto path = find_clip_path(scene, clip_id);
  if (!path) return refuse_edit(sentences::kNoSuchClip);
  const Json* clip = clip_at_path(scene, *path);
  if (clip == nullptr) return refuse_edit(kNoStagger);
  const auto card = read_clip_model(*clip).stagger;
  if (!card) return refuse_edit(kNoStagger);
  return remove_effect_entry(scene, clip_id, card->id);
}

EditOutcome set_stagger_param(Json& scene, std::string_view clip_id, std::string_view name, const Json& value) {
  const auto setting = validate_setting(name, value);
  if (!setting) return refuse_edit(setting.error());
  const bool follow_level = setting->member == "by" && level_must_follow(scene, clip_id, setting->value);
  const auto unchanged = [&](Json* entry) {
    const Json* current = entry != nullptr ? find_member(*entry, setting->member) : nullptr;
    return current != nullptr && strict_equal(*current, setting->value) && !follow_level;
  };
  if (Json* clip = find_clip_mut(scene, clip_id); clip != nullptr && unchanged(first_stagger_entry(*clip))) {
    return refuse_edit(kAlreadySet);
  }
  Json* before = find_clip_mut(scene, clip_id);
  const bool had_card = before != nullptr && first_stagger_entry(*before) != nullptr;
  const EditOutcome ensured = ensure_stagger_card(scene, clip_id);
  if (!ensured.id) return ensured;
  Json* clip = find_clip_mut(scene, clip_id);
  Json* entry = clip != nullptr ? first_stagger_entry(*clip) : nullptr;
  if (entry == nullptr) return refuse_edit(sentences::kClipMoved);
  // A card made just now is a change of its own, even when the setting equals its default.
  if (unchanged(entry)) return had_card ? refuse_edit(kAlreadySet) : edit_done();
  fields::set_member(*entry, setting->member, setting->value);
  if (follow_level) follow_relative_level(scene, clip_id, setting->value);
  return edit_done();
}

}  // namespace lt::engine
