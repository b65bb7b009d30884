#include "lt/app/ui_mcp/tools/tool_calls.hpp"

namespace lt::app {
namespace {

constexpr std::size_t kReceiptLimitBytes = 16384;
constexpr std::size_t kChangesKept = 20;
constexpr std::size_t kEasesKept = 6;

// Keeps the first `kept` entries; the length before, or none when the list was short enough.
std::optional<std::size_t> cut_list(Json& list, std::size_t kept) {
  if (!list.is_array() || list.size() <= kept) return std::nullopt;
  const std::size_t total = list.size();
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
  return total;
}

}  // namespace

void cap_edit_receipt(Json& receipt) {
  if (compact_json_text(receipt).size() <= kReceiptLimitBytes) return;
  Json cut = Json::array();
  if (Json* changes = find_member(receipt, "changes")) {
    if (const auto total = cut_list(*changes, kChangesKept)) {
      receipt["changesTotal"] = *total;
      receipt["changesTruncated"] = true;
      cut.push_back("changes");
    }
  }
  if (Json* anim = json_at_pointer(receipt, "/units/anim"); anim && anim->is_object()) {
    if (Json* eases = find_member(*anim, "eases")) {
      if (const auto total = cut_list(*eases, kEasesKept)) {
        (*anim)["easesTotal"] = *total;
        (*anim)["easesTruncated"] = true;
        cut.push_back("eases");
      }
    }
  }
  if (cut.empty()) return;
  Json capped = Json::object();
  capped["lists"] = std::move(cut);
  capped["limitBytes"] = kReceiptLimitBytes;
  capped["hint"] = "send detail:\"full\" for the whole receipt";
  receipt["capped"] = std::move(capped);
}

}  // namespace lt::app
