/*
 * Table-driven checks of the statement texts: every mapped type digit and some unmapped ones,
 * message blocks with empty or space-only notes, range texts, and each report order code including
 * unknown ones.
 */
#include "zorpel/statements/engine/statement_texts.h"

#include <gtest/gtest.h>

namespace zorpel {
namespace {

TEST(StatementTexts, EveryTypeDigitHasItsLetterAndOthersHaveNone) {
  const std::pair<char, char> known[] = {{'1', 'I'}, {'2', 'P'}, {'3', 'C'}, {'4', 'P'},
                                         {'5', 'D'}, {'6', 'C'}, {'8', 'F'}, {'9', 'A'}};
  for (auto [digit, letter] : known) EXPECT_EQ(typeLetterFor(digit), letter) << digit;
  // 7 is the one digit from 1 to 9 without a letter, and 0 lies outside the mapped set.
  for (char digit : {'0', '7', ' ', 'X'}) EXPECT_FALSE(typeLetterFor(digit).has_value()) << digit;
  EXPECT_EQ(unknownTypeText('7'), "Unknown Type: 7");
}

TEST(StatementTexts, MessageBlockSqueezesBlankLinesUp) {
  struct Case {
    const char* note1;
    const char* note2;
    const char* message;
    std::array<const char*, 3> expected;
  };
  const Case cases[] = {
      {"Note one", "Note two", "Thanks", {"Note one", "Note two", "Thanks"}},
      {"", "Note two", "Thanks", {"Note two", "Thanks", ""}},
      {"   ", "", "Thanks", {"Thanks", "", ""}},
      {"Note one", "  ", "Thanks", {"Note one", "Thanks", ""}},
      {"", "", "", {"", "", ""}},
  };
  for (const Case& c : cases) {
    const TextBlock block = messageBlock(c.note1, c.note2, c.message);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(block[i], c.expected[i]) << c.note1 << "|" << c.note2;
    for (int i = 3; i < 6; ++i) EXPECT_EQ(block[i], "");
  }
  // Lines keep their order when several blanks sit between them; text is kept to 50.
  TextBlock lines{"", "a", "", "", "b", ""};
  squeezeBlankLines(lines);
  EXPECT_EQ(lines, (TextBlock{"a", "b", "", "", "", ""}));
  // A 60-character note is cut to its first 50 characters before squeezing.
  EXPECT_EQ(messageBlock(std::string(60, 'x'), "", "")[0].size(), 50u);
}

TEST(StatementTexts, RunTextsAndOrderCodes) {
  EXPECT_EQ(rangeText("", "05"), "All");
  EXPECT_EQ(rangeText("01", "05"), "01-05");
  // Both sides are trimmed at each end before the dash joins them.
  EXPECT_EQ(rangeText(" RT ", "WHL "), "RT-WHL");
  struct Case {
    char code;
    const char* text;
    bool known;
  };
  const Case cases[] = {{'C', "Customer Code Order", true},  {'S', "Sort Name Order", true},
                        {'N', "Customer Name Order", true},  {'Z', "Zip Code Order", true},
                        {'Q', "Customer Code Order", false}, {' ', "Customer Code Order", false}};
  for (const Case& c : cases) {
    const OrderText t = reportOrderText(c.code);
    EXPECT_EQ(t.text, c.text) << c.code;
    EXPECT_EQ(t.known, c.known) << c.code;
  }
  // Only S takes the caller's text; the other codes ignore it.
  EXPECT_EQ(reportOrderText('S', "Customer Sort Order").text, "Customer Sort Order");
  EXPECT_EQ(unknownOrderText('Q'), "Unknown Report Order(Q). Using Customer Code");
}

}  // namespace
}  // namespace zorpel
