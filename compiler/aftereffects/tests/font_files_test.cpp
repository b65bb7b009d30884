#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fonts/font_files.hpp"

namespace lt::ae {
namespace {

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

using Bytes = std::vector<std::uint8_t>;

void put16(Bytes& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v >> 8));
  b.push_back(static_cast<std::uint8_t>(v));
}
void put32(Bytes& b, std::uint32_t v) {
  put16(b, v >> 16);
  put16(b, v & 0xFFFF);
}
void put_tag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

struct Instance {
  unsigned subfamily;
  std::vector<double> coordinates;
  unsigned postscript = 0xFFFF;
};

// An fvar table of the given axes and instances; `long_records` adds the PostScript name id.
Bytes fvar_table(const std::vector<const char*>& axes, const std::vector<Instance>& instances, bool long_records) {
  Bytes b;
  const unsigned instance_size = static_cast<unsigned>(axes.size() * 4 + (long_records ? 6 : 4));
  put16(b, 1), put16(b, 0), put16(b, 16), put16(b, 2);
  put16(b, static_cast<unsigned>(axes.size())), put16(b, 20);
  put16(b, static_cast<unsigned>(instances.size())), put16(b, instance_size);
  for (const char* axis : axes) {
    put_tag(b, axis);
    for (int i = 0; i < 4; ++i) put32(b, 0);
  }
  for (const Instance& instance : instances) {
    put16(b, instance.subfamily), put16(b, 0);
    for (const double c : instance.coordinates) put32(b, static_cast<std::uint32_t>(static_cast<std::int32_t>(c * 65536)));
    if (long_records) put16(b, instance.postscript);
  }
  return b;
}

struct NameRecord {
  unsigned platform, encoding, id;
  std::u16string text;
};

Bytes name_table(const std::vector<NameRecord>& records) {
  Bytes b, storage;
  put16(b, 0), put16(b, static_cast<unsigned>(records.size())), put16(b, static_cast<unsigned>(6 + 12 * records.size()));
  for (const NameRecord& r : records) {
    put16(b, r.platform), put16(b, r.encoding), put16(b, 0), put16(b, r.id);
    put16(b, static_cast<unsigned>(r.text.size() * 2)), put16(b, static_cast<unsigned>(storage.size()));
    for (const char16_t c : r.text) put16(storage, c);
  }
  b.insert(b.end(), storage.begin(), storage.end());
  return b;
}

TEST(FontFiles, StyleNameCandidates) {
  struct Case {
    const char* face;
    const char* family;
    const char* style;
    std::vector<std::string> names;
  } cases[] = {
      {"OpenSansRoman-Bold", "Open Sans", "Bold", {"OpenSansRoman-Bold", "OpenSans-Bold"}},
      {"OpenSansItalic-Regular",
       "Open Sans",
       "SemiBold Italic",
       {"OpenSansItalic-Regular", "OpenSans-Italic", "OpenSans-SemiBoldItalic", "OpenSans-SemiboldItalic"}},
      {"", "", "Regular", {""}},
      {"InterRoman-ExtraBold", "", "", {"InterRoman-ExtraBold", "Inter-ExtraBold", "Inter-Extrabold"}},
      {"Roman", " ", "x", {"Roman", "-"}},
  };
  for (const auto& c : cases) EXPECT_EQ(match_font_style_name(c.family, c.style, c.face), c.names) << c.face;
}

TEST(FontFiles, NamedInstancesFromRawFvar) {
  const Bytes table = fvar_table({"wght", "wdth"}, {{258, {600, 100}, 300}, {259, {700, 100}}}, true);
  const auto instances = font_named_instances(table);
  ASSERT_EQ(instances.size(), 2u);
  EXPECT_EQ(instances[0].subfamily_name_id, 258);
  EXPECT_EQ(instances[0].postscript_name_id, std::optional<std::uint16_t>(300));
  EXPECT_FALSE(instances[1].postscript_name_id.has_value());
  EXPECT_EQ(instances[1].settings[0].value, 700.0f);

  const std::vector<VariationSetting> near{{{'w', 'g', 'h', 't'}, 599.9995f}, {{'w', 'd', 't', 'h'}, 100.0f}};
  EXPECT_EQ(find_named_instance(instances, near), &instances[0]);
  const std::vector<VariationSetting> swapped{{{'w', 'd', 't', 'h'}, 100.0f}, {{'w', 'g', 'h', 't'}, 600.0f}};
  EXPECT_EQ(find_named_instance(instances, swapped), nullptr);

  Bytes cut = table;
  cut.resize(cut.size() - 3);
  EXPECT_EQ(font_named_instances(cut).size(), 1u);
  EXPECT_TRUE(font_named_instances(Bytes(table.begin(), table.begin() + 15)).empty());
  EXPECT_TRUE(font_named_instances(Bytes(table.begin(), table.begin() + 30)).empty());
  EXPECT_FALSE(font_named_instances(fvar_table({"wght"}, {{2, {400}}}, false)).at(0).postscript_name_id.has_value());
}

TEST(FontFiles, NamesFromRawNameTable) {
  const Bytes table = name_table({{1, 0, 6, u"Mac"},
                                  {3, 10, 6, u"Wide"},
                                  {3, 1, 6, u"Inter-Regular"},
                                  {3, 1, 2, u"Regular"},
                                  {0, 3, 258, u"Semi Bold"},
                                  {3, 1, 259, std::u16string(1, u'\xD800')}});
  EXPECT_EQ(read_font_name(table, {6}), "Inter-Regular");
  EXPECT_EQ(read_font_name(table, {17, 2}), "Regular");
  EXPECT_EQ(read_font_name(table, {258}), "Semi Bold");
  EXPECT_FALSE(read_font_name(table, {259}).has_value());
  EXPECT_FALSE(read_font_name(Bytes{0, 0, 0, 9}, {6}).has_value());

  EXPECT_EQ(fallback_postscript_name("Inter-Regular", "Semi Bold", std::nullopt), "Inter-SemiBold");
  EXPECT_EQ(fallback_postscript_name("Inter-Regular", "Semi Bold", std::string(" ")), "Inter-SemiBold");
  EXPECT_EQ(fallback_postscript_name("Inter-Regular", "Semi Bold", std::string("InterVar-SB")), "InterVar-SB");
}

TEST(FontFiles, MeasuringWithAnInstalledFace) {
  std::ifstream in(kDejaVuSans, std::ios::binary);
  if (!in) GTEST_SKIP() << "DejaVu Sans is not installed";
  const Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

  EXPECT_FALSE(measure_text_run(kDejaVuSans, {}, "   ", 100, 1, 0).has_value());
  EXPECT_FALSE(measure_text_run("/no/such/font.ttf", {}, "ab", 100, 1, 0).has_value());
  const auto one = measure_text_run(kDejaVuSans, {}, "ll", 100, 1, 0);
  const auto tracked = measure_text_run(kDejaVuSans, {}, "ll", 100, 1, 10);
  const auto tight = measure_text_run(kDejaVuSans, {}, "ll", 100, 0.5, 0);
  ASSERT_TRUE(one && tracked && tight);
  EXPECT_NEAR(*tracked - *one, 10.0, 1e-9);  // one gap, none after the last glyph
  EXPECT_LT(*tight, *one);

  EXPECT_NEAR(*read_space_advance(kDejaVuSans, {}), 651.0 / 2048.0, 1e-12);
  EXPECT_EQ(find_plan_fonts(file, 0, {}), "DejaVuSans");
  EXPECT_EQ(find_plan_fonts(file, 0, {{{'w', 'g', 'h', 't'}, 700.0f}}), "DejaVuSans");
  EXPECT_FALSE(find_plan_fonts(Bytes{1, 2, 3}, 0, {}).has_value());
  const auto face = describe_font_face(file, 0, kDejaVuSans, {});
  ASSERT_TRUE(face.has_value());
  EXPECT_EQ(face->postscript_name, "DejaVuSans");
  EXPECT_FALSE(face->variable);
  EXPECT_GT(face->ascender, 0.5);
  EXPECT_LT(face->descender, 0.0);
}

}  // namespace
}  // namespace lt::ae
