/*
 * Checks the string helpers against fixed inputs, putting accented UTF-8 text in each group to
 * show that widths, positions and cuts count characters rather than bytes. The sub and instring
 * cases are tables that are looped over, and each streams its inputs on failure so the failing row
 * can be found.
 */
#include "runtime/core/strings.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(StringsTest, FitClipAndJustifyCountCharactersNotBytes) {
  EXPECT_EQ(fit("abc", 5), "abc  ");
  EXPECT_EQ(fit("abcdef", 4), "abcd");
  EXPECT_EQ(fit("Müller AG", 3), "Mül");  // never cuts inside a character
  EXPECT_EQ(fit("Zoë", 5), "Zoë  ");
  EXPECT_EQ(clip("  a b  "), "  a b");
  EXPECT_EQ(leftJustify("  ab "), "ab   ");
  EXPECT_EQ(rightJustify(" ab  "), "   ab");
  // Six characters around a two-character body leave four blanks, split two and two.
  EXPECT_EQ(centerJustify("ab    "), "  ab  ");
  EXPECT_EQ(centerJustify(" é     "), "   é   ");
  EXPECT_EQ(charLength("Größe"), 5u);
}

TEST(StringsTest, SubClampsToTheString) {
  struct Case {
    const char* s;
    int start, length;
    const char* out;
  } cases[] = {
      {"abcdef", 2, 3, "bcd"}, {"abcdef", 5, 10, "ef"}, {"abcdef", 0, 3, "ab"},
      {"abcdef", 7, 1, ""},    {"abcdef", 2, 0, ""},    {"abcdef", 3, -1, ""},
      {"çàé", 2, 1, "à"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sub(c.s, c.start, c.length), c.out) << c.s << " " << c.start;
}

TEST(StringsTest, InstringSearchesByStepFromStart) {
  struct Case {
    const char* needle;
    const char* hay;
    int step, start, pos;
  } cases[] = {
      {"cd", "abcdef", 1, 1, 3}, {"x", "abcdef", 1, 1, 0}, {"ab", "abab", 1, 2, 3},
      {"b", "abab", 2, 1, 0},    {"b", "abab", 2, 2, 2},   {"", "abc", 1, 1, 0},
      {"a", "abab", -1, 4, 3},   {"é", "café", 1, 1, 4},   {"ef", "abcdef", 1, 9, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(instring(c.needle, c.hay, c.step, c.start), c.pos) << c.needle << " in " << c.hay;
}

TEST(StringsTest, CaseAndComparisons) {
  // ß has no capital form in mapCase and stays as it is, while é becomes É through the C3
  // byte-pair rule.
  EXPECT_EQ(upper("straße élan"), "STRAßE ÉLAN");
  // × is excluded from the mapping, so lower() leaves it alone.
  EXPECT_EQ(lower("ÀB×C"), "àb×c");
  EXPECT_TRUE(sameText("ABC  ", "ABC"));
  // Leading blanks count; only trailing ones are ignored.
  EXPECT_FALSE(sameText(" ABC", "ABC"));
  EXPECT_TRUE(sameTextNoCase("Émile ", "éMILE"));
  EXPECT_EQ(all("-", 3), "---");
}

}  // namespace
}  // namespace rt
