#include "lt/engine/validation/document_validation.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "lt/engine/animation/document_readers.hpp"

namespace lt::engine {
namespace {

constexpr std::uint64_t kMaxTrackDepth = 32;

bool non_empty_text(const Json* value) {
  return value != nullptr && value->is_string() && !value->get_ref<const std::string&>().empty();
}

std::string json_or_null(const Json* value) { return value == nullptr ? "null" : compact_json_text(*value); }

void problem(ValidationReport& report, std::string path, std::string message) {
  report.problems.push_back({std::move(path), std::move(message)});
}

// Each clip is compared with the furthest-reaching clip before it, so a long clip is reported
// against every clip it covers, not only its direct neighbour.
void check_overlaps(const Json& clips, double ppf, const std::string& track_path, ValidationReport& report) {
  std::vector<ClipTimeSpan> records;
  for (const Json& clip : clips) records.push_back(clip_time_span(clip, ppf));
  std::stable_sort(records.begin(), records.end(), [](const ClipTimeSpan& a, const ClipTimeSpan& b) {
    return a.start < b.start || (a.start == b.start && a.end < b.end);
  });
  const ClipTimeSpan* reach = nullptr;
  for (const ClipTimeSpan& record : records) {
    if (reach != nullptr && record.start < reach->end - 0.000001) {
      problem(report, track_path + ".clips",
              fmt::format("overlap: \"{}\" occupies frames {:.3f}-{:.3f} and \"{}\" starts at {:.3f} on the same track",
                          reach->id, reach->start, reach->end, record.id, record.start));
    }
    if (reach == nullptr || record.end > reach->end) reach = &record;
  }
}

void check_entries(const Json& clip, const std::string& clip_path, std::vector<std::string>& entry_ids,
                   ValidationReport& report) {
  const Json* containers = find_member(clip, "containers");
  if (containers == nullptr || !containers->is_object()) return;
  for (auto container = containers->begin(); container != containers->end(); ++container) {
    const Json* entries = find_member(container.value(), "entries");
    if (entries == nullptr || !entries->is_array()) continue;
    for (std::size_t k = 0; k < entries->size(); ++k) {
      const Json& entry = (*entries)[k];
      const std::string entry_path = fmt::format("{}.containers.{}.entries[{}]", clip_path, container.key(), k);
      const Json* id = find_member(entry, "id");
      if (!non_empty_text(id)) {
        problem(report, entry_path + ".id", "missing");
        continue;
      }
      const std::string& text = id->get_ref<const std::string&>();
      if (std::find(entry_ids.begin(), entry_ids.end(), text) != entry_ids.end()) {
        problem(report, entry_path + ".id", fmt::format("duplicate entry id \"{}\" on one clip", text));
      }
      entry_ids.push_back(text);
      const Json* cap = find_member(entry, "cap");
      if (cap == nullptr || !cap->is_string()) {
        report.notes.push_back({entry_path, "no cap -- the cap is the descriptive name the id should have"});
      }
    }
  }
}

bool lower_letters(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The entry id a property key names: second of at least three dot-separated pieces, when the
// first is a lower-case prefix. Keys of other shapes are not examined.
std::optional<std::string_view> named_entry(std::string_view key) {
  const auto first = key.find('.');
  if (first == std::string_view::npos) return std::nullopt;
  const auto second = key.find('.', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::string_view prefix = key.substr(0, first);
  const std::string_view entry = key.substr(first + 1, second - first - 1);
  if (!lower_letters(prefix) || entry.empty()) return std::nullopt;
  return entry;
}

void check_keyframes(const Json& keyframes, const std::string& property_path, ValidationReport& report) {
  for (std::size_t n = 0; n < keyframes.size(); ++n) {
    const Json& key = keyframes[n];
    const std::string key_path = fmt::format("{}.keyframes[{}]", property_path, n);
    if (!key.is_object()) {
      problem(report, key_path, "not an object");
      continue;
    }
    const Json* frame = find_member(key, "frame");
    if (frame == nullptr || !frame->is_number() || !std::isfinite(frame->get<double>())) {
      problem(report, key_path + ".frame", "must be a finite number");
    }
    if (find_member(key, "value") == nullptr) problem(report, key_path + ".value", "missing");
    if (const Json* ease = find_member(key, "customEase")) {
      const bool four_numbers = ease->is_array() && ease->size() == 4 &&
                                std::all_of(ease->begin(), ease->end(), [](const Json& v) { return v.is_number(); });
      if (!four_numbers) problem(report, key_path + ".customEase", "must be four numbers when present");
    }
  }
}

void check_properties(const Json& clip, const std::string& clip_path, const std::vector<std::string>& entry_ids,
                      ValidationReport& report) {
  const Json* properties = find_member(clip, "properties");
  if (properties == nullptr || !properties->is_object()) return;
  for (auto it = properties->begin(); it != properties->end(); ++it) {
    const std::string path = fmt::format("{}.properties[\"{}\"]", clip_path, it.key());
    if (!it.value().is_object()) {
      problem(report, path, "must be an object with static/keyframes");
      continue;
    }
    if (const Json* keyframes = find_member(it.value(), "keyframes")) {
      if (!keyframes->is_array()) {
        problem(report, path + ".keyframes", "must be an array");
        continue;
      }
      check_keyframes(*keyframes, path, report);
    }
    if (const auto entry = named_entry(it.key())) {
      if (std::find(entry_ids.begin(), entry_ids.end(), *entry) == entry_ids.end()) {
        problem(report, path, fmt::format("names container entry \"{}\", which does not exist on this clip", *entry));
      }
    }
  }
}

void check_promoted(const Json& clip, const std::string& clip_path, ValidationReport& report) {
  const Json* containers = find_member(clip, "containers");
  if (containers == nullptr || !containers->is_object()) return;
  const Json* properties = find_member(clip, "properties");
  for (auto container = containers->begin(); container != containers->end(); ++container) {
    const Json* promoted = find_member(container.value(), "promoted");
    if (promoted == nullptr || !promoted->is_array()) continue;
    for (std::size_t k = 0; k < promoted->size(); ++k) {
      const Json& row = (*promoted)[k];
      const std::string path = fmt::format("{}.containers.{}.promoted[{}]", clip_path, container.key(), k);
      if (!row.is_string()) {
        problem(report, path, "must be a property path string");
        continue;
      }
      const std::string& key = row.get_ref<const std::string&>();
      const bool present = properties != nullptr && properties->is_object() && properties->contains(key);
      if (!present) {
        problem(
            report, path,
            fmt::format("promotes \"{}\", which is not a property on this clip -- the row would render blank", key));
      }
    }
  }
}

void check_clip(const Json& clip, const std::string& clip_path, std::uint64_t depth, double ppf, SeenClipIds& seen,
                ValidationReport& report) {
  ++report.clips;
  if (!clip.is_object()) {
    problem(report, clip_path, "not an object");
    return;
  }
  const Json* id = find_member(clip, "id");
  if (non_empty_text(id)) {
    const std::string& text = id->get_ref<const std::string&>();
    if (const auto found = seen.find(text); found != seen.end()) {
      problem(report, clip_path + ".id", fmt::format("duplicate id \"{}\", also at {}", text, found->second));
    } else {
      seen.emplace(text, clip_path);
    }
  } else {
    problem(report, clip_path + ".id", "missing");
  }
  const Json* type = find_member(clip, "objectType");
  if (type == nullptr || !type->is_string()) problem(report, clip_path + ".objectType", "missing");
  const Json* left = find_member(clip, "left");
  if (left == nullptr || !left->is_number()) problem(report, clip_path + ".left", "must be a number (pixels at ppf)");
  const Json* duration = find_member(clip, "duration");
  if (duration == nullptr || !duration->is_number() || !(duration->get<double>() > 0)) {
    problem(report, clip_path + ".duration", fmt::format("must be > 0 frames; got {}", json_or_null(duration)));
  }
  if (find_member(clip, "cropToFrame") != nullptr) {
    report.notes.push_back(
        {clip_path + ".cropToFrame", "dead and ignored on read -- a group never clips, a nested comp always does"});
  }
  std::vector<std::string> entry_ids;
  check_entries(clip, clip_path, entry_ids, report);
  check_properties(clip, clip_path, entry_ids, report);
  check_promoted(clip, clip_path, report);
  if (const Json* nested = find_member(clip, "tracks"); nested != nullptr && nested->is_array() && !nested->empty()) {
    validate_tracks(*nested, clip_path + ".tracks", depth + 1, ppf, seen, report);
  }
}

// "clip_" followed by an optionally signed decimal that fits a signed 64-bit integer.
std::optional<std::int64_t> clip_number(std::string_view id) {
  constexpr std::string_view kPrefix = "clip_";
  if (id.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  std::string_view digits = id.substr(kPrefix.size());
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::string text = (negative ? "-" : "") + std::string(digits);
  std::int64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

void check_clip_counter(const Json& scene, const SeenClipIds& seen, ValidationReport& report) {
  std::int64_t greatest = 0;
  for (const auto& [id, path] : seen) {
    if (const auto n = clip_number(id)) greatest = std::max(greatest, *n);
  }
  const Json* counter = find_member(scene, "clipCounter");
  if (counter == nullptr) return;
  std::optional<std::int64_t> value;
  if (counter->is_number_integer() && !counter->is_number_unsigned()) value = counter->get<std::int64_t>();
  if (counter->is_number_unsigned() &&
      counter->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    value = static_cast<std::int64_t>(counter->get<std::uint64_t>());
  }
  if (value && *value < greatest) {
    problem(report, "clipCounter",
            fmt::format("is {} but clip_{} exists -- the next clip created would collide", *value, greatest));
  }
}

std::string prefixed(const std::string& label, const std::string& path) {
  return path.empty() ? label + ".scene" : fmt::format("{}.scene.{}", label, path);
}

}  // namespace

void validate_tracks(const Json& tracks, const std::string& path, std::uint64_t depth, double ppf, SeenClipIds& seen,
                     ValidationReport& report) {
  report.depth = std::max(report.depth, depth);
  if (depth > kMaxTrackDepth) {
    problem(report, path, "nesting deeper than 32 -- a cycle in the group tree?");
    return;
  }
  if (!tracks.is_array()) return;
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    const Json& track = tracks[t];
    const std::string track_path = fmt::format("{}[{}]", path, t);
    ++report.tracks;
    if (!non_empty_text(find_member(track, "id"))) problem(report, track_path + ".id", "missing");
    const Json* clips = find_member(track, "clips");
    if (clips == nullptr || !clips->is_array()) {
      problem(report, track_path + ".clips", "must be an array");
      continue;
    }
    check_overlaps(*clips, ppf, track_path, report);
    for (std::size_t c = 0; c < clips->size(); ++c) {
      check_clip((*clips)[c], fmt::format("{}.clips[{}]", track_path, c), depth, ppf, seen, report);
    }
  }
}

ValidationReport validate_scene(const Json& scene) {
  ValidationReport report;
  if (!scene.is_object()) {
    problem(report, "", "not an object");
    return report;
  }
  const Json* ppf_member = find_member(scene, "ppf");
  double ppf = ppf_member != nullptr && ppf_member->is_number() ? ppf_member->get<double>() : 0.0;
  if (!(ppf > 0)) {
    problem(report, "ppf",
            fmt::format("must be a positive number (it is the zoom clip.left was saved at); got {}",
                        json_or_null(ppf_member)));
  }
  const Json* tracks = find_member(scene, "tracks");
  if (tracks == nullptr || !tracks->is_array()) {
    problem(report, "tracks", "must be an array");
    return report;
  }
  SeenClipIds seen;
  validate_tracks(*tracks, "tracks", 0, ppf, seen, report);
  if (const Json* audio = find_member(scene, "audioTracks"); audio != nullptr && audio->is_array()) {
    validate_tracks(*audio, "audioTracks", 0, ppf, seen, report);
  }
  check_clip_counter(scene, seen, report);
  return report;
}

ValidationReport validate_document(const Json& document) {
  const Json* timelines = find_member(document, "timelines");
  if (timelines == nullptr || !timelines->is_array()) return validate_scene(document);
  ValidationReport report;
  for (std::size_t i = 0; i < timelines->size(); ++i) {
    const Json& timeline = (*timelines)[i];
    const Json* scene = find_member(timeline, "scene");
    if (scene == nullptr) {
      problem(report, fmt::format("timelines[{}].scene", i), "missing");
      continue;
    }
    const Json* name = find_member(timeline, "name");
    const std::string label = non_empty_text(name)
                                  ? fmt::format("timelines[{}] \"{}\"", i, name->get_ref<const std::string&>())
                                  : fmt::format("timelines[{}]", i);
    ValidationReport part = validate_scene(*scene);
    for (ValidationEntry& entry : part.problems)
      report.problems.push_back({prefixed(label, entry.path), std::move(entry.message)});
    for (ValidationEntry& entry : part.notes)
      report.notes.push_back({prefixed(label, entry.path), std::move(entry.message)});
    report.clips += part.clips;
    report.tracks += part.tracks;
    report.depth = std::max(report.depth, part.depth);
  }
  return report;
}

std::string validation_summary(const ValidationReport& report) {
  if (report.problems.size() == 1) return fmt::format("{}: {}", report.problems[0].path, report.problems[0].message);
  if (report.problems.size() > 1) {
    return fmt::format("{}: {} (and {} more)", report.problems[0].path, report.problems[0].message,
                       report.problems.size() - 1);
  }
  if (!report.notes.empty()) return fmt::format("{} note(s): {}", report.notes.size(), report.notes[0].message);
  return fmt::format("{} clips on {} tracks, all valid", report.clips, report.tracks);
}

}  // namespace lt::engine
