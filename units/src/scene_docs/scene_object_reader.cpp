#include <array>

#include "lt/units/design/key_catalogue.hpp"
#include "lt/units/motion_keys/closest_name.hpp"
#include "lt/units/scene_docs/agent_scene.hpp"
#include "lt/units/text_helpers.hpp"
#include "scene_docs/scene_members.hpp"

namespace lt::units {
namespace {

struct AgentType {
  std::string_view name;
  ObjectKind kind;
};

constexpr std::array<AgentType, 11> kAgentTypes{{
    {"rect", ObjectKind::Rectangle},
    {"ellipse", ObjectKind::Ellipse},
    {"polygon", ObjectKind::Polygon},
    {"star", ObjectKind::Star},
    {"text", ObjectKind::Text},
    {"path", ObjectKind::Path},
    {"group", ObjectKind::Rectangle},  // a scene group is laid out as a plain rectangle
    {"background", ObjectKind::Background},
    {"adjustment", ObjectKind::Adjustment},
    {"solid", ObjectKind::Solid},
    {"null", ObjectKind::Null},
}};

constexpr std::array<std::string_view, 11> kAgentTypeNames = [] {
  std::array<std::string_view, 11> names{};
  for (std::size_t i = 0; i < kAgentTypes.size(); ++i) names[i] = kAgentTypes[i].name;
  return names;
}();

constexpr std::array<std::string_view, 13> kObjectMemberNames = {"id",    "type",     "name",    "tags",      "text",
                                                                 "d",     "pointsPx", "style",   "keyframes", "stagger",
                                                                 "start", "duration", "children"};

Json names_json(std::span<const std::string_view> names) {
  Json list = Json::array();
  for (auto name : names) list.push_back(name);
  return list;
}

Json design_key_list() {
  Json list = Json::array();
  for (const auto& name : design_key_names()) list.push_back(name);
  return list;
}

Json path_example() { return Json{{"type", "path"}, {"d", "M 0 0 L 100 0 L 100 100 Z"}}; }

// Collects the issues of one object, all carrying its id.
struct ObjectIssues {
  std::vector<SceneIssue>& issues;
  std::optional<std::string_view> object;
  const std::string& path;

  void add(std::string_view member, std::string_view code, std::string why, Json valid, Json example) {
    push_scene_issue(issues, object, path + "." + std::string(member),
                     DesignRefusal{code, std::move(why), std::move(valid), std::move(example)});
  }
};

// "M x y L x y ...", or nothing when the points are not a list of at least two number pairs.
std::optional<std::string> points_path_text(const Json& points) {
  if (!points.is_array() || points.size() < 2) return std::nullopt;
  std::string text;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Json& point = points[i];
    if (!point.is_array() || point.size() < 2 || !point[0].is_number() || !point[1].is_number()) return std::nullopt;
    if (i > 0) text += ' ';
    text += i == 0 ? "M " : "L ";
    text += plain_decimal_text(point[0].get<double>()) + " " + plain_decimal_text(point[1].get<double>());
  }
  return text;
}

bool has_white_space(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (white_space_prefix_length(text.substr(i)) > 0) return true;
  }
  return false;
}

std::optional<std::vector<std::string>> read_tags(const Json& tags) {
  if (!tags.is_array()) return std::nullopt;
  std::vector<std::string> words;
  for (const auto& tag : tags) {
    if (!tag.is_string()) return std::nullopt;
    const auto& word = tag.get_ref<const std::string&>();
    if (word.empty() || has_white_space(word)) return std::nullopt;
    words.push_back(word);
  }
  return words;
}

void check_stagger(const Json& stagger, const std::string& type, ObjectIssues& out) {
  if (!stagger.is_object()) {
    out.add("stagger", refusal_codes::bad_stagger, "stagger is {target, each | amount, from, ease}",
            Json{{"target", {"chars", "words", "lines"}}}, Json{{"stagger", {{"target", "words"}, {"each", "100ms"}}}});
  } else if (!type.empty() && type != "text") {
    out.add("stagger", refusal_codes::bad_stagger, "a stagger plays the parts of a text, not a " + type,
            Json{{"type", "text"}}, Json{{"type", "text"}, {"stagger", {{"target", "chars"}, {"each", "40ms"}}}});
  }
}

}  // namespace

std::span<const std::string_view> agent_type_names() { return kAgentTypeNames; }

std::optional<ObjectKind> agent_type_kind(std::string_view name) {
  for (const auto& type : kAgentTypes) {
    if (type.name == name) return type.kind;
  }
  return std::nullopt;
}

std::optional<std::string_view> closest_agent_type(std::string_view word) {
  return closest_name(word, kAgentTypeNames);
}

bool is_scene_id(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!letter(text.front()) && text.front() != '_') return false;
  for (char c : text) {
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '_' && c != '-') return false;
  }
  return true;
}

Json scene_example_object() {
  return Json{
      {"id", "title"}, {"type", "text"}, {"text", "Hello"}, {"style", {{"x", 96}, {"y", 820}, {"fontSize", 64}}}};
}

void read_scene_object(const Json& value, const std::string& path, std::optional<std::size_t> parent,
                       std::vector<SceneObject>& objects, std::vector<SceneIssue>& issues, int depth) {
  const Json member_keys = Json{{"keys", names_json(kObjectMemberNames)}};
  if (!value.is_object()) {
    push_scene_issue(issues, std::nullopt, path,
                     DesignRefusal{refusal_codes::bad_scene, "a child is an object {id, type, ...}", member_keys,
                                   scene_example_object()});
    return;
  }
  if (depth > kMaxSceneDepth) {
    push_scene_issue(issues, std::nullopt, path,
                     DesignRefusal{refusal_codes::bad_scene,
                                   "objects nest deeper than " + std::to_string(kMaxSceneDepth) + " levels",
                                   Json::object(), scene_example_object()});
    return;
  }
  const auto id_member = value.find("id");
  const bool id_is_text = id_member != value.end() && id_member->is_string();
  std::optional<std::string_view> object_id;
  if (id_is_text) object_id = id_member->get_ref<const std::string&>();
  ObjectIssues out{issues, object_id, path};

  SceneObject record;
  record.parent = parent;
  record.path = path;
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string& name = it.key();
    if (is_extension_name(name)) {
      record.extras[name] = it.value();
    } else if (std::find(kObjectMemberNames.begin(), kObjectMemberNames.end(), name) == kObjectMemberNames.end()) {
      out.add(name, refusal_codes::bad_scene,
              "an object has no member " + quoted_text(name) + closest_name_hint(name, kObjectMemberNames) +
                  "; it has id, type, name, tags, text, d, pointsPx, style, keyframes, stagger, start, duration, "
                  "children",
              member_keys, scene_example_object());
    }
  }

  const Json id_form = Json{{"id", "letters, digits, _ and -"}};
  if (!id_is_text) {
    push_scene_issue(
        issues, std::nullopt, path + ".id",
        DesignRefusal{refusal_codes::bad_id, "every object needs an id, a name that stays the same between calls",
                      id_form, Json{{"id", "title"}}});
  } else {
    record.id = *object_id;
    if (!is_scene_id(record.id)) {
      out.add("id", refusal_codes::bad_id,
              "id " + quoted_text(record.id) +
                  " is not a scene id: letters, digits, _ and -, starting with a letter, at most 64",
              id_form, Json{{"id", "title"}});
    }
  }

  const Json types_form = Json{{"types", names_json(kAgentTypeNames)}};
  const auto type_member = value.find("type");
  if (type_member == value.end() || !type_member->is_string()) {
    out.add("type", refusal_codes::bad_type, "every object needs a type", types_form, Json{{"type", "rect"}});
  } else if (const auto& type = type_member->get_ref<const std::string&>(); !agent_type_kind(type)) {
    out.add("type", refusal_codes::bad_type,
            "type " + quoted_text(type) + " is not one this app makes" + closest_name_hint(type, kAgentTypeNames),
            types_form, Json{{"type", "rect"}});
  } else {
    record.type = type;
  }
  const bool typed = !record.type.empty();

  if (const auto text = value.find("text"); text != value.end()) {
    if (text->is_string()) {
      record.text = text->get<std::string>();
      if (typed && record.type != "text") {
        out.add("text", refusal_codes::bad_scene, "only a text object has text, not a " + record.type,
                Json{{"type", "text"}}, Json{{"type", "text"}, {"text", "Hello"}});
      }
    } else {
      out.add("text", refusal_codes::bad_scene, "text is a string", Json::object(), Json{{"text", "Hello"}});
    }
  }

  std::optional<std::string> from_points;
  if (const auto points = value.find("pointsPx"); points != value.end()) from_points = points_path_text(*points);
  if (const auto d = value.find("d"); d != value.end()) {
    if (d->is_string()) {
      record.d = d->get<std::string>();
    } else {
      out.add("d", refusal_codes::bad_scene, "d is SVG path data as a string", Json::object(),
              Json{{"d", "M 0 0 L 100 0 L 100 100 Z"}});
    }
  } else {
    record.d = from_points;
  }
  if (record.d && typed && record.type != "path") {
    out.add("d", refusal_codes::bad_scene, "only a path has `d`, not a " + record.type, Json{{"type", "path"}},
            path_example());
  }
  if (!record.d && record.type == "path") {
    out.add("d", refusal_codes::bad_scene, "a path needs `d`, SVG path data", Json::object(), path_example());
  }

  if (const auto name = value.find("name"); name != value.end()) {
    if (name->is_string()) {
      record.name = name->get<std::string>();
    } else {
      out.add("name", refusal_codes::bad_scene, "name is a string", Json::object(), Json{{"name", "Plate"}});
    }
  }

  if (const auto tags = value.find("tags"); tags != value.end()) {
    record.tags = read_tags(*tags);
    if (!record.tags) {
      out.add("tags", refusal_codes::bad_scene, "tags is a list of words without spaces", Json::object(),
              Json{{"tags", {"cta", "big"}}});
    }
  }

  if (const auto style = value.find("style"); style != value.end()) {
    if (!style->is_object()) {
      out.add("style", refusal_codes::bad_scene, "style is an object of design props",
              Json{{"keys", design_key_list()}}, Json{{"style", {{"x", 80}, {"opacity", 0.5}}}});
    } else {
      for (auto it = style->begin(); it != style->end(); ++it) {
        if (is_design_key(it.key())) {
          record.style[it.key()] = it.value();
        } else {
          const std::string member_path = path + ".style." + it.key();
          push_scene_issue(issues, object_id, member_path, bad_key_refusal(it.key(), member_path));
        }
      }
    }
  }

  if (const auto keyframes = value.find("keyframes"); keyframes != value.end()) {
    check_scene_keyframes(*keyframes, path, object_id, issues);
    record.keyframes = *keyframes;
  }
  if (const auto stagger = value.find("stagger"); stagger != value.end()) {
    check_stagger(*stagger, record.type, out);
    record.stagger = *stagger;
  }
  if (const auto start = value.find("start"); start != value.end()) record.start = *start;
  if (const auto duration = value.find("duration"); duration != value.end()) record.duration = *duration;

  const std::size_t index = objects.size();
  objects.push_back(std::move(record));

  const auto children = value.find("children");
  if (children == value.end()) return;
  if (!children->is_array()) {
    out.add("children", refusal_codes::bad_scene, "children is a list of objects", Json::object(),
            Json{{"children", Json::array({scene_example_object()})}});
    return;
  }
  for (std::size_t i = 0; i < children->size(); ++i) {
    read_scene_object((*children)[i], path + ".children[" + std::to_string(i) + "]", index, objects, issues, depth + 1);
  }
}

}  // namespace lt::units
