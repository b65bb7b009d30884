#pragma once
// Key lists of the kelve payload made ready for splines: sorted by frame, two keys on one frame
// refused, every segment's easing turned into Bezier handles (`rh` on the earlier key, `lh` on the
// later) or a step flag (`step_in` on the key that ends a Hold segment). A list is prepared once.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::fusion {

struct HandlePoint {
  double x = 0.0;
  double y = 0.0;
};

struct PreparedKey {
  double frame = 0.0;
  double value = 0.0;
  std::optional<HandlePoint> lh;
  std::optional<HandlePoint> rh;
  bool step_out = false;
  bool step_in = false;
};

// The prepared list, or "Two keyframes land on frame {}.". A value that is not a list comes back
// unchanged.
[[nodiscard]] Result<Json> prepare_keyframes(const Json& keys);

// None unless the value is an object with numeric `frame` and `value`.
[[nodiscard]] std::optional<PreparedKey> read_prepared_key(const Json& key);
// The keys read_prepared_key can read, in list order; a non-list gives none.
[[nodiscard]] std::vector<PreparedKey> collect_prepared_keys(const Json& keys);

// (rh of the earlier key, lh of the later key), or none when the later frame is not after the earlier.
[[nodiscard]] std::optional<std::pair<HandlePoint, HandlePoint>> compute_ease_handles(
    const std::optional<std::string>& easing, double frame_a, double value_a, double frame_b, double value_b,
    const std::vector<double>& handles);
[[nodiscard]] HandlePoint round_handle_point(HandlePoint point);
[[nodiscard]] double round_to_six_decimals(double value);

// Key-list transforms: new lists of the same length; non-object elements are copied as they are.
[[nodiscard]] Json shift_key_frames(const Json& keys, double delta);
[[nodiscard]] Json shift_value_keys(const Json& value, double delta);
[[nodiscard]] Json scale_key_values(const Json& keys, double factor);
[[nodiscard]] Json scale_offset_key_values(const Json& keys, double scale, double offset);
[[nodiscard]] Json map_key_values(const Json& keys, const std::function<double(double)>& map);
// Each key's list `value` replaced by its item `channel` (0 when missing or not a number).
[[nodiscard]] Json colour_channel_keys(const Json& keys, size_t channel);

// A member read as a number: JSON numbers only, anything else gives `fallback`.
[[nodiscard]] double json_number_or(const Json& object, const char* member, double fallback);
// A member that is a JSON integer fitting 64 bits (never a float, never an unsigned that would wrap).
[[nodiscard]] std::optional<int64_t> json_whole_member(const Json& object, const char* member);

}  // namespace lt::fusion
