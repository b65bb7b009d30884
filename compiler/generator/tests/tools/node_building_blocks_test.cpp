#include "lt/fusion/node_building_blocks.hpp"

#include <gtest/gtest.h>

namespace lt::fusion {
namespace {

TEST(NodeBuildingBlocks, FixedToolsSitBelowTheChain) {
  const std::string gamut = write_gamut_convert_tool("G", "Src", 1, 0, 40, 150);
  EXPECT_NE(gamut.find("\t\t\t\tSourceSpace = Input { Value = FuID { \"Rec709\" }, },\n"), std::string::npos);
  EXPECT_NE(gamut.find("RemoveGamma = Input { Value = 1, },\n\t\t\t\tAddGamma = Input { Value = 0, },"),
            std::string::npos);
  EXPECT_NE(gamut.find("Pos = { 40, 205 }"), std::string::npos);
  EXPECT_NE(write_flip_transform_tool("F", "Src", 40, 150)
                .find("FlipVert = Input { Value = 1, },\n\t\t\t},\n"
                      "\t\t\tViewInfo = OperatorInfo { Pos = { 40, 260 } },"),
            std::string::npos);
}

TEST(NodeBuildingBlocks, TintExpressions) {
  const auto tint = write_tint_expressions();
  EXPECT_EQ(tint.setups[0], "if(max(n2,0)<0.018,4.5*max(n2,0),1.099*(max(n2,0)^0.45)-0.099)");
  EXPECT_EQ(tint.intermediates[0],
            "if((max(r1,0)/max(a1,0.0001))<0.018,4.5*(max(r1,0)/max(a1,0.0001)),1.099*((max(r1,0)/"
            "max(a1,0.0001))^0.45)-0.099)");
  EXPECT_EQ(tint.intermediates[3], "0.299*i1+0.587*i2+0.114*i3");
  EXPECT_EQ(
      tint.channels[0],
      "if(a1<=0.0001,r1,a1*if(((1-n1)*i1+n1*(s1+i4*(s4-s1)))<0.081,((1-n1)*i1+n1*(s1+i4*(s4-s1)))/4.5,((((1-n1)*i1+"
      "n1*(s1+i4*(s4-s1)))+0.099)/1.099)^2.2222222222))");
  for (const auto* group : {&tint.channels}) {
    for (const auto& text : *group) EXPECT_LE(text.size(), 156u);
  }
}

TEST(NodeBuildingBlocks, MapsAndLookups) {
  EXPECT_EQ(noise_size_x(std::nan("")), 1575);
  EXPECT_EQ(noise_size_y(0.5), 556);
  EXPECT_DOUBLE_EQ(chromatic_centre_x(1, 1, 0), 0.5 + 1.0 / 1920);
  EXPECT_EQ(substitute_and_evaluate(
                {1, 2, 3}, 1, [](const std::vector<double>& v) { return v[0] + v[1] * v[2]; }, 10),
            31);
  const Json links = Json::parse(R"([{"to":"blur"},{"to":7},{"to":"blur.amount","n":1},{"to":"blur.amount","n":2}])");
  EXPECT_EQ(find_connection_to(links, "blur", "amount")->at("n"), 1);
  EXPECT_FALSE(find_connection_to(links, "blur", "size"));
  EXPECT_FALSE(find_connection_to(Json(), "blur", "amount"));
  const Json mixed = Json::parse(R"(["a",1,"b"])");
  const Json one("a");
  const Json number(3);
  EXPECT_EQ(json_string_list(&mixed), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(json_string_list(&one), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(json_string_list(&number).empty());
  EXPECT_TRUE(json_string_list(nullptr).empty());
  EXPECT_FALSE(scale_optional_expression(std::nullopt, 2, 1));
  EXPECT_EQ(wrap_mul_add_expression("x", 1, 0), "x");
  EXPECT_EQ(wrap_mul_add_expression("x", 2, 0), "(x) * 2.0");
  EXPECT_EQ(wrap_mul_add_expression("x", 0.5, -1), "(x) * 0.5 + -1.0");
}

}  // namespace
}  // namespace lt::fusion
