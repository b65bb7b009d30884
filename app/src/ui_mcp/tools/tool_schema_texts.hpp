#pragma once
// The stored texts of the tool catalogue: descriptions and input schemas, as data.
#include <string_view>

namespace lt::app::tool_texts {

extern const std::string_view kSessionDescription;
extern const std::string_view kListDescription;
extern const std::string_view kStateDescription;
extern const std::string_view kDescribeDescription;
extern const std::string_view kRunDescription;
extern const std::string_view kAuthoringDescription;
extern const std::string_view kBatchDescription;
extern const std::string_view kLookDescription;
extern const std::string_view kInspectDescription;
extern const std::string_view kRenderDescription;

extern const std::string_view kRunDryRunText;
extern const std::string_view kRunDetailText;
extern const std::string_view kBatchDetailText;

extern const std::string_view kSessionSchema;
extern const std::string_view kListSchema;
extern const std::string_view kStateSchema;
extern const std::string_view kDescribeSchema;
extern const std::string_view kRunSchema;
extern const std::string_view kAuthoringSchema;
extern const std::string_view kBatchSchema;
extern const std::string_view kLookSchema;
extern const std::string_view kRenderSchema;
extern const std::string_view kInspectProperties;

}  // namespace lt::app::tool_texts
