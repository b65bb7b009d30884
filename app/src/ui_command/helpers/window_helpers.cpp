#include "lt/app/ui_command/helpers/window_helpers.hpp"

#include <fmt/format.h>

#include <cmath>

namespace lt::app {

std::optional<StatusReading> read_shared_status(SharedWorkerStatus* holder, std::chrono::steady_clock::time_point now) {
  if (holder == nullptr) return std::nullopt;
  StatusReading reading;
  {
    std::lock_guard guard(holder->lock);
    if (!holder->broken) reading.status = holder->status;
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(now - holder->started).count();
    reading.elapsed_seconds = static_cast<float>(static_cast<double>(elapsed) / 1e9);
  }
  return reading;
}

std::optional<std::pair<std::string, ScreenPoint>> item_id_and_centre(const PlacedItem* item) {
  if (item == nullptr) return std::nullopt;
  return std::pair{item->id, ScreenPoint{item->origin.x + item->size.x * 0.5F, item->origin.y + item->size.y * 0.5F}};
}

std::optional<std::string> value_field_text(std::optional<double> number) {
  if (!number) return std::nullopt;
  const double value = *number;
  const double whole = std::round(value);
  if (std::abs(value) < 1'000'000.0 && std::abs(value - whole) <= 1e-9) {
    return fmt::format("{}", static_cast<long long>(whole));
  }
  return fmt::format("{:.3f}", value);
}

}  // namespace lt::app
