#pragma once
// The one table of effect properties a wire can reach: for each effect node kind, which After
// Effects effect and property carries which params, how a wired param drives the property, and
// how the property is read back as a driver.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::ae {

struct FxNodeContext {
  Json params = Json::object();
  double frame_width = 1920.0;
  double frame_height = 1080.0;
  double fold_scale = 1.0;
  double object_angle = 0.0;
  bool folded = false;
  bool nonuniform = false;
};

// Param name -> the complete driver expression in the editor's units.
using WiredParams = std::map<std::string, std::string, std::less<>>;

// Writes the body that assigns the property's After Effects value to r.
using FxWireWriter = std::string (*)(const FxNodeContext& ctx, const WiredParams& wired);

struct FxParamDefault {
  std::string_view name;
  double fallback;
};

struct FxWireRow {
  std::string_view effect;
  std::string_view part;  // "", "h" or "v"
  std::string_view property;
  std::vector<FxParamDefault> driving;
  FxWireWriter writer;
};

[[nodiscard]] std::string write_scale_compensation_x(const FxNodeContext& ctx);
[[nodiscard]] std::string write_scale_compensation_y(const FxNodeContext& ctx);
[[nodiscard]] std::string write_scale_compensation_uniform(const FxNodeContext& ctx);

[[nodiscard]] std::vector<FxWireRow> find_fx_param_property(std::string_view kind, const FxNodeContext& ctx);
// "var r = value; try { <body> } catch (e) { } r" for one row, or none when a number of the
// context or the params is not finite (the property keeps its baked value).
[[nodiscard]] std::optional<std::string> write_fx_wire_expression(const FxWireRow& row, const FxNodeContext& ctx,
                                                                  const WiredParams& wired);
[[nodiscard]] std::string write_amount_wire(const WiredParams& wired, const Json& params);

// Reads a property back: (effect match name, instance tag, property match name) -> expression.
using PropertyRefWriter =
    std::function<std::string(std::string_view effect, std::string_view part, std::string_view property)>;
[[nodiscard]] std::optional<std::string> write_fx_param_reader(std::string_view kind, std::string_view param,
                                                               const FxNodeContext& ctx, const PropertyRefWriter& ref);

[[nodiscard]] bool has_baked_displace_map(const FxNodeContext& ctx);
[[nodiscard]] std::string format_refused_expression_note(std::string_view kind, std::string_view param);
[[nodiscard]] bool is_ae_fx_param_known(std::string_view kind, std::string_view param);
[[nodiscard]] bool is_ae_fx_param_wireable(std::string_view kind, std::string_view param);
[[nodiscard]] bool takes_ae_expression(std::string_view kind, std::string_view param);
[[nodiscard]] std::vector<std::string_view> params_sharing_ae_property(std::string_view kind, std::string_view param);

}  // namespace lt::ae
