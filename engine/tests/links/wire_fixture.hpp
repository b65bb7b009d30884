#pragma once
// A small scene for wire tests: clips c1 and c2 on one track, c3 on a locked track, each with a
// placement entry "t", a text fill "f", a blur "b" and (on c1) a Stagger card driving fx.b.amount.
#include "lt/engine/params/param_catalogue.hpp"
#include "lt/units/json.hpp"

namespace lt::engine::testing {

inline const ParamCatalogue& shipped_catalogue() {
  static const ParamCatalogue rows = param_catalogue_from_text(builtin_param_registry_text()).value();
  return rows;
}

inline Json wire_clip(std::string_view id, bool with_card) {
  Json effects = Json::array({Json{{"id", "b"}, {"cap", "blur"}}});
  if (with_card) effects.push_back(Json{{"id", "s"}, {"cap", "stagger"}, {"on", false}, {"connected", {"fx.b.blend"}}});
  return Json{{"id", id},
              {"containers",
               {{"transform", {{"entries", Json::array({Json{{"id", "t"}, {"cap", "transform.placement"}}})}}},
                {"source", {{"entries", Json::array({Json{{"id", "f"}, {"cap", "text.fill"}}})}}},
                {"effects", {{"entries", effects}}}}},
              {"properties", Json::object()}};
}

inline Json wire_scene() {
  return Json{{"tracks",
               Json::array({Json{{"id", "v1"}, {"clips", Json::array({wire_clip("c1", true), wire_clip("c2", false)})}},
                            Json{{"id", "v2"}, {"locked", true}, {"clips", Json::array({wire_clip("c3", false)})}}})}};
}

}  // namespace lt::engine::testing
