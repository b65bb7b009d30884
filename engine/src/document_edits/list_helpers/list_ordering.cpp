#include "document_edits/list_helpers/list_ordering.hpp"

#include <algorithm>

#include "document_edits/reading/json_fields.hpp"

namespace lt::engine {
namespace {

template <class Key>
void stable_sort_array(Json& array, Key key_of) {
  if (!array.is_array() || array.size() < 2) return;
  std::vector<Json> elements;
  elements.reserve(array.size());
  for (Json& element : array) elements.push_back(std::move(element));
  std::stable_sort(elements.begin(), elements.end(),
                   [&](const Json& a, const Json& b) { return key_of(a) < key_of(b); });
  Json sorted = Json::array();
  for (Json& element : elements) sorted.push_back(std::move(element));
  array = std::move(sorted);
}

double frame_or_zero(const Json& key) { return fields::number_or(key, "frame", 0.0); }

template <class Rule>
Json copies_where(const Json& keyframes, Rule keep) {
  Json out = Json::array();
  if (!keyframes.is_array()) return out;
  for (const Json& key : keyframes) {
    if (keep(frame_or_zero(key))) out.push_back(key);
  }
  return out;
}

}  // namespace

void sort_keyframes_by_frame(Json& keyframes) { stable_sort_array(keyframes, frame_or_zero); }

void sort_keyframes_missing_first(Json& keyframes) {
  // (has a frame, frame): keys without one sort first and tie among themselves.
  stable_sort_array(keyframes, [](const Json& key) {
    const auto frame = fields::number_member(key, "frame");
    return frame ? std::pair{1, *frame} : std::pair{0, 0.0};
  });
}

void sort_clips_by_left(Json& clips) {
  stable_sort_array(clips, [](const Json& clip) { return fields::number_or(clip, "left", 0.0); });
}

std::uint64_t explicit_order_position(std::uint64_t track_index, const std::vector<ClipPath>& member_paths,
                                      const std::vector<std::string>& member_ids,
                                      const std::vector<std::string>& explicit_order) {
  constexpr auto kNotFound = std::numeric_limits<std::uint64_t>::max();
  const std::size_t n = std::min(member_paths.size(), member_ids.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (member_paths[i].empty() || member_paths[i].back().track_index != track_index) continue;
    auto it = std::find(explicit_order.begin(), explicit_order.end(), member_ids[i]);
    return it == explicit_order.end() ? kNotFound : static_cast<std::uint64_t>(it - explicit_order.begin());
  }
  return kNotFound;
}

void sort_tracks_by_explicit_order(std::vector<std::uint64_t>& track_indices, const std::vector<ClipPath>& member_paths,
                                   const std::vector<std::string>& member_ids,
                                   const std::vector<std::string>& explicit_order) {
  std::stable_sort(track_indices.begin(), track_indices.end(), [&](std::uint64_t a, std::uint64_t b) {
    return explicit_order_position(a, member_paths, member_ids, explicit_order) <
           explicit_order_position(b, member_paths, member_ids, explicit_order);
  });
}

void sort_track_spans(std::vector<TrackSpan>& spans) {
  std::stable_sort(spans.begin(), spans.end(), [](const TrackSpan& a, const TrackSpan& b) {
    if (a.start < b.start) return true;
    if (b.start < a.start) return false;
    return a.end < b.end;
  });
}

Json values_in_index_order(const Json& values, const std::vector<std::size_t>& indices) {
  Json out = Json::array();
  for (std::size_t i : indices) {
    if (i < values.size()) out.push_back(values[i]);
  }
  return out;
}

std::vector<std::uint64_t> path_track_indices(const std::vector<ClipPath>& paths) {
  std::vector<std::uint64_t> out;
  for (const ClipPath& path : paths) {
    if (!path.empty()) out.push_back(path.back().track_index);
  }
  return out;
}

std::vector<std::size_t> indices_except(std::size_t count, std::size_t index) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < count; ++i) {
    if (i != index) out.push_back(i);
  }
  return out;
}

std::vector<double> carry_unit_values(const std::vector<std::optional<std::size_t>>& slots,
                                      const std::vector<double>& unit_values, double start) {
  std::vector<double> out;
  double carried = start;
  for (const auto& unit : slots) {
    if (unit && *unit < unit_values.size()) carried = unit_values[*unit];
    out.push_back(carried);
  }
  return out;
}

std::vector<std::size_t> run_char_numbers(const std::vector<std::size_t>& char_offsets, std::size_t start,
                                          std::size_t end, std::size_t before_line) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < char_offsets.size(); ++i) {
    if (char_offsets[i] >= start && char_offsets[i] < end) out.push_back(before_line + i);
  }
  return out;
}

std::vector<std::pair<std::int32_t, std::uint8_t>> mask_pairs_for_layer(const std::vector<MaskRow>& rows,
                                                                        std::int32_t layer) {
  std::vector<std::pair<std::int32_t, std::uint8_t>> out;
  for (const MaskRow& row : rows) {
    if (row.target == layer) out.emplace_back(row.slot, row.flag);
  }
  return out;
}

void axis_component_keyframes(Json& keyframes, std::size_t axis) {
  if (!keyframes.is_array()) return;
  for (Json& key : keyframes) {
    if (!key.is_object()) continue;
    Json* value = find_member(key, "value");
    if (value == nullptr) {
      key["value"] = nullptr;
    } else if (value->is_array()) {
      Json component = axis < value->size() ? (*value)[axis] : Json(0.0);
      *value = std::move(component);
    }
  }
}

Json keyframes_inside_window(const Json& keyframes, double low, double high) {
  return copies_where(keyframes, [&](double f) { return low <= f && f <= high; });
}

Json keyframes_outside_window(const Json& keyframes, double low, double high) {
  return copies_where(keyframes, [&](double f) { return f < low || f > high; });
}

std::vector<double> keyframe_frames(const Json* first, const Json* second) {
  std::vector<double> out;
  for (const Json* list : {first, second}) {
    if (list == nullptr || !list->is_array()) continue;
    for (const Json& key : *list) out.push_back(frame_or_zero(key));
  }
  return out;
}

std::vector<double> frames_within(const std::vector<double>& frames, double start, double end) {
  std::vector<double> out;
  std::copy_if(frames.begin(), frames.end(), std::back_inserter(out), [&](double f) { return start <= f && f <= end; });
  return out;
}

std::vector<double> remap_frames(const std::vector<double>& frames,
                                 const std::vector<std::pair<double, double>>& moves) {
  std::vector<double> out;
  for (double frame : frames) {
    double target = frame;
    for (const auto& [from, to] : moves) {
      if (std::abs(from - frame) < 1e-9) {
        target = to;
        break;
      }
    }
    out.push_back(target);
  }
  return out;
}

std::vector<double> spaced_frames(double start, double end, std::uint64_t steps, std::uint64_t first,
                                  std::uint64_t last) {
  std::vector<double> out;
  for (std::uint64_t i = first; i <= last && steps > 0; ++i) {
    out.push_back(start + (static_cast<double>(i) * (end - start)) / static_cast<double>(steps));
    if (i == std::numeric_limits<std::uint64_t>::max()) break;
  }
  return out;
}

std::vector<double> inverse_square_weights(const std::vector<double>& tolerances, std::size_t from, std::size_t to) {
  std::vector<double> out;
  for (std::size_t k = from; k < to && k < tolerances.size(); ++k) out.push_back(1.0 / (tolerances[k] * tolerances[k]));
  return out;
}

std::vector<double> component_column(const std::vector<std::vector<double>>& rows, std::size_t index) {
  std::vector<double> out;
  for (const auto& row : rows) out.push_back(index < row.size() ? row[index] : 0.0);
  return out;
}

std::vector<std::size_t> kept_indices(const std::vector<std::uint8_t>& flags, std::size_t from, std::size_t to) {
  std::vector<std::size_t> out;
  for (std::size_t k = from; k < to && k < flags.size(); ++k) {
    if (flags[k] == 1) out.push_back(k);
  }
  return out;
}

}  // namespace lt::engine
