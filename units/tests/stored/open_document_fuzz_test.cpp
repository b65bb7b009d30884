// Robustness of the document reader and writer against random and mutated documents: every
// value must be read or refused with one of the known sentences, and every editing document
// must store in a form that opens to exactly itself. Deterministic seeds, no libFuzzer.
#include <gtest/gtest.h>

#include <random>

#include "lt/units/stored/stored_document.hpp"
#include "stored_test_support.hpp"

namespace lt::units {
namespace {

using test::json;
using test::text;

class JsonMutator {
 public:
  explicit JsonMutator(std::uint32_t seed) : random_(seed) {}

  void mutate(Json& root, int times) {
    for (int i = 0; i < times; ++i) mutate_once(root);
  }

 private:
  std::size_t pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }

  template <class T, std::size_t N>
  const T& pick_from(const T (&items)[N]) {
    return items[pick(N)];
  }

  Json random_scalar() {
    static const char* const kTexts[] = {"",           "linear",         "hold",        "cubic-bezier(0.1, 0.2, 0.3, 0.4)",
                                         "cubic-bezier(inf, 0, 1, 1)", "color(srgb 1 0 0 / 1)", "color(srgb 1e999 0 0)",
                                         "lumatrope/2", "lumatrope/3", "tr.P.position", "transform.P.center", "stagger",
                                         "transform.placement", "shape.geometry.", "path", "start", "centre"};
    switch (pick(9)) {
      case 0: return nullptr;
      case 1: return pick(2) == 0;
      case 2: return static_cast<std::int64_t>(pick(2000)) - 1000;
      case 3: return std::uniform_real_distribution<double>(-1e6, 1e6)(random_);
      case 4: return pick_from<double>({-0.0, 0.0, 1e308, -1e308, 5e-324, 9e15, 1.0, 0.5});
      case 5: return Json::array();
      case 6: return Json::object();
      default: return pick_from(kTexts);
    }
  }

  void mutate_once(Json& root) {
    static const char* const kNames[] = {"x-legacy", "x-raw", "x-int", "x-order", "x-arrive", "layers", "objects", "stack",
                                         "params",   "keys",  "value", "format",  "minApp",   "comps",  "tracks",  "clips",
                                         "properties", "containers", "static", "keyframes", "start", "left", "type", "id",
                                         "scene", "document", "clip", "track", "order", "fields", "derived", "flat", "path",
                                         "mask", "media", "ease", "at", "level", "from", "each", "amount", "transform", "effects"};
    std::vector<Json*> nodes{&root};
    for (std::size_t i = 0; i < nodes.size() && nodes.size() < 20000; ++i) {
      if (nodes[i]->is_structured()) {
        for (auto& child : *nodes[i]) nodes.push_back(&child);
      }
    }
    Json& at = *nodes[pick(nodes.size())];
    const std::size_t op = pick(6);
    if (at.is_object() && !at.empty() && op == 0) {
      auto it = at.begin();
      std::advance(it, static_cast<std::ptrdiff_t>(pick(at.size())));
      at.erase(it.key());
    } else if (at.is_object() && op == 1) {
      at[pick_from(kNames)] = random_scalar();
    } else if (at.is_object() && at.size() > 1 && op == 2) {
      auto it = at.begin();
      std::advance(it, static_cast<std::ptrdiff_t>(pick(at.size())));
      const std::string name = it.key();
      Json value = std::move(*it);
      at.erase(name);
      at[name] = std::move(value);
    } else if (at.is_array() && !at.empty() && op <= 2) {
      const std::size_t index = pick(at.size());
      if (op == 0) at.erase(index);
      else at.push_back(at[index]);
    } else if (at.is_number() && op <= 2) {
      at = at.is_number_integer() ? Json(at.get<double>()) : Json(-at.get<double>());
    } else if (&at != &root) {
      at = random_scalar();
    }
  }

  std::mt19937 random_;
};

bool known_refusal(const std::string& why) {
  return why.starts_with("this lumatrope/2 file is damaged: ") || why.starts_with("This file is ");
}

TEST(OpenDocumentFuzz, MutatedStoredDocumentsAreReadOrRefused) {
  const Json golden = json(test::read_fixture("golden/project.kelverproj"));
  int refused = 0;
  for (std::uint32_t seed = 1; seed <= 400; ++seed) {
    JsonMutator mutator(seed);
    Json document = golden;
    mutator.mutate(document, 1 + static_cast<int>(seed % 6));
    const auto opened = open_document_value(std::move(document));
    if (!opened) {
      ++refused;
      EXPECT_TRUE(known_refusal(opened.error())) << "seed " << seed << ": " << opened.error();
    }
  }
  // The mutations reach the refusals as well as the readable paths.
  EXPECT_GT(refused, 20);
  EXPECT_LT(refused, 400);
}

TEST(OpenDocumentFuzz, MutatedTextIsParsedOrRefused) {
  const std::string golden = test::read_fixture("golden/bare_scene.kelverproj");
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    std::string text_copy = golden;
    for (int flips = 0; flips < 3; ++flips) {
      const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text_copy.size() - 1)(random);
      text_copy[at] = "{}[]\",:0.-e \\xa"[std::uniform_int_distribution<int>(0, 15)(random)];
    }
    auto parsed = parse_json(text_copy);
    if (!parsed) continue;
    const auto opened = open_document_value(std::move(*parsed));
    if (!opened) {
      EXPECT_TRUE(known_refusal(opened.error())) << opened.error();
    }
  }
}

TEST(OpenDocumentFuzz, MutatedEditingDocumentsAlwaysStoreAndOpenExactly) {
  const Json original = json(test::read_fixture("roundtrip/project.json"));
  for (std::uint32_t seed = 1; seed <= 120; ++seed) {
    JsonMutator mutator(seed * 7919);
    Json document = original;
    mutator.mutate(document, 1 + static_cast<int>(seed % 5));
    auto parsed = parse_json(pretty_json_text(store_document(document)));
    ASSERT_TRUE(parsed.has_value()) << "seed " << seed;
    const auto opened = open_document_value(std::move(*parsed));
    ASSERT_TRUE(opened.has_value()) << "seed " << seed << ": " << opened.error();
    EXPECT_EQ(text(*opened), text(document)) << "seed " << seed;
  }
}

}  // namespace
}  // namespace lt::units
