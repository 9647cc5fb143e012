/*
 * Tests for rt::Decimal, a fixed-point number: parsing keeps the written scale, rounding goes half
 * away from zero, sums and products stay exact up to 18 places, division gives nine places,
 * overflow throws rather than wraps, and comparison goes by value across scales. Each case builds
 * values from text and checks the printed result, so toString is the common check throughout.
 */
#include "runtime/core/decimal.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace rt {
namespace {

// Dereferences the parse result unchecked, so it is only for literals known to parse; rejected
// inputs go through Decimal::parse directly in the parsing test.
Decimal D(const char* s) {
  return *Decimal::parse(s);
}

TEST(DecimalTest, ParsesAndPrintsKeepingScale) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"-1234.50", "-1234.50"},
      {" 12 ", "12"},
      {".5", "0.5"},
      {"+3", "3"},
      {"-0.05", "-0.05"},
      {"0", "0"},
      {"007.10", "7.10"},
      {"9223372036854775807", "9223372036854775807"},
      {"1.0000000000000000005", "1.000000000000000001"},  // beyond 18 places: rounded
  };
  for (const Case& c : cases) {
    auto d = Decimal::parse(c.in);
    ASSERT_TRUE(d.has_value()) << c.in;
    EXPECT_EQ(d->toString(), c.out) << c.in;
  }
  // A lone sign or point, a second point, separators, exponents and a sign split from its digits
  // are refused, as is one past the largest long long, so the unscaled value must fit in 64 bits.
  for (const char* bad :
       {"", " ", "-", ".", "1.2.3", "12abc", "1,234", "1e3", "9223372036854775808", "- 1"})
    EXPECT_FALSE(Decimal::parse(bad).has_value()) << bad;
}

TEST(DecimalTest, RoundsHalfAwayFromZero) {
  struct Case {
    const char* in;
    int places;
    const char* out;
  } cases[] = {
      {"2.345", 2, "2.35"}, {"-2.345", 2, "-2.35"}, {"2.344", 2, "2.34"},
      {"0.5", 0, "1"},      {"-0.5", 0, "-1"},      {"1.005", 2, "1.01"},
      {"12", 2, "12.00"},   {"-0.004", 2, "0.00"},  {"99.995", 2, "100.00"},
  };
  // 99.995 carries into a new integer digit (100.00), and -0.004 rounds to zero, printed without a
  // minus sign.
  for (const Case& c : cases)
    EXPECT_EQ(D(c.in).rounded(c.places).toString(), c.out) << c.in << " @" << c.places;
}

TEST(DecimalTest, ArithmeticIsExact) {
  EXPECT_EQ((D("0.10") + D("0.2")).toString(), "0.30");
  EXPECT_EQ((D("100.00") - D("0.01")).toString(), "99.99");
  // Scales add under multiplication: two places times four places gives the six-place 94.443840.
  EXPECT_EQ((D("1234.56") * D("0.0765")).toString(), "94.443840");
  EXPECT_EQ((D("-3.5") * 2).toString(), "-7.0");
  // A product beyond 18 places is rounded once, from its exact value.
  EXPECT_EQ((D("0.0000000449") * D("0.0000000001")).toString(), "0.000000000000000004");
  EXPECT_EQ((D("-0.0000000449") * D("0.0000000001")).toString(), "-0.000000000000000004");
  // The exact product 0.00000000000000000450 has a 5 in the 19th place and rounds up, while ...449
  // rounds down; rounding in two steps would have carried the 9 into the 4 first.
  EXPECT_EQ((D("0.0000000450") * D("0.0000000001")).toString(), "0.000000000000000005");
  Decimal total;
  // A thousand additions of 0.01 land exactly on 10, with no accumulated binary error.
  for (int i = 0; i < 1000; ++i) total += D("0.01");
  EXPECT_EQ(total, Decimal(10));
  EXPECT_EQ((-D("1.50")).toString(), "-1.50");
}

TEST(DecimalTest, DivisionGivesNinePlacesRoundedAndRefusesZero) {
  EXPECT_EQ((Decimal(1) / Decimal(3)).toString(), "0.333333333");
  // 0.6666... rounds at the ninth place to ...667, and the negative quotient rounds symmetrically.
  EXPECT_EQ((Decimal(2) / Decimal(3)).toString(), "0.666666667");
  EXPECT_EQ((Decimal(-2) / Decimal(3)).toString(), "-0.666666667");
  EXPECT_EQ((D("100.00") / D("0.25")).toString(), "400.000000000");
  // 1 / 0.000000000000000003 is 333333333333333333.333..., a quotient that still fits; rounded to
  // no places it keeps its 18 threes.
  EXPECT_EQ((D("1") / D("0.000000000000000003")).rounded(0).toString(), "333333333333333333");
  EXPECT_THROW(Decimal(1) / Decimal(), std::domain_error);
  EXPECT_THROW(Decimal(1) / D("0.00"), std::domain_error);
}

TEST(DecimalTest, OverflowThrowsInsteadOfWrapping) {
  const Decimal big(std::numeric_limits<long long>::max());
  EXPECT_THROW(big + 1, std::overflow_error);
  EXPECT_THROW(-big - 2, std::overflow_error);
  EXPECT_THROW(big * 2, std::overflow_error);
  // The units are already the largest long long at two places; three places would need ten times
  // that.
  EXPECT_THROW(D("92233720368547758.07").rounded(3), std::overflow_error);
  // The negation of the minimum long long has no representable result, though the minimum itself
  // prints.
  EXPECT_THROW(-Decimal(std::numeric_limits<long long>::min()), std::overflow_error);
  EXPECT_EQ(Decimal(std::numeric_limits<long long>::min()).toString(), "-9223372036854775808");
}

TEST(DecimalTest, ComparesByValueAcrossScales) {
  EXPECT_EQ(D("1.50"), D("1.5"));
  EXPECT_LT(D("-0.01"), Decimal());
  EXPECT_GT(D("10.001"), D("10.00"));
  EXPECT_LT(D("999999999.999999999"), D("1000000000"));
}

TEST(DecimalTest, FitsAndConversions) {
  EXPECT_TRUE(D("999999999.99").fits(11, 2));
  EXPECT_FALSE(D("999999999.995").fits(11, 2));  // rounds to 1000000000.00
  EXPECT_TRUE(D("-12345.678").fits(7, 2));
  // -12345.678 rounds to -12345.68, seven digits with the sign not counted; 123456.00 needs eight.
  EXPECT_FALSE(D("123456").fits(7, 2));
  // toInt truncates toward zero on both sides.
  EXPECT_EQ(D("-7.99").toInt(), -7);
  EXPECT_EQ(D("7.99").toInt(), 7);
  EXPECT_DOUBLE_EQ(D("0.1").toDouble(), 0.1);
  EXPECT_EQ(Decimal::fromUnits(-123450, 2).toString(), "-1234.50");
  EXPECT_EQ(D("12.500").normalized().toString(), "12.5");
  EXPECT_EQ(D("-0.05").sign(), -1);
}

}  // namespace
}  // namespace rt
