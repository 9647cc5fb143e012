/*
 * Checks how Value reads strings as numbers, prints numbers, decides truth, and chooses between
 * numeric and text order in compare, including that compare gives the opposite sign when its
 * operands swap.
 */
#include "runtime/core/value.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace rt {
namespace {

TEST(ValueTest, StringsConvertFromTheirLeadingNumber) {
  struct Case {
    const char* s;
    int64_t asInt;
    const char* asDecimal;
  } cases[] = {
      {"12abc", 12, "12"}, {"", 0, "0"},      {"  -3.75 ", -3, "-3.75"}, {"abc", 0, "0"},
      {"+7", 7, "7"},      {"1,234", 1, "1"}, {"0.50xyz", 0, "0.50"},
  };
  // "1,234" stops at the comma and reads as 1; "0.50xyz" keeps the trailing zero of its fraction
  // as decimal "0.50".
  for (const Case& c : cases) {
    EXPECT_EQ(Value(c.s).toInt(), c.asInt) << c.s;
    EXPECT_EQ(Value(c.s).toDecimal().toString(), c.asDecimal) << c.s;
  }
}

TEST(ValueTest, NumbersPrintPlainly) {
  EXPECT_EQ(Value(12).toString(), "12");
  EXPECT_EQ(Value(*Decimal::parse("12.50")).toString(), "12.50");
  EXPECT_EQ(Value(0.1).toString(), "0.1");
  EXPECT_EQ(Value(3.0).toString(), "3");
  EXPECT_EQ(Value().toString(), "");
  EXPECT_EQ(Value(0.1).toDecimal(), *Decimal::parse("0.1"));
  EXPECT_EQ(Value(-2.99).toInt(), -2);
  EXPECT_EQ(Value(*Decimal::parse("-2.99")).toInt(), -2);
  // 4000000000u takes the unsigned int constructor, which widens to int64 with no overflow check
  // needed.
  EXPECT_EQ(Value(4000000000u).toInt(), 4000000000LL);  // an unsigned 32-bit check number
  // The largest unsigned long long is above INT64_MAX, so the constructor throws.
  EXPECT_THROW(Value(18446744073709551615ULL), std::overflow_error);
}

TEST(ValueTest, Truth) {
  EXPECT_FALSE(Value().isTrue());
  EXPECT_FALSE(Value(0).isTrue());
  EXPECT_FALSE(Value(*Decimal::parse("0.00")).isTrue());
  EXPECT_FALSE(Value("   ").isTrue());
  EXPECT_TRUE(Value("0").isTrue());
  EXPECT_TRUE(Value(-1).isTrue());
  EXPECT_TRUE(Value(0.001).isTrue());
}

TEST(ValueTest, CompareNumericallyWhenBothReadAsNumbersElseAsText) {
  const Value dec = Value(*Decimal::parse("10.50"));
  struct Case {
    Value a, b;
    int sign;
  } cases[] = {
      {Value(9), Value(10), -1},
      {Value("9"), Value(10), -1},
      {Value(" 10.5 "), dec, 0},
      {Value("9"), Value("10"), 1},  // two strings compare as text
      {Value("ABC  "), Value("ABC"), 0},
      {Value("abc"), Value("ABC"), 1},
      {Value(), Value(""), 0},
      {Value(), Value(0), 0},
      {Value(0.1), Value(*Decimal::parse("0.1")), 0},
      {Value("x"), Value(5), 1},
      {Value(-1), Value(*Decimal::parse("-0.5")), -1},
  };
  for (const Case& c : cases) {
    const int r = compare(c.a, c.b);
    // The sign is normalised with (r > 0) - (r < 0); "x" against 5 compares as text because "x"
    // does not look numeric.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a.toString() << " vs " << c.b.toString();
    // Each case is also checked with its operands swapped, expecting the opposite sign.
    const int back = compare(c.b, c.a);
    EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b.toString() << " vs " << c.a.toString();
  }
  EXPECT_TRUE(Value("12.50") == Value(*Decimal::parse("12.5")));
}

}  // namespace
}  // namespace rt
