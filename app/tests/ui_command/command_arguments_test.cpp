#include "lt/app/ui_command/command_arguments.hpp"

#include <gtest/gtest.h>

#include <array>
#include <limits>

using namespace lt::app;
using lt::Json;

namespace {

Json args(std::string_view text) { return *lt::parse_json(text); }

}  // namespace

// Whole numbers are the unsigned-integer form only: no sign, no fraction (even .0), no exponent.
TEST(CommandArguments, WholeNumbersAreUnsignedIntegersOnly) {
  struct Case {
    std::string_view given;
    std::optional<std::uint64_t> whole;
  };
  const Case cases[] = {
      {R"({"n": 3})", 3},
      {R"({"n": 0})", 0},
      {R"({"n": 3.0})", std::nullopt},
      {R"({"n": -1})", std::nullopt},
      {R"({"n": 1e2})", std::nullopt},
      {R"({"n": "3"})", std::nullopt},
      {R"({"n": null})", std::nullopt},
  };
  for (const Case& c : cases) {
    auto read = required_whole_arg(args(c.given), "comp.switch", "n");
    if (c.whole) {
      ASSERT_TRUE(read) << c.given;
      EXPECT_EQ(*read, *c.whole);
    } else {
      ASSERT_FALSE(read) << c.given;
      EXPECT_EQ(read.error(), "comp.switch needs a whole number for `n`");
    }
  }
  auto big = optional_whole32_arg(args(R"({"track": 4294967296})"), "track.add", "track");
  ASSERT_FALSE(big);
  EXPECT_EQ(big.error(), "track.add `track` is out of range");
  auto edge = optional_whole32_arg(args(R"({"track": 4294967295})"), "track.add", "track");
  ASSERT_TRUE(edge && *edge);
  EXPECT_EQ(**edge, 4294967295U);
  EXPECT_EQ(optional_whole32_arg(args(R"({"track": null})"), "track.add", "track").error(),
            "track.add needs a whole number for `track`");
  EXPECT_FALSE(optional_whole_arg(args("{}"), "x", "track").value().has_value());
}

TEST(CommandArguments, NumbersTextAndBooleans) {
  EXPECT_EQ(required_number_arg(args(R"({"x": -2.5})"), "view.zoom", "x").value(), -2.5);
  EXPECT_EQ(required_number_arg(args(R"({"x": "2"})"), "view.zoom", "x").error(), "view.zoom needs a number for `x`");
  // A value built in the program can hold infinity; it is refused, not carried on.
  const Json infinite = {{"x", std::numeric_limits<double>::infinity()},
                         {"position", -std::numeric_limits<double>::infinity()}};
  EXPECT_EQ(required_number_arg(infinite, "view.zoom", "x").error(), "view.zoom `x` is out of range");
  EXPECT_EQ(optional_number_arg(args(R"({"frame": null})"), "clip.move", "frame").error(),
            "clip.move needs a number for `frame`");
  EXPECT_EQ(required_text_arg(args(R"({"name": 5})"), "bin.rename", "name").error(),
            "bin.rename needs text for `name`");
  EXPECT_EQ(required_bool_arg(args(R"({"replace": "true"})"), "transfer.mode", "replace").error(),
            "transfer.mode needs a true/false for `replace`");
  EXPECT_TRUE(bool_arg_or(args("{}"), "x", "on", true).value());
  EXPECT_FALSE(bool_arg_or(args(R"({"on": 1})"), "x", "on", true).has_value());
  EXPECT_EQ(whole_under_two_names(args(R"({"comp": 2})"), "comp.switch", "index", "comp").value(), 2U);
  EXPECT_EQ(whole_under_two_names(args(R"({"index": 1.5, "comp": 2})"), "comp.switch", "index", "comp").error(),
            "comp.switch needs a whole number for `index` (`comp` is taken too)");
}

// Arguments that are not an object have no members at all.
TEST(CommandArguments, NonObjectArgumentsHaveNoMembers) {
  for (std::string_view given : {"[1, 2]", "null", "\"frame\"", "7"}) {
    EXPECT_EQ(argument_member(args(given), "frame"), nullptr) << given;
    EXPECT_EQ(required_text_arg(args(given), "bin.delete", "bin").error(), "bin.delete needs text for `bin`");
  }
}

TEST(CommandArguments, ClockFrameNeedsExactlyOneClock) {
  struct Case {
    std::string_view given;
    std::optional<ClockFrame> frame;
    std::string_view refusal;
  };
  const Case cases[] = {
      {R"({"frame": 12})", ClockFrame{12, FrameClock::comp}, ""},
      {R"({"atComp": 7.5})", ClockFrame{7.5, FrameClock::comp}, ""},
      {R"({"at": 0})", ClockFrame{0, FrameClock::object}, ""},
      {R"({"at": 4, "frame": null})", ClockFrame{4, FrameClock::object}, ""},
      {R"({"frame": 12, "atComp": 12})", std::nullopt,
       "key.corner: frame and atComp are the same clock; send one of them"},
      {R"({})", std::nullopt, "key.corner needs a frame: at (from the object's start) or atComp (the comp's clock)"},
      {R"({"atComp": 3, "at": 1})", std::nullopt,
       "key.corner: send at (from the object's start) or atComp (the comp's clock), not both"},
      {R"({"at": "1s"})", std::nullopt, "key.corner needs a number for `at`"},
  };
  for (const Case& c : cases) {
    auto read = read_clock_frame(args(c.given), "key.corner");
    if (c.frame) {
      ASSERT_TRUE(read) << c.given << ": " << read.error();
      EXPECT_EQ(read->frame, c.frame->frame) << c.given;
      EXPECT_EQ(read->clock, c.frame->clock) << c.given;
    } else {
      ASSERT_FALSE(read) << c.given;
      EXPECT_EQ(read.error(), c.refusal) << c.given;
    }
  }
}

TEST(CommandArguments, PairsListsAndSmallForms) {
  const Json three = args("[1, 2, 3]");
  EXPECT_FALSE(exact_pair(&three));
  EXPECT_EQ(leading_pair(&three), std::pair(1.0, 2.0));
  const Json two = args("[0.5, -1]");
  EXPECT_EQ(exact_pair(&two), std::pair(0.5, -1.0));
  const Json text = args(R"([1, "2"])");
  EXPECT_FALSE(leading_pair(&text));
  EXPECT_FALSE(exact_pair(nullptr));

  EXPECT_EQ(finite_position_arg(Json{{"position", std::numeric_limits<double>::quiet_NaN()}}).error(),
            "`position` must be a finite number");
  EXPECT_EQ(file_list_arg(args(R"({"paths": ["a.png", 3]})")).error(), "`paths` must be an array of file paths");
  EXPECT_EQ(file_list_arg(args(R"({"paths": ["a.png", "b.wav"]})")).value(),
            (std::vector<std::string>{"a.png", "b.wav"}));
  EXPECT_EQ(settings_object_arg(args(R"({"settings": []})"), "library.view").error(), "library.view needs settings");
  EXPECT_EQ(optional_panel_arg(args(R"({"panel": 3})")).error(), "panel: a panel identity");
  EXPECT_EQ(action_word_or_status(args(R"({"action": 3})")), "status");
  EXPECT_EQ(action_word_or_status(args(R"({"action": "pause"})")), "pause");

  constexpr std::array<std::string_view, 3> targets = {"id", "ids", "selector"};
  EXPECT_FALSE(any_member_given(args(R"({"ids": null, "selector": null})"), targets));
  EXPECT_TRUE(any_member_given(args(R"({"ids": null, "selector": "text"})"), targets));
  const std::vector<std::string> unique = {"a", "b"};
  const std::vector<std::string> repeated = {"a", "b", "a"};
  EXPECT_FALSE(has_duplicate_id(unique));
  EXPECT_TRUE(has_duplicate_id(repeated));
}
