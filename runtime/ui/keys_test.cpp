/*
 * Checks that script key names parse to the expected codes, including signs and modifiers. It also
 * checks that every printable ASCII character survives ofChar, charOf, fromName and name in both
 * directions.
 */
#include "runtime/ui/keys.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace rt::ui::key {
namespace {

TEST(KeyNames, ReadAsTheScriptLanguageWritesThem) {
  struct Case {
    const char* name;
    std::optional<int> code;
  };
  // A lone digit is the digit key, while longer numbers are raw codes. A trailing '+' with nothing
  // after it, or an unknown modifier, gives nullopt.
  const Case cases[] = {
      {"Tab", 9},
      {"ShiftTab", 265},
      {"Shift+Tab", 265},
      {"a", 'A'},
      {"7", '7'},  // a lone digit is the digit key, not key code 7
      {"0", '0'},
      {"117", 117},
      {"734", 734},
      {"F2", F1 + 1},
      {"History", 734},
      {"Ctrl+", std::nullopt},
      {"Bogus+A", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(fromName(c.name), c.code) << c.name;
}

TEST(KeyNames, ASignNamesTheKeyThatTypesIt) {
  struct Case {
    const char* name;
    std::optional<int> code;
  };
  const Case cases[] = {
      {"-", Minus},
      {".", Period},
      {"/", Slash},
      {"'", Quote},
      {"\"", Shift + Quote},
      {"&", Shift + '7'},
      {"#", Shift + '3'},
      {",", Comma},
      {"+", Shift + Equals},
      {"Ctrl++", Ctrl + Shift + Equals},
      {"Shift+-", Shift + Minus},
      {"\\", Backslash},
      {" ", Space},
      {"A", 'A'},
      {"Shift+A", Shift + 'A'},
  };
  for (const auto& c : cases) EXPECT_EQ(fromName(c.name), c.code) << c.name;
}

// Every printable character has a key that types it, that key types nothing else, and a
// script can name it by the character itself.
TEST(TypedKeys, EveryPrintableCharacterTravelsThroughItsKey) {
  // Runs through every printable ASCII character, space to tilde.
  for (char c = ' '; c <= '~'; ++c) {
    const int k = ofChar(c);
    ASSERT_NE(k, 0) << c;
    EXPECT_EQ(charOf(k), c) << c << " types as key " << k;
    // A letter named alone gives the bare key even for a capital, because fromName ignores case.
    // The expected value therefore drops Shift for letters only.
    EXPECT_EQ(fromName(std::string(1, c)),
              std::isalpha(static_cast<unsigned char>(c)) ? k & 0xFF : k)
        << c;
    // name must produce a string that fromName turns back into the same code.
    EXPECT_EQ(fromName(name(k)), k) << name(k);
  }
  struct Case {
    int code;
    char typed;
  };
  // Modifier combinations, Shift+Space, non-typing keys and out-of-range codes must all type
  // nothing.
  const Case others[] = {
      {Ctrl + 'A', 0},
      {Alt + Minus, 0},
      {Ctrl + Shift + '7', 0},
      {Shift + Space, 0},
      {Tab, 0},
      {Insert, 0},
      {Delete, 0},
      {Up, 0},
      {History, 0},
      {F1, 0},
      {0x800 + 'A', 0},
      {-1, 0},
  };
  for (const auto& o : others) EXPECT_EQ(charOf(o.code), o.typed) << o.code;
  EXPECT_EQ(ofChar('\t'), 0);
  EXPECT_EQ(ofChar(static_cast<char>(0xE9)), 0);
}

}  // namespace
}  // namespace rt::ui::key
