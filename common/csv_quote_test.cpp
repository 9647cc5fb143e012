/*
 * Checks EscapeCSVQuotes against a table of fields: trailing blanks are clipped, quotes doubled,
 * and commas, inner blanks and line breaks kept. A field of 1,500 quotes doubles to 3,000 with
 * nothing cut.
 */
#include "common/csv_quote.h"

#include <gtest/gtest.h>

namespace {

TEST(EscapeCSVQuotes, ClipsTrailingBlanksAndDoublesQuotes) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"abc   ", "abc"},
      {"\"", "\"\""},
      {"\"Big\" Joe's   ", "\"\"Big\"\" Joe's"},
      {"    ", ""},
      {"", ""},
      {"Smith, John", "Smith, John"},
      {"  lead and  inner ", "  lead and  inner"},
      {"line\r\nbreak", "line\r\nbreak"},
  };
  for (const auto& c : cases) EXPECT_EQ(cmn::EscapeCSVQuotes(c.in), c.out) << c.in;
}

TEST(EscapeCSVQuotes, LongFieldsAreNeverCut) {
  std::string quotes(1500, '"');
  EXPECT_EQ(cmn::EscapeCSVQuotes(quotes + "  "), std::string(3000, '"'));
}

}  // namespace
