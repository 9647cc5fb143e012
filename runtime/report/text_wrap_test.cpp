#include "runtime/report/text_wrap.h"

#include <gtest/gtest.h>

namespace rt::report {
namespace {

// With the fixed metrics a 12-point character is 100 thousandths wide, so a width of 1000 holds
// exactly ten characters.
TEST(WrapText, BreaksAtBlanksAndSplitsOverlongWords) {
  FixedTextMeasurer m;
  Font font{"Arial", 12};
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {""}},
      {"short", {"short"}},
      {"exactly 10", {"exactly 10"}},  // fits to the last unit
      {"the quick brown fox", {"the quick", "brown fox"}},
      {"abcdefghijklmnopqrstuvwxyz", {"abcdefghij", "klmnopqrst", "uvwxyz"}},
      {"one\r\n\ntwo", {"one", "", "two"}},  // line ends kept, empty line kept
      {"a  b", {"a  b"}},                    // inner blanks kept
      {"words end  ", {"words end"}},        // trailing blanks dropped
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wrapText(c.text, 1000, font, m), c.lines) << c.text;
  }
}

TEST(ClipToWidth, KeepsTheWholeCharactersThatFit) {
  FixedTextMeasurer m;
  Font font{"Arial", 12};
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"exactly 10", "exactly 10"},
      {"Wolfeschlegelstein", "Wolfeschle"},
      {"M\xc3\xbcllerstra\xc3\x9f", "M\xc3\xbcllerstra"},  // never half a character
  };
  for (const auto& [text, clipped] : cases)
    EXPECT_EQ(clipToWidth(text, 1000, font, m), clipped) << text;
  EXPECT_EQ(clipToWidth("abc", 50, font, m), "");
}

}  // namespace
}  // namespace rt::report
