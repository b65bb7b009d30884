#include "lt/units/design/design_refusal.hpp"

namespace lt::units {
namespace {

namespace rc = refusal_codes;

constexpr std::array<RefusalCodeRow, kRefusalCodeRows> kRefusalCodes{{
    {rc::bad_unit, "a unit this property does not take"},
    {rc::bad_number, "not a number, or not finite"},
    {rc::bad_colour, "not a colour this build understands"},
    {rc::bad_time, "not a time this build understands"},
    {rc::bad_origin, "not a transformOrigin"},
    {rc::out_of_range, "outside the property's range"},
    {rc::space_in_unit, "a space between the number and its unit"},
    {rc::unit_needed, "a string with no unit; write a number or add the unit"},
    {rc::unsupported, "the model has no such property (skew)"},
    {rc::reserved, "reserved for a later release (3D)"},
    {rc::needs_box, "needs a box with a size"},
    {rc::not_settable, "this object has no such property to set"},
    {rc::wide_gamut, "only sRGB colour is supported"},
    {rc::bad_path, "SVG path data this build cannot read, or a path it cannot draw as one contour"},
    {rc::bad_gradient, "a CSS gradient this build cannot read"},
    {rc::bad_value, "not one of the keywords this property takes"},
    {rc::not_installed, "a font family or style that is not installed"},
    {rc::bad_ease, "not an easing this build understands"},
    {rc::bad_keys, "keyframes that cannot be written as asked"},
    {rc::bad_stagger, "a stagger that cannot be built as asked"},
    {rc::bad_path, "motion path data that cannot be read"},
    {rc::bad_selector, "a selector this build cannot read"},
    {rc::bad_scene, "a scene document member this build does not know"},
    {rc::bad_id, "a scene id that is missing or not made of letters, digits, _ and -"},
    {rc::bad_type, "an object type this build does not make"},
    {rc::bad_key, "a style key that is not a design key"},
    {rc::duplicate_id, "two objects of a scene with the same id"},
    {rc::newer_schema, "a scene schema newer than this app"},
    {rc::bad_layout, "a layout helper argument that cannot be used"},
    {rc::bad_preset, "a motion preset or one of its parameters that does not exist"},
    {rc::no_match, "a selector that matches nothing, or an id that is not in the comp"},
    {rc::ambiguous, "a single-target use of a selector that matches more than one object"},
    {rc::not_measurable, "an object with no box to measure"},
}};

}  // namespace

Json refusal_reply_json(const DesignRefusal& refusal) {
  Json reply = Json::object();
  reply["changed"] = false;
  reply["refused"] = true;
  reply["code"] = std::string(refusal.code);
  reply["why"] = refusal.why;
  reply["valid"] = refusal.valid;
  reply["example"] = refusal.example;
  return reply;
}

std::span<const RefusalCodeRow, kRefusalCodeRows> refusal_code_table() { return kRefusalCodes; }

}  // namespace lt::units
