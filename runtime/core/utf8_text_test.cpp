/*
 * Checks that toValidUtf8 keeps well-formed UTF-8 as it is and turns each byte that fits no valid
 * sequence into one character, the one the Windows code page gives that byte.
 */
#include "runtime/core/utf8_text.h"

#include <gtest/gtest.h>

#include "runtime/core/strings.h"

namespace rt {
namespace {

TEST(Utf8TextTest, ValidTextIsKeptAndEveryStrayByteBecomesItsWindowsCharacter) {
  struct Case {
    const char* name;
    std::string in, out;
  } cases[] = {
      {"plain", "Acme Ltd", "Acme Ltd"},
      {"valid accents",
       "Z\xC3\xBC"
       "rich \xE2\x82\xAC",
       "Z\xC3\xBC"
       "rich \xE2\x82\xAC"},
      {"Latin-1 e acute", "A\xE9", "A\xC3\xA9"},
      {"Windows euro and quotes", "\x80 \x93x\x94", "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"},
      {"undefined Windows byte", "\x81", "\xC2\x81"},
      {"cut sequence at the end", "ab\xC3", "ab\xC3\x83"},
      {"stray continuation", "\xA9 2024", "\xC2\xA9 2024"},
      {"overlong slash", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
      {"valid after invalid", "\xE9\xC3\xA9", "\xC3\xA9\xC3\xA9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toValidUtf8(c.in), c.out) << c.name;
    EXPECT_TRUE(isValidUtf8(toValidUtf8(c.in))) << c.name;
    // The checker and the converter must agree: an input is valid exactly when converting it
    // changes nothing.
    EXPECT_EQ(isValidUtf8(c.in), c.in == c.out) << c.name;
  }
  // One character per stray byte: fixed-width fields keep their width.
  EXPECT_EQ(charLength(toValidUtf8("\x93"
                                   "Caf\xE9\x94")),
            6u);
  std::string s = "A\xE9";
  // makeValidUtf8 converts in place and returns whether it changed anything, so the second call on
  // the now valid text returns false.
  EXPECT_TRUE(makeValidUtf8(s));
  EXPECT_EQ(s, "A\xC3\xA9");
  EXPECT_FALSE(makeValidUtf8(s));
}

}  // namespace
}  // namespace rt
