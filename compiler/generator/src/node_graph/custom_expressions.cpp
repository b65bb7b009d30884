#include "lt/fusion/custom_expressions.hpp"

#include <fmt/format.h>

namespace lt::fusion {

VignetteExpressions vignette_expressions() {
  const std::string half_w = "(w*0.5)";
  const std::string half_h = "(h*0.5)";
  const std::string half_diagonal = "(sqrt(w*w+h*h)*0.5)";
  // The pixel's offset from the centre, measured at the pixel's middle.
  const std::string across = "(x*w+0.5-w*0.5)";
  const std::string up = "(y*h+0.5-h*0.5)";
  const std::string t = "min(max((i1-n2-0.004)/s3,0),1)";
  VignetteExpressions out;
  out.radius_x = "(" + half_w + "*1.41421356*(1-n4)+" + half_diagonal + "*n4)";
  out.radius_y = "(" + half_h + "*1.41421356*(1-n4)+" + half_diagonal + "*n4)";
  out.softness_floor = "max(n3,0.00001)";
  const std::string corner = "((" + half_w + "/s1)*(" + half_w + "/s1)+(" + half_h + "/s2)*(" + half_h + "/s2))";
  out.distance = "sqrt(((" + across + "/s1)*(" + across + "/s1)+(" + up + "/s2)*(" + up + "/s2))/" + corner + ")";
  out.falloff = "(1-n1*" + t + "*" + t + "*(3-2*" + t + "))";
  return out;
}

namespace {

// Un-premultiplied, clamped and encoded to the display code; then decoded and premultiplied again.
std::string encoded_channel(char c) {
  const std::string x = fmt::format("min(max({}1/max(a1,0.0001),0),1)", c);
  return fmt::format("if({0}<0.018,4.5*{0},1.099*{0}^0.45-0.099)", x);
}
std::string decoded_channel(char c, int k) {
  return fmt::format("if(a1<=0.0001,{0}1,a1*if(i{1}<0.081,i{1}/4.5,((i{1}+0.099)/1.099)^2.2222222))", c, k);
}

std::vector<std::string> display_code_set(std::vector<std::string> setups, const char* adjust) {
  std::vector<std::string> out = std::move(setups);
  for (const char c : {'r', 'g', 'b'}) out.push_back(encoded_channel(c));
  for (int k = 1; k <= 3; ++k) out.push_back(fmt::format(fmt::runtime(adjust), k));
  const char channels[] = {'r', 'g', 'b'};
  for (int k = 0; k < 3; ++k) out.push_back(decoded_channel(channels[k], k + 4));
  return out;
}

}  // namespace

std::vector<std::string> write_posterize_expressions() {
  return display_code_set({"max(int(n1+0.5),2)", "1/(s1-1)"}, "min(int(i{}*s1),s1-1)*s2");
}

std::vector<std::string> write_levels_expressions() {
  return display_code_set({"1/max(n2-n1,0.0001)", "n4", "n5-n4", "1/max(n3,0.01)"},
                          "s2+s3*(min(max((i{}-n1)*s1,0),1)^s4)");
}

std::vector<std::string> write_hsl_expressions() {
  const auto encode = [](const std::string& x) {
    const std::string u = "min(max(" + x + ",0)/max(a1,0.0001),1)";
    return fmt::format("if(({0})<0.018,4.5*({0}),1.099*(({0})^0.45)-0.099)", u);
  };
  const std::string sector = "if(r1>=max(g1,b1),0,if(g1>=b1,2,4))";
  const std::string direction =
      "if(r1>=max(g1,b1),if(g1>=b1,1,0-1),if(g1>=b1,if(b1>=r1,1,0-1),if(r1>=g1,1,0-1)))";
  const std::string chroma = "min((i1-i2)*s2*s4,1-abs((i1+i2)*s2+2*s3-1))";
  const std::string lightness = "((i1+i2)*0.5*s2+s3)";
  const auto rebuild = [&](const char* weight) { return "(" + chroma + ")*(" + weight + "-0.5)+" + lightness; };
  const std::string neutral = "(((s1==0)&&(s2==1)&&(s3==0)&&(s4==1))+(a1<=0.0001))";
  const auto decode = [&](char c, int i) {
    return fmt::format("if({0},{1}1,a1*if((i{2})<0.081,(i{2})/4.5,(((i{2})+0.099)/1.099)^2.2222222222))", neutral, c, i);
  };
  return {"min(max(n1,(0-180)),180)/60",
          "1-abs(min(max(n3,(0-1)),1))",
          "max(min(max(n3,(0-1)),1),0)",
          "min(max(n2,0),2)",
          encode("max(max(r1,g1),b1)"),
          encode("min(min(r1,g1),b1)"),
          encode("max(min(r1,g1),min(max(r1,g1),b1))"),
          "frac(((" + sector + ")+(" + direction + ")*(i3-i2)/max(i1-i2,0.000001)+s1+12)/6)*6",
          rebuild("min(max(abs(i4-3)-1,0),1)"),
          rebuild("min(max(2-abs(i4-2),0),1)"),
          rebuild("min(max(2-abs(i4-4),0),1)"),
          decode('r', 5),
          decode('g', 6),
          decode('b', 7),
          "a1"};
}

std::string sharpen_channel_expression(char channel) {
  return fmt::format("if(a1<0.0001,0,max((1+n1)*{0}1-n1*a1*{0}2/max(a2,0.0001),0))", channel);
}

}  // namespace lt::fusion
