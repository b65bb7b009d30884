// The JSON fingerprint: FNV-1a of the compact text, members in their stored order.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "lt/units/json_fingerprint.hpp"

namespace lt {
namespace {

std::string fnv_hex(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

TEST(JsonFingerprint, HashesTheCompactTextInMemberOrder) {
  EXPECT_EQ(json_fingerprint(*parse_json(R"({ "a" : 1 })")), fnv_hex(R"({"a":1})"));
  EXPECT_EQ(json_fingerprint(Json("abc")), fnv_hex("\"abc\""));
  EXPECT_EQ(json_fingerprint(Json()), fnv_hex("null"));
  // pinned: fingerprints are stored in files and compared by later builds
  EXPECT_EQ(json_fingerprint(*parse_json(R"({"a":1})")), "9c3e82dd6fcae8b1");
  EXPECT_EQ(json_fingerprint(Json("abc")), "c6cf8fb538aadbab");
  EXPECT_NE(json_fingerprint(*parse_json(R"({"a":1,"b":2})")), json_fingerprint(*parse_json(R"({"b":2,"a":1})")));
  // 1 and 1.0 are different values and different texts
  EXPECT_NE(json_fingerprint(*parse_json("1")), json_fingerprint(*parse_json("1.0")));
}

TEST(JsonFingerprint, AlwaysSixteenLowercaseDigits) {
  for (const char* text : {"0", "[]", "\"\"", R"({"x":[1,2,3]})", "true"}) {
    const std::string f = json_fingerprint(*parse_json(text));
    EXPECT_EQ(f.size(), 16u) << text;
    EXPECT_EQ(f.find_first_not_of("0123456789abcdef"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace lt
