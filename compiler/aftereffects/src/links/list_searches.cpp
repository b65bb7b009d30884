#include "links/list_searches.hpp"

#include <cmath>

#include "shapes/path_tracks.hpp"

namespace lt::ae {

Json visible_items(const Json& list) { return collect_visible_contours(list); }

std::vector<double> frames_of_two_key_lists(const Json& first, const Json& second) {
  std::vector<double> out;
  for (const Json* list : {&first, &second}) {
    if (!list->is_array()) continue;
    for (const Json& key : *list) {
      if (const auto f = read_number_field(key, "frame")) out.push_back(*f);
    }
  }
  return out;
}

const FontInstance* find_font_instance(const std::vector<FontInstance>& instances,
                                       const std::vector<std::pair<std::string, float>>& wanted) {
  for (const FontInstance& instance : instances) {
    if (!instance.coordinates || instance.coordinates->size() != wanted.size()) continue;
    bool match = true;
    for (std::size_t i = 0; i < wanted.size() && match; ++i) {
      match = (*instance.coordinates)[i].first == wanted[i].first &&
              std::abs((*instance.coordinates)[i].second - wanted[i].second) < 0.001f;
    }
    if (match) return &instance;
  }
  return nullptr;
}

std::vector<JudgedLink> keep_live_links(std::vector<JudgedLink> links) {
  std::vector<JudgedLink> out;
  for (JudgedLink& link : links) {
    if (link.outcome.kind == AeLinkVerdict::Kind::live) out.push_back(std::move(link));
  }
  return out;
}

}  // namespace lt::ae
