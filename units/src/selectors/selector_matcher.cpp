#include <algorithm>
#include <cstdint>
#include <optional>

#include "lt/units/selectors/selector.hpp"
#include "lt/units/text_helpers.hpp"
#include "lt/units/unicode_text.hpp"

namespace lt::units {
namespace {

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ascii_lower(a) == ascii_lower(b);
}

std::vector<std::size_t> sibling_indices(std::size_t i, const std::vector<SelectorObject>& objects) {
  std::vector<std::size_t> siblings;
  for (std::size_t j = 0; j < objects.size(); ++j) {
    if (objects[j].parent == objects[i].parent) siblings.push_back(j);
  }
  return siblings;
}

std::size_t sibling_position(std::size_t i, const std::vector<std::size_t>& siblings) {
  return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), i) - siblings.begin());
}

bool attribute_value_matches(std::string_view value, AttributeOp op, std::string_view wanted) {
  switch (op) {
    case AttributeOp::Exists:
      return !value.empty();
    case AttributeOp::Equals:
      return equals_ignoring_ascii_case(value, wanted);
    case AttributeOp::Prefix:
      return unicode_lower(value).starts_with(unicode_lower(wanted));
    case AttributeOp::Suffix:
      return unicode_lower(value).ends_with(unicode_lower(wanted));
    case AttributeOp::Contains:
      return unicode_lower(value).find(unicode_lower(wanted)) != std::string::npos;
    case AttributeOp::Word:
      if (wanted.empty()) return false;
      for (auto word : split_white_space(value)) {
        if (equals_ignoring_ascii_case(word, wanted)) return true;
      }
      return false;
  }
  return false;
}

std::vector<std::string_view> object_attribute_values(const SelectorObject& o, std::string_view name) {
  if (name == "id") {
    std::vector<std::string_view> values{o.id};
    if (o.scene_id) values.push_back(*o.scene_id);
    return values;
  }
  if (name == "name") return {o.name};
  if (name == "type" || name == "kind") return {o.type};
  if (name == "text") return {o.text};
  std::vector<std::string_view> tags(o.tags.begin(), o.tags.end());  // "tag", "tags"
  return tags;
}

bool attribute_test_matches(const AttributeTest& test, std::size_t i, const std::vector<SelectorObject>& objects) {
  const SelectorObject* holder = &objects[i];
  std::string_view name = test.name;
  if (name == "parent") {
    if (!objects[i].parent || *objects[i].parent >= objects.size()) return false;
    holder = &objects[*objects[i].parent];
    name = "id";
  }
  const auto values = object_attribute_values(*holder, name);
  if (test.op == AttributeOp::Exists && test.name == "parent") return true;
  return std::any_of(values.begin(), values.end(),
                     [&](std::string_view value) { return attribute_value_matches(value, test.op, test.value); });
}

bool compound_matches(const std::vector<SimpleTest>& tests, std::size_t i, const std::vector<SelectorObject>& objects);

bool simple_test_matches(const SimpleTest& simple, std::size_t i, const std::vector<SelectorObject>& objects) {
  const SelectorObject& o = objects[i];
  return std::visit(
      [&](const auto& test) -> bool {
        using Test = std::decay_t<decltype(test)>;
        if constexpr (std::is_same_v<Test, TypeTest>) {
          if (test.word == "*") return true;
          if (test.word == "rectangle") return o.type == "rect";
          if (test.word == "circle") return o.type == "ellipse";
          if (test.word == "shape") {
            return o.type == "rect" || o.type == "star" || o.type == "path" || o.type == "ellipse" ||
                   o.type == "polygon";
          }
          return o.type == test.word;
        } else if constexpr (std::is_same_v<Test, NameTest>) {
          return equals_ignoring_ascii_case(o.name, test.text) || o.id == test.text ||
                 (o.scene_id && *o.scene_id == test.text);
        } else if constexpr (std::is_same_v<Test, IdTest>) {
          return (o.scene_id && *o.scene_id == test.text) || o.id == test.text;
        } else if constexpr (std::is_same_v<Test, TagTest>) {
          return std::any_of(o.tags.begin(), o.tags.end(),
                             [&](const std::string& tag) { return equals_ignoring_ascii_case(tag, test.text); });
        } else if constexpr (std::is_same_v<Test, AttributeTest>) {
          return attribute_test_matches(test, i, objects);
        } else if constexpr (std::is_same_v<Test, SelectedTest>) {
          return o.selected;
        } else if constexpr (std::is_same_v<Test, FirstChildTest>) {
          return sibling_position(i, sibling_indices(i, objects)) == 0;
        } else if constexpr (std::is_same_v<Test, LastChildTest>) {
          const auto siblings = sibling_indices(i, objects);
          return sibling_position(i, siblings) + 1 == siblings.size();
        } else if constexpr (std::is_same_v<Test, NthChildTest>) {
          return sibling_position(i, sibling_indices(i, objects)) + 1 == test.n;
        } else {
          return !compound_matches(test.tests, i, objects);
        }
      },
      simple.test);
}

bool compound_matches(const std::vector<SimpleTest>& tests, std::size_t i, const std::vector<SelectorObject>& objects) {
  return std::all_of(tests.begin(), tests.end(),
                     [&](const SimpleTest& test) { return simple_test_matches(test, i, objects); });
}

// Remembers, per (compound, object), whether compounds 0..k match with the object at k, so that
// descendant combinators over deep parent chains cost compounds × objects × depth, not a power of
// the depth.
class SelectorMatcher {
 public:
  SelectorMatcher(const Selector& selector, const std::vector<SelectorObject>& objects)
      : selector_(selector), objects_(objects), known_(selector.compounds.size() * objects.size(), kUnknown) {}

  // Whether the whole selector matches object i.
  bool matches(std::size_t i) { return !selector_.compounds.empty() && matches(selector_.compounds.size() - 1, i); }

  bool matches(std::size_t k, std::size_t i) {
    std::uint8_t& known = known_[k * objects_.size() + i];
    if (known == kUnknown) known = compute(k, i) ? kYes : kNo;
    return known == kYes;
  }

 private:
  static constexpr std::uint8_t kUnknown = 0;
  static constexpr std::uint8_t kNo = 1;
  static constexpr std::uint8_t kYes = 2;

  std::optional<std::size_t> parent_of(std::size_t index) const {
    const auto parent = objects_[index].parent;
    if (parent && *parent < objects_.size()) return parent;
    return std::nullopt;
  }

  bool compute(std::size_t k, std::size_t i) {
    if (!compound_matches(selector_.compounds[k].tests, i, objects_)) return false;
    if (k == 0) return true;
    if (selector_.combinators[k - 1] == Combinator::Child) {
      const auto parent = parent_of(i);
      return parent && matches(k - 1, *parent);
    }
    // A cycle of parent links ends the walk after every object could have been an ancestor once.
    auto ancestor = parent_of(i);
    for (std::size_t tried = 0; ancestor && tried <= objects_.size(); ++tried) {
      if (matches(k - 1, *ancestor)) return true;
      ancestor = parent_of(*ancestor);
    }
    return false;
  }

  const Selector& selector_;
  const std::vector<SelectorObject>& objects_;
  std::vector<std::uint8_t> known_;
};

}  // namespace

bool selector_matches(const Selector& selector, std::size_t k, std::size_t i,
                      const std::vector<SelectorObject>& objects) {
  return SelectorMatcher(selector, objects).matches(k, i);
}

std::vector<std::size_t> matching_object_indices(const SelectorList& list, const std::vector<SelectorObject>& objects) {
  std::vector<SelectorMatcher> matchers;
  matchers.reserve(list.selectors.size());
  for (const Selector& selector : list.selectors) matchers.emplace_back(selector, objects);
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (std::any_of(matchers.begin(), matchers.end(), [i](SelectorMatcher& matcher) { return matcher.matches(i); })) {
      found.push_back(i);
    }
  }
  return found;
}

}  // namespace lt::units
