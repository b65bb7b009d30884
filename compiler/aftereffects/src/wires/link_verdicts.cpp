#include "wires/link_verdicts.hpp"

#include <fmt/format.h>

#include <initializer_list>

#include "wires/expression_text.hpp"

namespace lt::ae {
namespace {

enum class Where { nowhere, elsewhere, here };

Where param_exists(std::string_view p, std::string_view layer, std::string_view shape) {
  const bool is_shape = layer == "shape";
  if (is_one_of(p, {"fx", "fx_to", "fx_from"})) return Where::here;
  bool here = false;
  if (is_one_of(p, {"angle", "blend"}))
    here = is_one_of(layer, {"text", "shape", "media", "video"});
  else if (is_one_of(p, {"pos_x", "pos_y", "scale_x", "scale_y", "anchor_x", "anchor_y"}))
    here = is_one_of(layer, {"text", "shape"});
  else if (is_one_of(p, {"fill_r", "fill_g", "fill_b", "stroke_r", "stroke_g", "stroke_b", "stroke_width"}))
    here = is_shape;
  else if (is_one_of(p, {"text_size", "text_tracking", "text_leading", "text_word_spacing"}))
    here = layer == "text";
  else if (is_one_of(p, {"shape_width", "shape_height"}))
    here = is_shape && is_one_of(shape, {"line", "ngon", "star", "ellipse", "rectangle"});
  else if (p == "shape_corner")
    here = is_shape && is_one_of(shape, {"line", "rectangle"});
  else if (p == "shape_sides")
    here = is_shape && is_one_of(shape, {"ngon", "star"});
  else if (p == "shape_depth")
    here = is_shape && shape == "star";
  else
    return Where::nowhere;
  return here ? Where::here : Where::elsewhere;
}

bool in_bake_set(std::string_view p) {
  return is_one_of(p, {"text_size", "text_tracking", "text_leading", "text_word_spacing", "shape_width", "shape_height",
                       "shape_corner", "shape_sides", "shape_depth"});
}

std::string_view family(std::string_view p) {
  if (p.starts_with("text_")) return "text";
  if (p.starts_with("shape_")) return "shape";
  return {};
}

constexpr std::string_view kNoLive = "no live After Effects expression";

}  // namespace

bool is_ae_linkable_param(bool plain_shape, std::string_view shape_kind, std::string_view p) {
  if (is_one_of(p, {"fx",       "angle",    "blend",    "pos_x",     "pos_y",        "fx_to",        "fill_r",
                    "fill_g",   "fill_b",   "scale_x",  "scale_y",   "fx_from",      "anchor_x",     "anchor_y",
                    "stroke_r", "stroke_g", "stroke_b", "text_size", "text_leading", "stroke_width", "text_tracking"}))
    return true;
  if (p == "shape_width" || p == "shape_height") return plain_shape;
  if (p == "shape_corner") return shape_kind == "line" || shape_kind == "rectangle";
  return false;
}

AeLinkVerdict check_ae_link(std::string_view layer, std::string_view shape, std::string_view driven,
                            std::string_view driving, bool driving_keyed, bool size_keyed) {
  if (driven == driving) return AeLinkVerdict::refused("a param cannot drive itself");
  if (is_one_of(driven, {"anchor_x", "anchor_y"}) && is_one_of(driving, {"pos_x", "pos_y"}))
    return AeLinkVerdict::baked();
  for (const auto& [role, p] : {std::pair{"driven", driven}, std::pair{"driving", driving}}) {
    switch (param_exists(p, layer, shape)) {
      case Where::nowhere:
        return AeLinkVerdict::refused(fmt::format("the {} param ({}) has no After Effects property", role, p));
      case Where::elsewhere:
        return AeLinkVerdict::refused(fmt::format("the {} param ({}) is not a property of a {} layer", role, p, layer));
      case Where::here:
        break;
    }
  }
  const bool plain = is_one_of(shape, {"line", "ellipse", "rectangle"});
  const bool text_keyed = driving_keyed && driving.starts_with("text_");
  const bool driven_live = is_ae_linkable_param(plain, shape, driven) ||
                           (is_one_of(driven, {"shape_sides", "shape_depth"}) && !size_keyed) ||
                           driven == "text_word_spacing";
  if (driven_live && !text_keyed && is_ae_linkable_param(plain, shape, driving)) return AeLinkVerdict::live();
  if (in_bake_set(driven) && in_bake_set(driving) && family(driven) == family(driving)) return AeLinkVerdict::baked();
  const std::string shape_note = layer == "shape" ? fmt::format(" ({})", shape) : std::string();
  return AeLinkVerdict::refused(
      fmt::format("{} for {} -> {} on a {}{} and no baked path", kNoLive, driving, driven, layer, shape_note));
}

AeLinkVerdict downgrade_no_live_refusal(AeLinkVerdict verdict) {
  if (verdict.kind == AeLinkVerdict::Kind::refused && verdict.why.find(kNoLive) != std::string::npos)
    return AeLinkVerdict::baked();
  return verdict;
}

AeLinkVerdict check_ae_wire(std::string_view receiver_kind, std::string_view receiver_shape_kind,
                            std::string_view driven, std::string_view sender_kind, std::string_view sender_shape_kind,
                            std::string_view driving, bool size_keyed) {
  // Each side is checked against a stand-in partner; a refusal is restated with the link's real
  // params, so the note names what the user wired rather than the stand-in.
  const auto restated = [](AeLinkVerdict v, std::string_view stand_in, std::string_view real, bool stand_in_drives) {
    if (v.kind != AeLinkVerdict::Kind::refused) return v;
    const auto swap = [&](std::string_view from, std::string_view to) {
      if (const auto at = v.why.find(from); at != std::string::npos) v.why.replace(at, from.size(), to);
    };
    swap(fmt::format("({})", stand_in), fmt::format("({})", real));
    if (stand_in_drives)
      swap(fmt::format("for {} ->", stand_in), fmt::format("for {} ->", real));
    else
      swap(fmt::format("-> {} on", stand_in), fmt::format("-> {} on", real));
    return v;
  };
  const std::string_view d1 = driven == "angle" ? "blend" : "angle";
  const AeLinkVerdict v1 =
      downgrade_no_live_refusal(check_ae_link(receiver_kind, receiver_shape_kind, driven, d1, false, size_keyed));
  if (v1.kind == AeLinkVerdict::Kind::refused) return restated(v1, d1, driving, true);
  const std::string_view d2 = driving == "angle" ? "blend" : "angle";
  const AeLinkVerdict v2 =
      downgrade_no_live_refusal(check_ae_link(sender_kind, sender_shape_kind, d2, driving, false, false));
  if (v2.kind == AeLinkVerdict::Kind::refused) return restated(v2, d2, driven, false);
  if (is_one_of(driving, {"angle",       "blend",        "pos_x",        "pos_y",     "scale_x",       "scale_y",
                          "anchor_x",    "anchor_y",     "fill_r",       "fill_g",    "fill_b",        "stroke_r",
                          "stroke_g",    "stroke_b",     "stroke_width", "text_size", "text_tracking", "text_leading",
                          "shape_width", "shape_height", "shape_corner", "fx_from"})) {
    return v1.kind == AeLinkVerdict::Kind::baked || v2.kind == AeLinkVerdict::Kind::baked ? AeLinkVerdict::baked()
                                                                                          : AeLinkVerdict::live();
  }
  return AeLinkVerdict::baked();
}

}  // namespace lt::ae
