#include <sodium.h>

#include "lt/app/host/text_rules.hpp"
#include "lt/app/ui_mcp/server/jsonrpc_replies.hpp"
#include "lt/app/ui_mcp/tools/tool_calls.hpp"
#include "lt/app/ui_mcp/tools/tool_services.hpp"

namespace lt::app {
namespace {

std::string encode_base64(std::string_view bytes) {
  const int variant = sodium_base64_VARIANT_ORIGINAL;
  std::string text(sodium_base64_encoded_len(bytes.size(), variant), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    variant);
  text.resize(text.size() - 1);  // the terminating zero
  return text;
}

Json missing_folder_refusal() {
  Json valid = Json::object();
  valid["dir"] = "an existing folder";
  valid["at"] = "one frame";
  valid["from"] = "first frame";
  valid["to"] = "last frame";
  valid["step"] = "frames between files";
  Json example = Json::object();
  example["dir"] = "/tmp/frames";
  example["at"] = 30;
  Json refusal = Json::object();
  refusal["refused"] = true;
  refusal["code"] = "missing-argument";
  refusal["why"] = "missing required dir: the folder to write the PNG frames into (it must exist)";
  refusal["valid"] = std::move(valid);
  refusal["example"] = std::move(example);
  return refusal;
}

}  // namespace

Json look_tool(App& app, const Json& arguments) {
  auto items = run_look_tool(app, arguments);
  if (!items) return tool_text_result(std::move(items.error()), true);
  Json content = Json::array();
  Json values = Json::array();
  for (LookItem& item : *items) {
    if (auto* image = std::get_if<LookImage>(&item)) {
      Json entry = Json::object();
      entry["type"] = "image";
      entry["data"] = encode_base64(image->bytes);
      entry["mimeType"] = image->mime_type;
      content.push_back(std::move(entry));
    } else {
      values.push_back(std::move(std::get<Json>(item)));
    }
  }
  Json text = Json::object();
  text["type"] = "text";
  text["text"] = compact_json_text(values.size() == 1 ? values[0] : values);
  content.push_back(std::move(text));
  Json result = Json::object();
  result["content"] = std::move(content);
  result["isError"] = false;
  return result;
}

Json render_tool(App& app, const Json& arguments) {
  const std::string* folder = text_argument(arguments, "dir");
  if (!folder || trim_unicode_space(*folder).empty()) return tool_json_result(missing_folder_refusal(), true);
  const auto at = number_argument(arguments, "at");
  const double from = number_argument(arguments, "from").value_or(at.value_or(-1.0));
  const double to = number_argument(arguments, "to").value_or(at.value_or(from));
  const double step = number_argument(arguments, "step").value_or(1.0);
  auto written =
      render_frames_to_folder(app, *folder, static_cast<float>(from), static_cast<float>(to), static_cast<float>(step));
  if (!written) return tool_text_result(std::move(written.error()), true);
  Json answer = Json::object();
  answer["wrote"] = *written;
  return tool_json_result(answer, false);
}

}  // namespace lt::app
