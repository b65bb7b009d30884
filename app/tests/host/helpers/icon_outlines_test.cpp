#include "lt/app/host/helpers/icon_outlines.hpp"

#include <gtest/gtest.h>

using namespace lt::app;

namespace {

// Walks the drawing commands; false when an opcode is unknown, a command is cut short, a contour does
// not begin with a move, or a coordinate leaves the 2..22 band of the grid.
bool well_formed(std::span<const float> words) {
  size_t i = 0;
  bool open = false;
  while (i < words.size()) {
    const float op = words[i++];
    size_t coordinates = 0;
    if (op == 0) {
      coordinates = 2;
      open = true;
    } else if (op == 1) {
      coordinates = 2;
    } else if (op == 2) {
      coordinates = 6;
    } else if (op == 3) {
      coordinates = 4;
    } else if (op == 4) {
      if (!open) return false;
      open = false;
      continue;
    } else {
      return false;
    }
    if (op != 0 && !open) return false;
    if (i + coordinates > words.size()) return false;
    for (size_t k = 0; k < coordinates; ++k) {
      if (words[i + k] < 2.0f || words[i + k] > 22.0f) return false;
    }
    i += coordinates;
  }
  return !open;
}

}  // namespace

TEST(KindIcons, OutlinesByKindAndSubKind) {
  struct Case {
    std::string kind;
    std::optional<std::string> sub;
    size_t floats;
  };
  const Case cases[] = {
      {"bin", std::nullopt, 88},         {"comp", "x", 88},          {"composition", std::nullopt, 88},
      {"compInstance", std::nullopt, 146}, {"nestedTimeline", std::nullopt, 146}, {"text", std::nullopt, 88},
      {"slot", std::nullopt, 148},       {"assetSlot", std::nullopt, 148}, {"path", std::nullopt, 107},
      {"group", std::nullopt, 88},       {"boolean", std::nullopt, 92}, {"combinedPath", std::nullopt, 92},
      {"media", "video", 96},            {"media", "audio", 220},     {"media", "audios", 147},
      {"media", std::nullopt, 147},      {"Media", "audio", 33},      {"shape", "rectangle", 82},
      {"shape", "rect", 82},             {"shape", "ellipse", 64},    {"shape", "polygon", 122},
      {"shape", "ngon", 122},            {"shape", "star", 101},      {"shape", "path", 107},
      {"shape", std::nullopt, 33},       {"shape", "blob", 33},       {"anything", std::nullopt, 33},
  };
  for (const auto& c : cases) {
    const auto outline = kind_icon_points(c.kind, c.sub ? std::optional<std::string_view>(*c.sub) : std::nullopt);
    EXPECT_EQ(outline.size(), c.floats) << c.kind << " " << c.sub.value_or("-");
    EXPECT_TRUE(well_formed(outline)) << c.kind;
  }
  const std::vector<float> diamond = {0, 10.869f, 6.131f, 3, 12, 5, 13.131f, 6.131f, 1, 17.869f, 10.869f,
                                      3, 19, 12, 17.869f, 13.131f, 1, 13.131f, 17.869f, 3, 12, 19, 10.869f, 17.869f,
                                      1, 6.131f, 13.131f, 3, 5, 12, 6.131f, 10.869f, 4};
  const auto fallback = kind_icon_points("x", std::nullopt);
  EXPECT_EQ(std::vector<float>(fallback.begin(), fallback.end()), diamond);
}

TEST(ParamIcons, KeywordRowsInOrder) {
  struct Case {
    std::optional<std::string> key;
    std::string label;
    size_t floats;
  };
  const Case cases[] = {
      {std::nullopt, "Red", 82},                       {"fx.e_fx_tint_1.amount", "Amount", 51},
      {"tr.e_tr_placement_1.scaleX", "", 51},          {"tr.e_tr_compositing_1.opacity", "Opacity mode", 85},
      {std::nullopt, "Lefty", 112},                    {std::nullopt, "", 132},
      {"tr.e_tr_placement_1.rotation", "Rotation", 54}, {std::nullopt, "blend mode", 128},
      {std::nullopt, "corner radius", 65},             {std::nullopt, "text size", 51},
      {"x.textmode", "", 128},                          {std::nullopt, "Anchor", 288},
      {std::nullopt, "Soft edge", 149},                 {std::nullopt, "Stroke width", 247},
      {std::nullopt, "Height", 247},                    {std::nullopt, "Repeat", 108},
      {std::nullopt, "Seed", 186},                      {std::nullopt, "Duration", 136},
      {std::nullopt, "Volume", 144},                    {std::nullopt, "Easing", 57},
      {std::nullopt, "Underline", 174},                 {std::nullopt, "Strikeout", 186},
      {std::nullopt, "Tracking", 304},                  {std::nullopt, "Word spacing", 278},
      {std::nullopt, "Line spacing", 304},              {std::nullopt, "Font family", 152},
      {std::nullopt, "\xC3\x84LPHA", 132},
  };
  for (const auto& c : cases) {
    const auto outline =
        param_icon_points(c.key ? std::optional<std::string_view>(*c.key) : std::nullopt, c.label);
    EXPECT_EQ(outline.size(), c.floats) << c.key.value_or("-") << " / " << c.label;
    EXPECT_TRUE(well_formed(outline)) << c.label;
  }
  const auto scale = param_icon_points("a.scale", "");
  EXPECT_EQ(scale[3], 1);
  EXPECT_EQ(scale[4], 10);
  EXPECT_EQ(scale[50], 4);
}

TEST(ParamIcons, ContainsAnyWord) {
  constexpr std::string_view words[] = {"x", ""};
  EXPECT_TRUE(contains_any_word("abc", words));
  EXPECT_FALSE(contains_any_word("abc", std::span<const std::string_view>()));
  constexpr std::string_view upper[] = {"Red"};
  EXPECT_FALSE(contains_any_word("red", upper));
}
