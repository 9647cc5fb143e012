#include "quindle/reconcile/adjustment_rules.h"

#include <gtest/gtest.h>

namespace quindle {
namespace {

rt::Decimal money(const char* text) {
  return *rt::Decimal::parse(text);
}

AdjustmentRow row(const char* inc, const char* dec, unsigned pm = 3, const char* offset = "6500") {
  return {money(inc), money(dec), pm, offset};
}

TEST(AdjustmentRules, FirstFailingTestOfTheFirstFailingRow) {
  struct Case {
    std::vector<AdjustmentRow> rows;
    const char* message;
  };
  const std::string both =
      "You Must Enter Either An Increase Or A Decrease To The Cash Account, But Not Both.";
  const Case cases[] = {
      {{}, ""},
      {{row("10.00", "0", 1), row("0", "2.00", 18)}, ""},  // post months 1 and 18 pass
      {{row("0", "0")}, ""},                               // a row moving nothing passes
      {{row("10.00", "5.00")}, both.c_str()},
      {{row("10.00", "-5.00")}, ""},  // a negative amount is neither
      {{row("-10.00", "4.00")}, ""},
      {{row("1", "0", 0)}, "You Must Enter A Post Month."},
      {{row("1", "0", 19)}, "You Must Enter A Valid Post Month (1-18)."},
      {{row("1", "0", 3, "   ")}, "You Must Enter An Offset Account."},
      // Only the first row's first failing test: its post month is fine, its offset is not.
      {{row("1", "0", 3, ""), row("1", "1", 0)}, "You Must Enter An Offset Account."},
      {{row("1", "1", 0, "")}, both.c_str()},
  };
  for (const Case& c : cases) EXPECT_EQ(firstAdjustmentError(c.rows), c.message);
}

}  // namespace
}  // namespace quindle
