#pragma once
// Helpers of the window event handler and the UI action applier: reading a worker's shared status under
// its lock, an item's id and centre, and the text of a value field.
#include <chrono>
#include <mutex>
#include <optional>
#include <string>

#include "lt/app/ui_command/helpers/pointer_helpers.hpp"

namespace lt::app {

// What a background worker and the UI thread share behind one lock.
struct WorkerStatus {
  std::optional<std::string> first;
  std::optional<std::string> second;
  ScreenRect rect;
};
struct SharedWorkerStatus {
  std::mutex lock;
  WorkerStatus status;
  bool broken = false;  // a holder of the lock failed while it held it
  std::chrono::steady_clock::time_point started{};
};

struct StatusReading {
  std::optional<WorkerStatus> status;  // none when the record is broken
  float elapsed_seconds = 0;
};
// A copy taken under the lock, with the seconds since the work started; none without a holder.
[[nodiscard]] std::optional<StatusReading> read_shared_status(SharedWorkerStatus* holder,
                                                              std::chrono::steady_clock::time_point now);

struct PlacedItem {
  std::string id;
  ScreenPoint origin;
  ScreenPoint size;
};
[[nodiscard]] std::optional<std::pair<std::string, ScreenPoint>> item_id_and_centre(const PlacedItem* item);

// A number within 1e-9 of a whole number below a million in magnitude is written whole; any other with
// three decimals. None without a number.
[[nodiscard]] std::optional<std::string> value_field_text(std::optional<double> number);

}  // namespace lt::app
