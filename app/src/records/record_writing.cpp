#include "lt/app/records/record_writing.hpp"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "lt/platform/file_io.hpp"

namespace lt::app::records {

Json float_json(float value) {
  std::array<char, 64> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size() - 1, value);
  *written.ptr = '\0';
  return Json(std::strtod(text.data(), nullptr));
}

Result<Json> path_json(const std::filesystem::path& path) {
  const std::string& text = path.native();
  if (!platform::is_valid_utf8(text)) return failure("path contains invalid UTF-8 characters");
  return Json(text);
}

std::optional<std::string> non_finite_refusal(double value, std::string_view record, std::string_view member) {
  if (std::isfinite(value)) return std::nullopt;
  return fmt::format("cannot write {}: its {} is not a finite number", record, member);
}

Json variant_json(std::string_view name, Json data) {
  Json object = Json::object();
  object[std::string(name)] = std::move(data);
  return object;
}

RecordWriter& RecordWriter::add(std::string_view name, Json value) {
  if (!fault_) object_[std::string(name)] = std::move(value);
  return *this;
}

RecordWriter& RecordWriter::add(std::string_view name, Result<Json> value) {
  if (fault_) return *this;
  if (!value) {
    fault_ = std::move(value.error());
    return *this;
  }
  return add(name, std::move(*value));
}

RecordWriter& RecordWriter::add_f64(std::string_view name, double value) {
  if (fault_) return *this;
  if ((fault_ = non_finite_refusal(value, record_, name))) return *this;
  return add(name, Json(value));
}

RecordWriter& RecordWriter::add_f32(std::string_view name, float value) {
  if (fault_) return *this;
  if ((fault_ = non_finite_refusal(value, record_, name))) return *this;
  return add(name, float_json(value));
}

RecordWriter& RecordWriter::add_path(std::string_view name, const std::optional<std::filesystem::path>& path) {
  if (!path) return add(name, Json(nullptr));
  return add(name, path_json(*path));
}

Result<Json> RecordWriter::finish() {
  if (fault_) return failure(std::move(*fault_));
  return std::move(object_);
}

}  // namespace lt::app::records
