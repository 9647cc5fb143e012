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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.substr(0, 70));
    EXPECT_EQ(quotedValue(c.value), c.quoted);
    EXPECT_EQ(quotedLength(c.value), c.length);
  }
  EXPECT_EQ(quotedWithLength("LAT\xC3\xA9.CSV"), "\"LAT\xC3\xA9.CSV\" (8 characters)");
  EXPECT_EQ(quotedWithLength("A"), "\"A\" (1 character)");
}

}  // namespace
}  // namespace rt
