#include <algorithm>

#include "lt/fusion/node_layout.hpp"
#include "lt/fusion/tool_text.hpp"

namespace lt::fusion {
namespace {

bool is_name_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

size_t name_run(const std::string& text, size_t at) {
  size_t end = at;
  while (end < text.size() && is_name_char(text[end])) ++end;
  return end - at;
}

// "\n\t\t\tViewInfo = " word " {" "{" no braces "}" no "}" "}" "," at `at`; the end offset (past the comma) or 0.
size_t view_info_end(const std::string& block, size_t at) {
  static const std::string lead = "\n\t\t\tViewInfo = ";
  size_t p = at + lead.size();
  const size_t word = name_run(block, p);
  if (word == 0) return 0;
  p += word;
  if (block.compare(p, 2, " {") != 0) return 0;
  p += 2;
  while (p < block.size() && block[p] != '{' && block[p] != '}') ++p;
  if (p >= block.size() || block[p] != '{') return 0;
  ++p;
  while (p < block.size() && block[p] != '{' && block[p] != '}') ++p;
  if (p >= block.size() || block[p] != '}') return 0;
  ++p;
  while (p < block.size() && block[p] != '}') ++p;
  if (p + 1 >= block.size() || block[p + 1] != ',') return 0;
  return p + 2;
}

}  // namespace

ViewPositionsText write_view_positions(const std::string& text, const std::vector<ToolBlock>& tools,
                                       const NodePositions& positions) {
  ViewPositionsText out;
  out.text.reserve(text.size() + 64 * tools.size());
  size_t copied = 0;
  for (const auto& tool : tools) {
    if (tool.start < copied || tool.end > text.size() || tool.start > tool.end) continue;
    out.text.append(text, copied, tool.start - copied);
    std::string block = text.substr(tool.start, tool.end - tool.start);
    copied = tool.end;
    const auto place = positions.find(tool.name);
    if (place != positions.end()) {
      const std::string entry = "\n\t\t\tViewInfo = OperatorInfo { Pos = { " +
                                format_control_number(place->second.first) + ", " +
                                format_control_number(place->second.second) + " } },";
      const size_t view = block.find("\n\t\t\tViewInfo = ");
      const size_t view_end = view == std::string::npos ? 0 : view_info_end(block, view);
      if (view_end != 0) {
        block.replace(view, view_end - view, entry);
        ++out.replaced;
      } else if (const size_t close = block.rfind("\n\t\t}"); close != std::string::npos) {
        block.insert(close, entry);
        ++out.inserted;
      }
    }
    out.text += block;
  }
  out.text.append(text, copied, std::string::npos);
  return out;
}

bool braces_balanced(const std::string& text) {
  return std::count(text.begin(), text.end(), '{') == std::count(text.begin(), text.end(), '}');
}

std::pair<std::vector<ToolBlock>, LinkMap> read_tool_blocks(const std::string& head) {
  std::vector<ToolBlock> tools;
  LinkMap links;
  for (size_t j = 0; j + 4 <= head.size(); ++j) {
    if (head[j] != '\n' || head[j + 1] != '\t' || head[j + 2] != '\t' || head[j + 3] == '\t') continue;
    const size_t name_length = name_run(head, j + 3);
    if (name_length == 0) continue;
    size_t p = j + 3 + name_length;
    if (head.compare(p, 3, " = ") != 0 || p + 3 >= head.size()) continue;
    p += 3;
    const size_t type_length = name_run(head, p);
    if (type_length == 0 || head.compare(p + type_length, 2, " {") != 0) continue;
    tools.push_back({head.substr(j + 3, name_length), head.substr(p, type_length), j + 1, head.size()});
  }
  for (size_t i = 0; i < tools.size(); ++i) {
    if (i + 1 < tools.size()) tools[i].end = tools[i + 1].start;
    const std::string_view block(head.data() + tools[i].start, tools[i].end - tools[i].start);
    std::set<std::string> linked;
    static const std::string_view marker = "SourceOp = \"";
    for (size_t at = block.find(marker); at != std::string_view::npos; at = block.find(marker, at + 1)) {
      const size_t name_start = at + marker.size();
      const size_t close = block.find('"', name_start);
      if (close != std::string_view::npos && close > name_start)
        linked.emplace(block.substr(name_start, close - name_start));
    }
    linked.erase(tools[i].name);
    links[tools[i].name] = std::move(linked);
  }
  return {std::move(tools), std::move(links)};
}

std::string layout_tool_text(const std::string& text) {
  static const std::string marker = "\n\t},\n\tActiveTool";
  const size_t split = text.find(marker);
  const size_t head_end = split == std::string::npos ? text.size() : split + 1;
  const std::string head = text.substr(0, head_end);
  auto [tools, links] = read_tool_blocks(head);
  if (tools.empty()) return text;
  const auto positions = layout_fusion_nodes(tools, links);
  return write_view_positions(head, tools, positions).text + text.substr(head_end);
}

std::string apply_node_layout(const std::string& text, bool enabled) {
  if (!enabled) return text;
  std::string laid_out = layout_tool_text(text);
  return braces_balanced(laid_out) ? laid_out : text;
}

}  // namespace lt::fusion
