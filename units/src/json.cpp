#include "lt/units/json.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>

namespace lt {
namespace {

// Finds nesting deeper than the limit before the parser builds anything.
bool nests_deeper_than(std::string_view text, int max_depth) {
  int depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        in_string = false;
      continue;
    }
    switch (c) {
      case '"':
        in_string = true;
        break;
      case '[':
      case '{':
        if (++depth > max_depth) return true;
        break;
      case ']':
      case '}':
        --depth;
        break;
      default:
        break;
    }
  }
  return false;
}

bool is_integer_kind(const Json& v) { return v.is_number_integer(); }

bool integers_equal(const Json& a, const Json& b) {
  const bool a_unsigned = a.is_number_unsigned();
  const bool b_unsigned = b.is_number_unsigned();
  if (a_unsigned == b_unsigned) {
    return a_unsigned ? a.get<std::uint64_t>() == b.get<std::uint64_t>()
                      : a.get<std::int64_t>() == b.get<std::int64_t>();
  }
  const Json& s = a_unsigned ? b : a;
  const Json& u = a_unsigned ? a : b;
  const auto signed_value = s.get<std::int64_t>();
  return signed_value >= 0 && static_cast<std::uint64_t>(signed_value) == u.get<std::uint64_t>();
}

// Parses an array index token: digits only, no leading zero.
bool parse_index(std::string_view token, std::size_t& index) {
  if (token.empty() || token.size() > 19) return false;
  if (token.size() > 1 && token[0] == '0') return false;
  std::size_t value = 0;
  for (char c : token) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  index = value;
  return true;
}

std::string unescape_token(std::string_view token) {
  std::string out;
  out.reserve(token.size());
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (token[i] == '~' && i + 1 < token.size() && (token[i + 1] == '0' || token[i + 1] == '1')) {
      out.push_back(token[i + 1] == '0' ? '~' : '/');
      ++i;
    } else {
      out.push_back(token[i]);
    }
  }
  return out;
}

bool valid_escapes(std::string_view token) {
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (token[i] == '~' && (i + 1 >= token.size() || (token[i + 1] != '0' && token[i + 1] != '1'))) return false;
  }
  return true;
}

}  // namespace

Result<Json> parse_json(std::string_view text, int max_depth) {
  if (nests_deeper_than(text, max_depth)) {
    return failure(fmt::format("JSON nests deeper than {} levels", max_depth));
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    // Syntax errors and numbers beyond a double ("number overflow parsing '1e999'") alike. Drop the
    // library's "[json.exception.parse_error.101] " prefix; keep its position and reason.
    std::string_view what = e.what();
    if (const auto close = what.find("] "); close != std::string_view::npos) what.remove_prefix(close + 2);
    return failure(std::string("not valid JSON: ") + std::string(what));
  }
}

std::string compact_json_text(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string pretty_json_text(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

bool strict_equal(const Json& a, const Json& b) {
  if (is_integer_kind(a) || is_integer_kind(b)) {
    return is_integer_kind(a) && is_integer_kind(b) && integers_equal(a, b);
  }
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Json::value_t::object: {
      if (a.size() != b.size()) return false;
      auto ia = a.begin();
      auto ib = b.begin();
      for (; ia != a.end(); ++ia, ++ib) {
        if (ia.key() != ib.key() || !strict_equal(ia.value(), ib.value())) return false;
      }
      return true;
    }
    case Json::value_t::array: {
      if (a.size() != b.size()) return false;
      for (std::size_t i = 0; i < a.size(); ++i) {
        if (!strict_equal(a[i], b[i])) return false;
      }
      return true;
    }
    case Json::value_t::number_float:
      return std::bit_cast<std::uint64_t>(a.get<double>()) == std::bit_cast<std::uint64_t>(b.get<double>());
    default:
      return a == b;
  }
}

const Json* find_member(const Json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

Json* find_member(Json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

bool remove_member_moving_last(Json& object, std::string_view name) {
  if (!object.is_object()) return false;
  auto& members = object.get_ref<Json::object_t&>();
  const auto removed = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.first == name; });
  if (removed == members.end()) return false;
  const auto last = std::prev(members.end());
  if (removed == last) {
    members.erase(removed);
    return true;
  }
  // Keys are const inside the ordered map, so the object is rebuilt in the new order.
  Json::object_t rebuilt;
  for (auto it = members.begin(); it != last; ++it) {
    auto& source = (it == removed) ? *last : *it;
    rebuilt.emplace(source.first, std::move(source.second));
  }
  members = std::move(rebuilt);
  return true;
}

const Json* json_at_pointer(const Json& root, std::string_view pointer) {
  const Json* at = &root;
  if (pointer.empty()) return at;
  if (pointer.front() != '/') return nullptr;
  std::size_t start = 1;
  while (true) {
    const std::size_t end = pointer.find('/', start);
    const std::string_view raw =
        pointer.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!valid_escapes(raw)) return nullptr;
    if (at->is_object()) {
      const auto found = at->find(unescape_token(raw));
      if (found == at->end()) return nullptr;
      at = &*found;
    } else if (at->is_array()) {
      std::size_t index = 0;
      if (!parse_index(raw, index) || index >= at->size()) return nullptr;
      at = &(*at)[index];
    } else {
      return nullptr;
    }
    if (end == std::string_view::npos) return at;
    start = end + 1;
  }
}

Json* json_at_pointer(Json& root, std::string_view pointer) {
  return const_cast<Json*>(json_at_pointer(static_cast<const Json&>(root), pointer));
}

std::string json_pointer_token(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out.push_back(c);
  }
  return out;
}

Json member_names(const Json& object) {
  Json names = Json::array();
  if (!object.is_object()) return names;
  for (auto it = object.begin(); it != object.end(); ++it) names.push_back(it.key());
  return names;
}

Json reorder_members(const Json& object, const Json& order) {
  if (!order.is_array() || !object.is_object()) return object;
  Json result = Json::object();
  for (const auto& name : order) {
    if (!name.is_string()) continue;
    const auto& key = name.get_ref<const std::string&>();
    if (result.contains(key)) continue;
    if (const auto found = object.find(key); found != object.end()) result[key] = *found;
  }
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (!result.contains(it.key())) result[it.key()] = it.value();
  }
  return result;
}

Json reorder_members(Json&& object, const Json& order) {
  if (!order.is_array() || !object.is_object()) return std::move(object);
  Json result = Json::object();
  for (const auto& name : order) {
    if (!name.is_string()) continue;
    const auto& key = name.get_ref<const std::string&>();
    if (result.contains(key)) continue;
    if (const auto found = object.find(key); found != object.end()) result[key] = std::move(*found);
  }
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (!result.contains(it.key())) result[it.key()] = std::move(it.value());
  }
  return result;
}

Json six_decimal(double value) {
  if (!std::isfinite(value)) return nullptr;
  const double rounded = std::round(value * 1000000.0) / 1000000.0;
  if (!std::isfinite(rounded)) return nullptr;
  if (rounded == 0.0) return 0.0;
  return rounded;
}

}  // namespace lt
