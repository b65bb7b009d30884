#include <bit>
#include <cmath>
#include <ostream>

#include <fmt/format.h>

#include "lt/app/modes/headless_modes.hpp"
#include "lt/engine/animation/easing.hpp"
#include "lt/engine/animation/sampling.hpp"
#include "lt/engine/params/editor_rules.hpp"
#include "mode_io.hpp"

namespace lt::app {
namespace {

struct RuleTables {
  Json node_types;
  Json defs;
};

double number_member(const Json& ask, const char* name) {
  if (!ask.is_object()) return 0;
  const auto it = ask.find(name);
  return it != ask.end() && it->is_number() ? it->get<double>() : 0;
}

const Json& member_or_null(const Json& ask, const char* name) {
  static const Json null_value;
  if (!ask.is_object()) return null_value;
  const auto it = ask.find(name);
  return it != ask.end() ? *it : null_value;
}

Json array_member(const Json& ask, const char* name) {
  const Json& value = member_or_null(ask, name);
  return value.is_array() ? value : Json::array();
}

Json ease_answer(const Json& ask) {
  const Json& handles = member_or_null(ask, "handles");
  double h[4] = {0, 0, 0, 0};
  for (size_t k = 0; k < 4 && handles.is_array() && k < handles.size(); ++k) {
    if (handles[k].is_number()) h[k] = handles[k].get<double>();
  }
  const double y = engine::eval_cubic_bezier(number_member(ask, "t"), engine::EaseCurve{h[0], h[1], h[2], h[3]});
  Json answer = Json::object();
  answer["y"] = std::isfinite(y) ? Json(y) : Json();
  answer["bits"] = fmt::format("{:016x}", std::bit_cast<uint64_t>(y));
  return answer;
}

Json sample_answer(const Json& ask, const RuleTables& tables) {
  const Json& key = member_or_null(ask, "key");
  engine::ScalarHint hint = engine::ScalarHint::unset;
  if (key.is_string()) {
    if (const auto scalar = engine::param_is_scalar(tables.defs, key.get<std::string>())) {
      hint = *scalar ? engine::ScalarHint::yes : engine::ScalarHint::no;
    }
  }
  auto value = engine::evaluate_property_at(array_member(ask, "keyframes"), number_member(ask, "frame"), hint);
  return value ? std::move(*value) : Json();
}

Json answer_ask(const Json& ask, const std::string& rule, const RuleTables& tables) {
  if (rule == "sample") return sample_answer(ask, tables);
  if (rule == "ranges") return engine::merge_ranges(array_member(ask, "ranges"));
  if (rule == "colour") {
    std::vector<std::string> also_used;
    for (const Json& colour : array_member(ask, "alsoUsed")) {
      if (colour.is_string()) also_used.push_back(colour.get<std::string>());
    }
    return engine::pick_track_colour(member_or_null(ask, "doc"), also_used);
  }
  if (rule == "crops") return engine::clip_crops(member_or_null(ask, "clip"));
  if (rule == "chain") return engine::node_chain(member_or_null(ask, "graph"), tables.node_types);
  if (rule == "blank") return engine::blank_properties(tables.defs);
  if (rule == "ease") return ease_answer(ask);
  if (rule == "fuse") {
    Json clip = member_or_null(ask, "clip");
    return engine::fuse_mask_targets(clip);
  }
  return Json();
}

}  // namespace

int run_rules(const ModeContext& context) {
  const auto asks_path = context.argument(2);
  if (!asks_path) {
    context.err << "usage: lumatrope-host --rules <asks.json> [nodes.json] [properties.json]\n";
    return kExitUsage;
  }
  const std::string paths[3] = {*asks_path, context.argument(3).value_or("schema/nodes.json"),
                                context.argument(4).value_or("schema/properties.json")};
  std::string texts[3];
  for (int k = 0; k < 3; ++k) {
    auto text = read_mode_file(context, paths[k]);
    if (!text) return kExitUsage;
    texts[k] = std::move(*text);
  }
  const auto asks = parse_json(texts[0]);
  if (!asks) return refuse_with_json(context, asks.error());

  RuleTables tables;
  const Json nodes_document = parse_json(texts[1]).value_or(Json());
  tables.node_types =
      nodes_document.is_object() && nodes_document.contains("nodes") ? nodes_document["nodes"] : nodes_document;
  tables.defs = engine::read_param_defs(parse_json(texts[2]).value_or(Json()));

  std::string items;
  if (asks->is_array()) {
    for (const Json& ask : *asks) {
      const Json& rule_member = member_or_null(ask, "rule");
      const std::string rule = rule_member.is_string() ? rule_member.get<std::string>() : "";
      if (!items.empty()) items += ',';
      items += "{\"rule\":" + quoted_text(rule) + ",\"answer\":" + compact_json_text(answer_ask(ask, rule, tables)) +
               "}";
    }
  }
  const size_t node_types = tables.node_types.is_object() ? tables.node_types.size() : 0;
  context.out << "{\"ok\":true,\"schema\":" << tables.defs.size() << ",\"nodeTypes\":" << node_types
              << ",\"answers\":[" << items << "]}\n";
  return kExitDone;
}

}  // namespace lt::app
