#pragma once
// Whether a parameter link can live on in After Effects as an expression, must be baked, or is
// refused with a sentence.
#include <string>
#include <string_view>

namespace lt::ae {

struct AeLinkVerdict {
  enum class Kind { live, baked, refused };
  Kind kind = Kind::live;
  std::string why;  // the refusal sentence

  [[nodiscard]] static AeLinkVerdict live() { return {Kind::live, {}}; }
  [[nodiscard]] static AeLinkVerdict baked() { return {Kind::baked, {}}; }
  [[nodiscard]] static AeLinkVerdict refused(std::string why) { return {Kind::refused, std::move(why)}; }
  friend bool operator==(const AeLinkVerdict&, const AeLinkVerdict&) = default;
};

[[nodiscard]] bool is_ae_linkable_param(bool plain_shape, std::string_view shape_kind, std::string_view param);
[[nodiscard]] AeLinkVerdict check_ae_link(std::string_view layer_kind, std::string_view shape_kind,
                                          std::string_view driven, std::string_view driving, bool driving_keyed,
                                          bool size_keyed);
[[nodiscard]] AeLinkVerdict downgrade_no_live_refusal(AeLinkVerdict verdict);
// A link from a param of the sender clip to a param of the receiver clip. A refusal names the
// link's real params, never the stand-in partner each side is checked with.
[[nodiscard]] AeLinkVerdict check_ae_wire(std::string_view receiver_kind, std::string_view receiver_shape_kind,
                                          std::string_view driven, std::string_view sender_kind,
                                          std::string_view sender_shape_kind, std::string_view driving,
                                          bool size_keyed);

}  // namespace lt::ae
