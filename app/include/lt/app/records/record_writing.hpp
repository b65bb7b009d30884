#pragma once
// Writing the editor's own typed records as JSON values: every member in declared order, none left
// out; an empty optional member is null; an enumeration is its variant name, or a one-member object
// named after the variant when it carries data.
//
// A number that is not finite is never written as null (it would not read back): the write of the
// whole record is refused with a sentence naming the record and member. A path that is not UTF-8
// refuses the write too.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app::records {

// A 32-bit float as the shortest decimal that reads back as the same float (0.35f is written 0.35,
// not 0.3499999940395355). The value must be finite.
[[nodiscard]] Json float_json(float value);
// The path's text, or "path contains invalid UTF-8 characters".
[[nodiscard]] Result<Json> path_json(const std::filesystem::path& path);

// Builds one record object member by member; the first fault wins and later members are ignored.
class RecordWriter {
 public:
  explicit RecordWriter(std::string_view record) : record_(record) {}

  RecordWriter& add(std::string_view name, Json value);
  // A value written by another writer; its fault becomes this record's fault.
  RecordWriter& add(std::string_view name, Result<Json> value);
  RecordWriter& add_f64(std::string_view name, double value);
  RecordWriter& add_f32(std::string_view name, float value);
  RecordWriter& add_path(std::string_view name, const std::optional<std::filesystem::path>& path);

  [[nodiscard]] Result<Json> finish();

 private:
  std::string_view record_;
  Json object_ = Json::object();
  std::optional<std::string> fault_;
};

// "cannot write {record}: its {member} is not a finite number" when the value is not finite.
[[nodiscard]] std::optional<std::string> non_finite_refusal(double value, std::string_view record,
                                                            std::string_view member);

// A JSON array of the elements, each through `write`; the first refusal refuses the whole list.
template <class Range, class Writer>
Result<Json> write_each(const Range& elements, Writer&& write) {
  Json list = Json::array();
  for (const auto& element : elements) {
    Result<Json> written = write(element);
    if (!written) return written;
    list.push_back(std::move(*written));
  }
  return list;
}

// One member object for a variant with data: {"Name": data}.
[[nodiscard]] Json variant_json(std::string_view name, Json data);

}  // namespace lt::app::records
