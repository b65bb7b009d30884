#pragma once
// CSS-like selectors by which agents pick objects of the open composition: "text", "#title", ".cta",
// "[name^="Lower"]", "group > text", ":nth-child(2)", "a, b". Pure: a text and a list of objects in,
// indices out. An unreadable selector is always a bad-selector refusal, never an empty result.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "lt/units/design/design_refusal.hpp"

namespace lt::units {

// One object as selectors see it; the caller builds the list for the open composition.
struct SelectorObject {
  std::string id;
  std::optional<std::string> scene_id;  // from the object's x-scene member
  std::string name;
  std::string type;  // agent scene vocabulary, lower case
  std::vector<std::string> tags;
  std::string text;
  bool selected = false;
  std::optional<std::size_t> parent;  // index into the same list; links may even form a cycle
};

enum class AttributeOp { Exists, Equals, Prefix, Suffix, Contains, Word };

struct SimpleTest;

struct TypeTest {
  std::string word;  // lower case, or "*"
};
struct NameTest {
  std::string text;
};
struct IdTest {
  std::string text;
};
struct TagTest {
  std::string text;
};
struct AttributeTest {
  std::string name;  // lower case
  AttributeOp op = AttributeOp::Exists;
  std::string value;
};
struct SelectedTest {};
struct FirstChildTest {};
struct LastChildTest {};
struct NthChildTest {
  std::uint64_t n = 1;
};
struct NotTest {
  std::vector<SimpleTest> tests;  // one compound
};

struct SimpleTest {
  std::variant<TypeTest, NameTest, IdTest, TagTest, AttributeTest, SelectedTest, FirstChildTest, LastChildTest,
               NthChildTest, NotTest>
      test;
};

struct CompoundSelector {
  std::vector<SimpleTest> tests;
};

enum class Combinator { Child, Descendant };

struct Selector {
  std::vector<CompoundSelector> compounds;
  std::vector<Combinator> combinators;  // one fewer than compounds; combinators[k - 1] joins k - 1 and k
};

struct SelectorList {
  std::vector<Selector> selectors;
};

// :not( ) may nest this deep; deeper selectors are refused.
inline constexpr int kMaxSelectorNesting = 32;
// Longer selector texts, and selectors of more compounds joined by combinators, are refused: each
// compound multiplies the matching work by the number of objects.
inline constexpr std::size_t kMaxSelectorLength = 4096;
inline constexpr std::size_t kMaxSelectorCompounds = 32;

// The 17 type words of the selector vocabulary, in published order.
[[nodiscard]] std::span<const std::string_view> selector_type_names();

[[nodiscard]] DesignResult<SelectorList> parse_selector_list(std::string_view text);
// Ascending indices of the matching objects (possibly none), or the refusal of an unreadable text.
[[nodiscard]] DesignResult<std::vector<std::size_t>> parse_selector_or_refuse(
    std::string_view text, const std::vector<SelectorObject>& objects);
[[nodiscard]] std::vector<std::size_t> matching_object_indices(const SelectorList& list,
                                                               const std::vector<SelectorObject>& objects);
// Whether compounds 0..k of the selector, read from k leftwards, match object i.
[[nodiscard]] bool selector_matches(const Selector& selector, std::size_t k, std::size_t i,
                                    const std::vector<SelectorObject>& objects);
[[nodiscard]] DesignRefusal bad_selector_refusal(std::string why, std::string_view example);

}  // namespace lt::units
