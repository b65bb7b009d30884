#pragma once
// The plan under construction and the small helpers every builder uses around it.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lt/ae/plan_entry.hpp"
#include "lt/units/json.hpp"

namespace lt::ae {

// The composition's frame in pixels and its rate.
struct PlanFrame {
  double width = 1920.0;
  double height = 1080.0;
  double fps = 30.0;
};

// Facts about one layer made in the comp, kept for the link filters.
struct CompLayerFacts {
  std::set<std::string, std::less<>> readable_fx_params;
};

// What one build appends to besides its result; lives for one build.
struct PlanBuild {
  Json report = Json::array();
  Json precomps = Json::array();
  std::map<std::string, CompLayerFacts, std::less<>> comp_layers;
  // Lent by the caller for the whole build.
  const AeFontResolver* fonts = nullptr;
  const PlanObjectBuilder* objects = nullptr;
  // Object id -> the params that param links read from it, for every list built so far.
  std::map<std::string, std::set<std::string, std::less<>>, std::less<>> wire_sources;
  // Set by each text layer for the rest of its own stack.
  double text_px_per_size = 0.0;
  double text_space_advance = 0.0;
  // Groups being built around the current list.
  int group_depth = 0;
};

// A plan number: JSON null where the value is not finite.
[[nodiscard]] Json plan_number(double value);
[[nodiscard]] Json plan_numbers(const std::vector<double>& values);

// The member as a double when it is a JSON number; none when missing or of another kind.
[[nodiscard]] std::optional<double> read_number_field(const Json& object, std::string_view name);
[[nodiscard]] double number_or(const Json& object, std::string_view name, double fallback);
// A JSON number as a double; none for every other kind.
[[nodiscard]] std::optional<double> as_number(const Json& value);

// Appends "<subject>: <text>" to the report.
void push_report_note(Json& report, std::string_view subject, std::string_view text);
void push_report_note_owned(Json& report, std::string_view subject, std::string text);
// The object's member names in order, less every name of `excluded`.
[[nodiscard]] std::vector<std::string> member_names_except(const Json& object,
                                                           const std::vector<std::string_view>& excluded);
// "<subject>: [<prefix>: ]not mapped yet: <sorted names>" for the members of `record` outside `known`.
void push_report_note_list(Json& report, std::string_view subject, std::string_view prefix, const Json* record,
                           const std::vector<std::string_view>& known);
// The part of a path after its last slash or backslash.
[[nodiscard]] std::string path_file_name(std::string_view path);

// The subject of a payload object's notes: its "id", else its "clipId", else empty.
[[nodiscard]] std::string object_subject(const Json& object);

}  // namespace lt::ae
