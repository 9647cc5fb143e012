#include "runtime/core/picture.h"

#include <gtest/gtest.h>

#include "runtime/core/date_time.h"

namespace rt {
namespace {

Value dec(const char* s) {
  return Value(*Decimal::parse(s));
}

struct FormatCase {
  const char* picture;
  Value value;
  std::string shown;
};

TEST(PictureTest, FormatsEveryPictureInUse) {
  // Dates are built with makeDate in month, day, year order, the same order readDate passes to it.
  const Value jan5 = Value(makeDate(1, 5, 2026));
  const Value dec31 = Value(makeDate(12, 31, 1999));
  // The widths count padding too. For "n-12.2", 99999999.99 would take 13 characters with commas,
  // so they are dropped to fit 12. 9999999999.99 needs 13 even without them and shows hashes. "N4"
  // of 1234 would be "1,234", five characters, so it shows "1234". "n09B" zero-fills without
  // commas. "@T3" of 0:05 shows hour 0 as "12:05AM".
  const FormatCase cases[] = {
      // amounts: right-aligned, grouping commas, floating leading minus
      {"@n-14.2", dec("-1234.5"), "     -1,234.50"},
      {"@n-14.2", dec("1234.5"), "      1,234.50"},
      {"n-14.2", dec("0"), "          0.00"},
      {"n-14.2", dec("0.5"), "          0.50"},
      {"N-12.2", dec("-0.004"), "        0.00"},  // rounds to zero: no minus
      {"N-12.2", dec("1.005"), "        1.01"},   // half away from zero
      {"N-12.2", dec("-1.005"), "       -1.01"},
      {"n-12.2", dec("9999999999.99"), "############"},  // 13 characters even without commas
      {"n-12.2", dec("99999999.99"), " 99999999.99"},    // commas dropped rather than hiding it
      {"n-12.2", dec("-999999.99"), " -999,999.99"},
      {"n-12.2", dec("-9999999.99"), " -9999999.99"},
      {"n-15.2", dec("-1234567.891"), "  -1,234,567.89"},
      {"@n-17.2", dec("-1234567890.2"), "-1,234,567,890.20"},
      {"@n-18.2", dec("1000000"), "      1,000,000.00"},
      {"n-16.2", dec("-5"), "           -5.00"},
      {"n-13.2", dec("100"), "       100.00"},
      {"N-10.2", dec("99999.99"), " 99,999.99"},
      {"N-14.2", Value(12), "         12.00"},
      {"N-17.2", Value("42.125"), "            42.13"},
      {"n-10.2", Value(), "      0.00"},
      {"n-7", Value(3), "      3"},
      {"n-7", Value(-1234), " -1,234"},
      // blank when zero
      {"n-12.2B", dec("0.00"), "            "},
      {"n-12.2B", dec("0.001"), "            "},  // zero once rounded
      {"n-12.2B", dec("-7.5"), "       -7.50"},
      {"N-12.2B", dec("1"), "        1.00"},
      {"n-13.2B", dec("0"), "             "},
      {"n-14.2B", dec("3"), "          3.00"},
      {"n-17.2B", dec("0"), "                 "},
      {"N-10.2B", dec("-10"), "    -10.00"},
      {"n-8.3B", dec("1.2345"), "   1.235"},
      {"n6.2B", dec("12.5"), " 12.50"},
      {"n7.2B", dec("0"), "       "},
      {"N14.5B", dec("15.123456"), "      15.12346"},
      {"N14.5B", dec("0"), "              "},
      // no sign in the picture: a negative still shows its minus
      {"N7.2", dec("-1.5"), "  -1.50"},
      {"N7.2", dec("40"), "  40.00"},
      {"N10.2", dec("1234"), "  1,234.00"},
      {"n10.2", dec("0.99"), "      0.99"},
      {"N13.2", dec("1234567.8"), " 1,234,567.80"},
      // underscore: no grouping
      {"N_9.2B", dec("1234.5"), "  1234.50"},
      {"N_9.2B", dec("0"), "         "},
      {"n_8.2B", dec("-99.1"), "  -99.10"},
      // whole numbers and zero fill
      {"N6", Value(12345), "12,345"},
      {"n6", Value(7), "     7"},
      {"N4", Value(12), "  12"},
      {"@N4", Value(1234), "1234"},
      {"N3", Value(100), "100"},
      {"N1", Value(3), "3"},
      {"n13", Value(1234567), "    1,234,567"},
      {"@N2", Value(5), " 5"},
      {"N03", Value(7), "007"},
      {"@N09", Value(1234), "000001234"},
      {"n09B", Value(1234), "000001234"},
      {"n09B", Value(0), "         "},
      {"@n09B@E(,,,09F5000H)", Value(5), "000000005"},  // list-format tail ignored
      {"N-7.2~%~B", dec("7.65"), "  7.65%"},
      {"N-7.2~%~B", dec("100"), "100.00%"},
      {"N-7.2~%~B", dec("0"), "       "},
      // dates and times
      {"@d1", jan5, "01/05/26"},
      {"D1", dec31, "12/31/99"},
      {"@D1", jan5, "01/05/26"},
      {"@d2", jan5, "01/05/2026"},
      {"d2", Value(4), "01/01/1801"},
      {"@d1", Value(0), "        "},  // no date shows blank
      {"@d1b", Value(0), "        "},
      {"@d2", Value(0), "          "},
      {"@d1b", jan5, "01/05/26"},
      {"T3", Value(makeTime(17, 30, 0)), "05:30PM"},
      {"@T3", Value(makeTime(0, 5, 0)), "12:05AM"},
      {"T3", Value(makeTime(12, 0, 0)), "12:00PM"},
      {"T3", Value(0), "       "},
      {"T1", Value(makeTime(9, 7, 59)), "09:07"},
      // patterns
      {"P(###)###-####P", Value(5551234567LL), "(555)123-4567"},
      {"P(###)###-####P", Value("555 123 4567"), "(555)123-4567"},
      {"P(###)###-####P", Value(1234567), "(000)123-4567"},
      {"P(###)###-####P", Value(123456789012LL), "#############"},
      {"@P#########PB", Value(1042), "000001042"},
      {"@P#########PB", Value(0), "         "},
      // strings
      {"s12", Value("ABC"), "ABC         "},
      {"@s3", Value("ABCD"), "ABC"},
      {"@S40", Value("x"), "x" + std::string(39, ' ')},
      {"s9", Value(42), "42       "},
      {"s2@E(,,,09F5000H)", Value("TXX"), "TX"},
  };
  // Each failure names the picture and the value's text, so the row in the table can be found;
  // EXPECT lets one run report every mismatching row.
  for (const FormatCase& c : cases)
    EXPECT_EQ(format(c.value, c.picture), c.shown) << c.picture << " of " << c.value.toString();
}

TEST(PictureTest, NumberTooWideForItsPictureShowsHashes) {
  // "N6" has no room for commas. 1234567 is seven digits and shows six hashes, while 123456 is
  // shown without commas rather than hidden.
  EXPECT_EQ(format(Value(1234567), "N6"), "######");
  EXPECT_EQ(format(Value(123456), "N6"), "123456");
  EXPECT_EQ(format(Value(12345), "N4"), "####");
  // Zero fill turns grouping off, and 1000 still needs four places against a width of three.
  EXPECT_EQ(format(Value(1000), "N03"), "###");
  // The minus counts toward the width: -5 needs two characters in a one-character picture.
  EXPECT_EQ(format(Value(-5), "n1"), "#");
  // "-100.00%" is eight characters against a width of seven, so the '%' suffix counts toward the
  // width too.
  EXPECT_EQ(format(dec("-100"), "N-7.2~%~B"), "#######");
}

TEST(PictureTest, OtherSignStyles) {
  // A trailing minus keeps its place: a positive value ends in a blank so it lines up with
  // negatives in a column.
  EXPECT_EQ(format(dec("-1234.5"), "n12.2-"), "   1,234.50-");
  EXPECT_EQ(format(dec("1234.5"), "n12.2-"), "   1,234.50 ");
  // Parentheses take one place on each side, and a positive value shows a blank in both.
  EXPECT_EQ(format(dec("-12"), "n(10.2)"), "   (12.00)");
  EXPECT_EQ(format(dec("12"), "n(10.2)"), "    12.00 ");
  // With zero fill the minus is fixed text: width 6 less 1 leaves five digit places, giving
  // "00012" after the minus.
  EXPECT_EQ(format(dec("-12"), "n-06"), "-00012");
  EXPECT_EQ(format(dec("12.5"), "n$10.2"), "    $12.50");
  EXPECT_EQ(format(Value(1500), "@e12.2"), "    1.50e+03");
  EXPECT_EQ(format(Value(-0.000123), "@e12.2"), "   -1.23e-04");
  // The two-place mantissa of 1.5e300 is "1.50e+300", nine characters, so an eight-wide picture
  // shows hashes.
  EXPECT_EQ(format(Value(1.5e300), "@e8.2"), "########");
}

TEST(PictureTest, WidthAndKind) {
  struct Case {
    const char* picture;
    Picture::Kind kind;
    int width;
  } cases[] = {
      {"@n-14.2", Picture::Kind::Number, 14},
      {"@d1", Picture::Kind::CalendarDate, 8},
      {"d2", Picture::Kind::CalendarDate, 10},
      {"T3", Picture::Kind::TimeOfDay, 7},
      {"T1", Picture::Kind::TimeOfDay, 5},
      {"@s30", Picture::Kind::String, 30},
      {"@P(###)###-####P", Picture::Kind::Pattern, 13},
      {"@e12.2", Picture::Kind::Scientific, 12},
      {"N-7.2~%~B", Picture::Kind::Number, 7},
  };
  for (const Case& c : cases) {
    // Parsing alone must report the width, since callers size entry fields from it. For a pattern
    // that is the length of the text between the P's, 13 for "(###)###-####".
    const Picture p = Picture::parse(c.picture);
    EXPECT_EQ(p.kind(), c.kind) << c.picture;
    EXPECT_EQ(p.width(), c.width) << c.picture;
  }
}

struct ReadCase {
  const char* picture;
  const char* typed;
  // An expected nullopt means deformat must refuse the text. Any value means it must read to that
  // value with the same kind.
  std::optional<Value> value;  // nullopt: cannot be read
};

TEST(PictureTest, ReadsWhatUsersType) {
  const Value jan5 = Value(makeDate(1, 5, 2026));
  // Date rows cover both run-together lengths, four-digit years under a two-digit style, the 49/50
  // century split and a refused leap day in 2023. Time rows show that blanks separate date parts
  // but not time parts: "9 30" is refused while "9 : 30" reads. Blank text reads as zero for
  // numbers, dates, times and patterns.
  const ReadCase cases[] = {
      {"@n-14.2", "1,234.50", dec("1234.50")},
      {"@n-14.2", "  -1,234.5 ", dec("-1234.50")},
      {"n-17.2", "(12.00)", dec("-12.00")},
      {"n-17.2", "12.00-", dec("-12.00")},
      {"n-18.2", "1.005", dec("1.01")},
      {"n-18.2", "", dec("0.00")},
      {"n-18.2", "12abc", std::nullopt},
      {"n-18.2", "1.2.3", std::nullopt},
      {"n-18.2", "--5", std::nullopt},
      {"N-7.2~%~B", "7.65%", dec("7.65")},
      {"N_9.2B", "1234.5", dec("1234.50")},
      {"@N09", "000001234", Value(1234)},
      {"N4", "12", Value(12)},
      {"@d1", "1/5/26", jan5},
      {"@d1", "01/05/2026", jan5},
      {"@d1", "010526", jan5},
      {"@d2", "01052026", jan5},
      {"@d2", "1-5-26", jan5},
      {"@d2", "1 / 5 / 2026", jan5},  // blanks on either side of a separator
      {"@d1", "01 -05- 26", jan5},
      {"@d1", "1 5 26", jan5},
      {"@d1", "1//5/26", std::nullopt},
      {"@d1", "1/5/26/", std::nullopt},
      {"@d1", "/1/5/26", std::nullopt},
      {"d2", "12/31/49", Value(makeDate(12, 31, 2049))},
      {"d2", "1/1/50", Value(makeDate(1, 1, 1950))},
      {"@d1b", "", Value(0)},
      {"@d1", "2/29/2023", std::nullopt},
      {"@d1", "2/29/2024", Value(makeDate(2, 29, 2024))},
      {"@d1", "13/01/26", std::nullopt},
      {"@d1", "1/32/26", std::nullopt},
      {"@d1", "1/5", std::nullopt},
      {"@d1", "abc", std::nullopt},
      {"@d1", "12345", std::nullopt},
      {"T3", "5:30PM", Value(makeTime(17, 30, 0))},
      {"T3", "12:05 am", Value(makeTime(0, 5, 0))},
      {"T3", "17:30", Value(makeTime(17, 30, 0))},
      {"T1", "0930", Value(makeTime(9, 30, 0))},
      {"T1", "", Value(0)},
      {"T1", "24:00", std::nullopt},
      {"T3", "13:00PM", std::nullopt},
      {"T1", "9:75", std::nullopt},
      {"T1", "9 : 30", Value(makeTime(9, 30, 0))},
      {"T1", "9 30", std::nullopt},
      {"T1", "9::30", std::nullopt},
      {"P(###)###-####P", "(555)123-4567", Value(5551234567LL)},
      {"P(###)###-####P", "5551234567", Value(5551234567LL)},
      {"P(###)###-####P", "555-123-45678", std::nullopt},
      {"@P#########PB", "", Value(0)},
      {"@P#########PB", "12x", std::nullopt},
      {"@s12", "ABCDEFGHIJKLMNOP", Value("ABCDEFGHIJKL")},
      {"@s3", "ab", Value("ab")},
      {"@e12.2", "1.5e3", Value(1500.0)},
  };
  for (const ReadCase& c : cases) {
    const std::optional<Value> got = deformat(c.typed, c.picture);
    // ASSERT ends the test on a presence mismatch, so the dereferences below never touch an empty
    // optional.
    ASSERT_EQ(got.has_value(), c.value.has_value()) << c.picture << " <- '" << c.typed << "'";
    if (got) {
      // Both text and kind are checked. "N4" must read "12" as a whole number, because readNumber
      // returns an integer when places is 0, while "n-18.2" of "" must give a decimal zero with
      // two places.
      EXPECT_EQ(got->toString(), c.value->toString()) << c.picture << " <- '" << c.typed << "'";
      EXPECT_EQ(got->kind(), c.value->kind()) << c.picture << " <- '" << c.typed << "'";
    }
  }
}

TEST(PictureTest, FormattedValuesReadBackUnchanged) {
  // Every shown text is left empty here; the text to read back comes from format itself. The rows
  // cover a trailing minus, parentheses, a '%' suffix, zero fill, a leap day in 1804 and a
  // twelve-hour time.
  const FormatCase cases[] = {
      {"@n-14.2", dec("-1234.50"), ""},
      {"n-17.2", dec("98765432.10"), ""},
      {"N-7.2~%~B", dec("-3.25"), ""},
      {"n12.2-", dec("-5.00"), ""},
      {"n(10.2)", dec("-5.00"), ""},
      {"@N09", Value(42), ""},
      {"@d1", Value(makeDate(7, 4, 2030)), ""},
      {"@d2", Value(makeDate(2, 29, 1804)), ""},
      {"T3", Value(makeTime(23, 59, 0)), ""},
      {"P(###)###-####P", Value(8005550100LL), ""},
  };
  for (const FormatCase& c : cases) {
    const std::string shown = format(c.value, c.picture);
    const std::optional<Value> back = deformat(shown, c.picture);
    ASSERT_TRUE(back.has_value()) << c.picture << " '" << shown << "'";
    // The values are compared with compare, so only equal values are required, not equal text from
    // toString.
    EXPECT_EQ(compare(*back, c.value), 0) << c.picture << " '" << shown << "'";
  }
}

}  // namespace
}  // namespace rt
