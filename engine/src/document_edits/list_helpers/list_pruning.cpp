#include "document_edits/list_helpers/list_pruning.hpp"

#include <string>

#include "document_edits/reading/json_fields.hpp"

namespace lt::engine {
namespace {

template <class Rule>
void drop_where(Json& array, Rule matches) {
  if (!array.is_array()) return;
  Json kept = Json::array();
  for (Json& element : array) {
    if (!matches(element)) kept.push_back(std::move(element));
  }
  array = std::move(kept);
}

bool text_starts_with(const Json* value, std::string_view prefix) {
  const std::string* text = fields::text(value);
  return text != nullptr && std::string_view(*text).starts_with(prefix);
}

}  // namespace

void drop_baked_keyframes_between(Json& keyframes, double low, double high) {
  drop_where(keyframes, [&](const Json& key) {
    const double frame = fields::number_or(key, "frame", 0.0);
    return fields::is_true(key, "baked") && low < frame && frame < high;
  });
}

void drop_links_into(Json& links, std::string_view target) {
  drop_where(links, [&](const Json& link) {
    const std::string* to = fields::text_member(link, "to");
    return to != nullptr && *to == target;
  });
}

void drop_text_items(Json& texts, std::string_view text) {
  drop_where(texts, [&](const Json& item) { return item.is_string() && item.get_ref<const std::string&>() == text; });
}

void drop_text_items_with_prefix(Json& texts, std::string_view prefix) {
  drop_where(texts, [&](const Json& item) { return text_starts_with(&item, prefix); });
}

void drop_links_touching_prefix(Json& links, std::string_view prefix) {
  drop_where(links, [&](const Json& link) {
    return text_starts_with(find_member(link, "from"), prefix) || text_starts_with(find_member(link, "to"), prefix);
  });
}

void drop_keyframes_at_frame(Json& keyframes, double frame) {
  drop_where(keyframes, [&](const Json& key) {
    const auto at = fields::number_member(key, "frame");
    return at && *at == frame;
  });
}

void drop_links_from_port(Json& links, std::string_view port_path, std::string_view component_prefix) {
  drop_where(links, [&](const Json& link) {
    const std::string* from_text = fields::text_member(link, "from");
    const std::string_view from = from_text != nullptr ? std::string_view(*from_text) : std::string_view();
    return from == port_path || (!component_prefix.empty() && from.starts_with(component_prefix));
  });
}

}  // namespace lt::engine
