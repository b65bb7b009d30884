#include "lt/units/design/change_list.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

#include "lt/units/design/key_schema.hpp"

namespace lt::units {
namespace {

constexpr std::string_view kKeyframesPrefix = "keyframes.";

// Builds the entries object by object and stops at the cap.
class ChangeWalk {
 public:
  explicit ChangeWalk(DesignUnitMap units) : units_(std::move(units)) {}

  // False once the cap has been reached.
  bool add(const std::string& id, std::string_view key, const Json& before, const Json& after) {
    if (result_.entries.size() >= kMaxDesignChanges) {
      result_.truncated = true;
      return false;
    }
    Json entry = Json::object();
    entry["object"] = id;
    entry["key"] = std::string(key);
    entry["before"] = before;
    entry["after"] = after;
    std::string_view design_name = key;
    if (key.size() >= kKeyframesPrefix.size() && key.starts_with(kKeyframesPrefix)) {
      design_name = key.substr(kKeyframesPrefix.size());
    }
    if (const auto unit = units_.find(design_name); unit != units_.end()) entry["unit"] = unit->second;
    result_.entries.push_back(std::move(entry));
    return true;
  }

  bool add_keys(const std::string& id, const Json& before, const Json& after) {
    std::vector<std::string> keys;
    for (const auto& item : after.items()) keys.push_back(item.key());
    for (const auto& item : before.items()) {
      if (!after.contains(item.key())) keys.push_back(item.key());
    }
    for (const std::string& key : keys) {
      const Json* vb = before.contains(key) ? &before[key] : nullptr;
      const Json* va = after.contains(key) ? &after[key] : nullptr;
      if (vb != nullptr && va != nullptr && json_approx_equal(*vb, *va)) continue;
      if (!add(id, key, vb != nullptr ? *vb : Json(), va != nullptr ? *va : Json())) return false;
    }
    return true;
  }

  DesignChanges take() { return std::move(result_); }

 private:
  DesignUnitMap units_;
  DesignChanges result_;
};

}  // namespace

DesignUnitMap design_unit_map() {
  DesignUnitMap units;
  const Json schema = design_key_schema();
  const auto properties = schema.find("properties");
  if (properties == schema.end() || !properties->is_array()) return units;
  for (const Json& row : *properties) {
    const auto name = row.find("name");
    const auto unit = row.find("unit");
    if (name == row.end() || unit == row.end() || !name->is_string() || !unit->is_string()) continue;
    units[name->get<std::string>()] = unit->get<std::string>();
  }
  return units;
}

bool json_approx_equal(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number()) {
    const double x = a.get<double>();
    const double y = b.get<double>();
    return std::fabs(x - y) <= (std::max(std::fabs(x), std::fabs(y)) + 1) * 0.00001;
  }
  if (a.is_array() && b.is_array()) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), json_approx_equal);
  }
  if (a.is_object() && b.is_object()) {
    if (a.size() != b.size()) return false;
    for (const auto& item : a.items()) {
      const auto other = b.find(item.key());
      if (other == b.end() || !json_approx_equal(item.value(), *other)) return false;
    }
    return true;
  }
  if (a.type() != b.type()) return false;
  return a == b;
}

DesignChanges list_design_changes(const DesignSnapshot& before, const DesignSnapshot& after,
                                  const std::vector<std::string>& ids) {
  std::vector<std::string> order;
  std::set<std::string, std::less<>> listed;
  auto list = [&](const std::string& id) {
    if (listed.insert(id).second) order.push_back(id);
  };
  for (const std::string& id : ids) list(id);
  for (const auto& entry : before) list(entry.first);
  for (const auto& entry : after) list(entry.first);

  ChangeWalk walk(design_unit_map());
  const Json empty = Json::object();
  for (const std::string& id : order) {
    const auto b = before.find(id);
    const auto a = after.find(id);
    const bool has_before = b != before.end();
    const bool has_after = a != after.end();
    if (!has_before && !has_after) continue;
    if (has_after && !has_before && !walk.add(id, "$created", nullptr, true)) break;
    if (has_before && !has_after && !walk.add(id, "$removed", true, nullptr)) break;
    const Json& values_before = has_before && b->second.is_object() ? b->second : empty;
    const Json& values_after = has_after && a->second.is_object() ? a->second : empty;
    if (!walk.add_keys(id, values_before, values_after)) break;
  }
  return walk.take();
}

Json design_changes_json(const DesignSnapshot& before, const DesignSnapshot& after,
                         const std::vector<std::string>& ids) {
  DesignChanges changes = list_design_changes(before, after, ids);
  Json result = Json::object();
  const std::size_t count = changes.entries.size();
  result["list"] = Json(std::move(changes.entries));
  result["count"] = count;
  if (changes.truncated) result["truncated"] = true;
  return result;
}

}  // namespace lt::units
