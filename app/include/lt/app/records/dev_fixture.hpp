#pragma once
// The development fixture file: a small evaluation case (clip ids, value tables, curves and keys,
// which clip owns which key) with, per frame, the draw list and the values the evaluation must give.
// Read only, by the developer mode that checks a fixture file, with the record readers' messages.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app::records {

struct Owner {
  std::uint64_t clipIndex = 0;
  std::string key;
  std::uint64_t arity = 0;

  friend bool operator==(const Owner&, const Owner&) = default;
};

struct DrawItem {
  std::uint64_t clipIndex = 0;
  std::optional<std::uint64_t> parentIndex;  // null for a clip without a parent
  std::uint64_t local = 0;

  friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

struct ValueAt {
  std::vector<double> local;
  double v = 0;

  friend bool operator==(const ValueAt&, const ValueAt&) = default;
};

struct FrameOracle {
  double frame = 0;
  std::vector<DrawItem> draw;
  std::vector<std::optional<ValueAt>> values;  // null where no value is expected

  friend bool operator==(const FrameOracle&, const FrameOracle&) = default;
};

struct Fixture {
  std::uint64_t n = 0;
  std::vector<std::string> clipIds;
  std::vector<double> table;
  std::vector<double> curves;
  std::vector<double> keys;
  std::vector<Owner> owners;
  std::uint64_t framesCount = 0;
  std::vector<FrameOracle> frames;

  friend bool operator==(const Fixture&, const Fixture&) = default;
};

[[nodiscard]] Result<Owner> read_owner(const Json& value);
[[nodiscard]] Result<DrawItem> read_draw_item(const Json& value);
[[nodiscard]] Result<ValueAt> read_value_at(const Json& value);
[[nodiscard]] Result<FrameOracle> read_frame_oracle(const Json& value);
[[nodiscard]] Result<Fixture> read_fixture(const Json& value);

// What a fixture holds that its own counts contradict: `clipIds` not `n` long, `frames` not
// `framesCount` long, or an index past the clips; none when it is consistent.
[[nodiscard]] std::optional<std::string> fixture_inconsistency(const Fixture& fixture);

}  // namespace lt::app::records
