// Text made fit for plain-character files: control characters blanked, letters spelt in ASCII.
#include "runtime/core/ascii_text.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(AsciiText, ControlsBecomeBlanksAndLettersLoseTheirAccents) {
  struct Case {
    const char* text;
    const char* ascii;
  };
  const Case cases[] = {
      {"Smith & Sons", "Smith & Sons"},
      {"Line\r\nBreak\tTab", "Line  Break Tab"},
      {"Caf\xC3\xA9 Stra\xC3\x9F"
       "e",
       "Cafe Strasse"},  // é, ß
      {"\xC3\x86sir \xC5\x81\xC3\xB3\x64\xC5\xBA \xC5\x92uvre",
       "AEsir Lodz OEuvre"},  // Æ, Ł ó ź, Œ
      {"\xC3\x85ngstr\xC3\xB6m \xC3\x91"
       "and\xC3\xBA",
       "Angstrom Nandu"},
      {"\xE2\x80\x9CQuoted\xE2\x80\x9D \xE2\x80\x93 it\xE2\x80\x99s", "\"Quoted\" - it's"},
      {"\xE6\x97\xA5\xE6\x9C\xAC \xE2\x82\xAC"
       "5",
       "?? ?5"},  // CJK, euro sign
      {"C1\xC2\x85"
       "NEL\xE2\x80\xA8LS\x7F",
       "C1 NEL LS "},       // NEL, line separator, DEL
      {"Jos\xE9", "Jose"},  // Windows-1252 bytes
  };
  for (const Case& c : cases) EXPECT_EQ(toAscii(c.text), c.ascii) << c.text;
}

TEST(AsciiText, BlankingControlsKeepsEveryOtherCharacter) {
  EXPECT_EQ(blankControlCharacters("Caf\xC3\xA9\r\nNord\x01"
                                   "\xC2\x85"),
            "Caf\xC3\xA9  Nord  ");
  EXPECT_EQ(blankControlCharacters("plain"), "plain");
}

}  // namespace
}  // namespace rt
