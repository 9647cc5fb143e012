// A value a message quotes is shown short, as it is, and counted in characters.
#include "runtime/core/quoted_value.h"

#include <gtest/gtest.h>

#include <string>

namespace rt {
namespace {

using namespace std::string_literals;

TEST(QuotedValue, ShortAsItIsAndCountedInCharacters) {
  const std::string sixty(60, 'x');
  const std::string x59(59, 'x');
  struct Case {
    std::string value;
    std::string quoted;
    size_t length;
  } cases[] = {
      {"", "\"\"", 0},
      {"BANK", "\"BANK\"", 4},
      {sixty, "\"" + sixty + "\"", 60},
      {sixty + "y", "\"" + sixty + "\u2026\"", 61},
      {std::string(10 << 20, 'A'), "\"" + std::string(60, 'A') + "\u2026\"", 10u << 20},
      // Characters, not bytes: "é" is two bytes, one character, never cut in two.
      {"LAT\xC3\xA9.CSV", "\"LAT\xC3\xA9.CSV\"", 8},
      {x59 + "\xC3\xA9", "\"" + x59 + "\xC3\xA9\"", 60},
      {x59 + "\xC3\xA9\xE2\x82\xAC", "\"" + x59 + "\xC3\xA9\u2026\"", 61},
      // A blank in front stays inside the quotes; what would not show is a "?".
      {"  BANK", "\"  BANK\"", 6},
      {"BA\0NK\t"s, "\"BA?NK?\"", 6},
      {"BA\xFF\xC3", "\"BA??\"", 4},
      // Nor do the characters that would break the line, hide text or turn the rest of the
      // message around: C1 (NEL), the line and paragraph separators, the bidirectional controls
      // (RLO, LRM, RLE, RLI), zero-width and format characters (ZWSP, BOM, soft hyphen, a tag).
      {"A\u0085B\u2028C\u2029D", "\"A?B?C?D\"", 7},
      {"evil\u202Egpj.exe", "\"evil?gpj.exe\"", 12},
      {"\u200E\u200F\u202B\u2067x\u2069", "\"????x?\"", 6},
      {"a\u200Bb\uFEFFc\u00ADd\U000E0041", "\"a?b?c?d?\"", 8},
      // Nor do the other characters drawn as nothing: the combining grapheme joiner, the Hangul
      // fillers, a Khmer inherent vowel, the variation selectors, a Mongolian one, the code points
      // kept beside the isolates and the specials, and those of the tag block, assigned or not.
      {"A\u034FB\u115F\u1160C\u3164D\uFFA0E", "\"A?B??C?D?E\"", 10},
      {"\u17B4\uFE00\uFE0F\u180B\u2065\uFFF0\U000E0000\U000E0100\U000E0FFF", "\"?????????\"", 9},
      // Characters that show as themselves stay: a no-break space, per mille, a Hangul letter
      // beside the filler, a letter beyond the basic plane, the first code point after the tags.
      {"1\u00A02\u2030\u3165\U0001D400\U000E1000", "\"1\u00A02\u2030\u3165\U0001D400\U000E1000\"",
       7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.substr(0, 70));
    EXPECT_EQ(quotedValue(c.value), c.quoted);
    EXPECT_EQ(quotedLength(c.value), c.length);
  }
  EXPECT_EQ(quotedWithLength("LAT\xC3\xA9.CSV"), "\"LAT\xC3\xA9.CSV\" (8 characters)");
  EXPECT_EQ(quotedWithLength("A"), "\"A\" (1 character)");
  // Bare, for a message whose wording shows the value without quotes: the same rule.
  EXPECT_EQ(shownValue("C\u202E1\u2028\x1B[0m\u0085"), "C?1??[0m?");
  EXPECT_EQ(shownValue(sixty + "y"), sixty + "\u2026");
}

// A host name too long to quote whole keeps its end, the domain that says whose server it is.
TEST(QuotedValue, AHostNameKeepsItsEnd) {
  const std::string host =
      "mail.office.example.relay-gateway-secure-eu-west-1.mailhost.other-example.net";
  ASSERT_EQ(host.size(), 77u);
  const std::string eighty = "mx." + host;
  ASSERT_EQ(eighty.size(), 80u);
  struct Case {
    std::string host, quoted;
  } cases[] = {
      {"smtp.example.com", "\"smtp.example.com\""},
      {std::string(60, 'h'), "\"" + std::string(60, 'h') + "\""},
      {eighty, "\"\u2026" + eighty.substr(20) + "\""},
      {host, "\"\u2026" + host.substr(17) + "\""},
      // What is not drawn as itself is a "?" here too, and counts as one character.
      {"\xFF\u202E" + std::string(60, 'h'), "\"\u2026" + std::string(60, 'h') + "\""},
      {std::string(59, 'h') + "\u202E\u2028", "\"\u2026" + std::string(58, 'h') + "??\""},
  };
  for (const Case& c : cases) EXPECT_EQ(quotedHostName(c.host), c.quoted) << c.host;
  EXPECT_NE(quotedHostName(host).find("eu-west-1.mailhost.other-example.net\""), std::string::npos);
}

TEST(QuotedValue, TellsWhetherAValueHoldsACharacterNotShown) {
  for (const char* shown : {"", "LAT\xC3\xA9.CSV", "1\u00A02\u2030", "BA\xFF"})
    EXPECT_FALSE(holdsUnshownCharacter(shown)) << shown;
  for (const char* unshown : {"A\tB", "A\x7F", "A\u0085", "A\u2028", "\u202Egnp.exe", "a\u200Db",
                              "\u2066x", "x\U000E007F", "AB\u3164CD053124.TXT", "A\u034FB"})
    EXPECT_TRUE(holdsUnshownCharacter(unshown)) << unshown;
}

}  // namespace
}  // namespace rt
