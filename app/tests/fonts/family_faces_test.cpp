// The faces of a family as the text keys see them: weight and slant from the font data, the axis or
// the style name.
#include "lt/app/fonts/family_faces.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "font_fixtures.hpp"

namespace lt::app {
namespace {

const std::filesystem::path kDejaVu = "/usr/share/fonts/truetype/dejavu";

FontFamilies dejavu_family() {
  FontFamilies families;
  auto& faces = families["DejaVu Sans"];
  for (const auto& [style, file] : {std::pair<std::string, std::string>{"Oblique", "DejaVuSans-Oblique.ttf"},
                                    {"Book", "DejaVuSans.ttf"},
                                    {"Bold", "DejaVuSans-Bold.ttf"},
                                    {"Missing", "no-such-file.ttf"}}) {
    FontFace face;
    face.family = "DejaVu Sans";
    face.style = style;
    face.path = kDejaVu / file;
    faces.push_back(face);
  }
  return families;
}

ResolvedFontFace unparsable_face(std::vector<std::pair<std::uint32_t, float>> axes = {}) {
  ResolvedFontFace face;
  face.data = std::make_shared<const std::string>("not a font");
  face.axis_values = std::move(axes);
  return face;
}

TEST(FamilyFaces, StylesSortedWithWeightsFromTheFontData) {
  const FontFamilies families = dejavu_family();
  auto faces = family_faces(families, "  dejavu SANS ");
  ASSERT_TRUE(faces);
  EXPECT_EQ(faces->family, "DejaVu Sans");
  ASSERT_EQ(faces->faces.size(), 3u);  // the face whose file is missing is skipped
  EXPECT_EQ(faces->faces[0].name, "Bold");
  EXPECT_EQ(faces->faces[0].weight, 700);
  EXPECT_EQ(faces->faces[1].name, "Book");
  EXPECT_EQ(faces->faces[1].weight, 400);
  EXPECT_FALSE(faces->faces[1].italic);
  EXPECT_EQ(faces->faces[2].name, "Oblique");
  EXPECT_TRUE(faces->faces[2].italic);
  EXPECT_GT(faces->faces[1].em_factor, 0.0);

  // The slant of the oblique file is read from its tables, whatever its style is called.
  const auto oblique = load_font_face(families, "DejaVu Sans", "Oblique");
  ASSERT_TRUE(oblique);
  EXPECT_TRUE(face_weight_and_italic(resolved_face_of(*oblique), "Regular").italic);

  EXPECT_FALSE(family_faces(families, "DejaVu"));
  FontFamilies unreadable;
  unreadable["Ghost"] = {FontFace{"Ghost", "Regular", kDejaVu / "no-such-file.ttf", {}, "", "", 0}};
  EXPECT_FALSE(family_faces(unreadable, "ghost"));

  const CatalogueFamilyLookup lookup(families);
  ASSERT_TRUE(lookup.find_family("dejavu sans"));
  EXPECT_EQ(lookup.nearest_families("dejavu"), (std::vector<std::string>{"DejaVu Sans"}));
}

TEST(FamilyFaces, WeightAxisAndStyleNameStandIn) {
  constexpr std::uint32_t kWght = 0x77676874;
  EXPECT_EQ(face_weight_and_italic(unparsable_face({{kWght, 1000.6f}}), "Regular"), (FaceWeight{1000, false}));
  EXPECT_EQ(face_weight_and_italic(unparsable_face({{kWght, 0.2f}}), "Regular"), (FaceWeight{1, false}));
  EXPECT_EQ(face_weight_and_italic(unparsable_face(), "Bold Oblique"), (FaceWeight{700, true}));
  EXPECT_EQ(face_weight_and_italic(unparsable_face(), "Regular"), (FaceWeight{400, false}));
}

}  // namespace
}  // namespace lt::app
