#include "runtime/ui/step.h"

#include <gtest/gtest.h>

namespace rt::ui {
namespace {

// The thumb must move the same way as the order: a later value never sits higher up, and a
// thumb position leads back to a value at that position.
TEST(Step, ThumbFollowsTheOrderBothWays) {
  StepStringClass alpha;
  alpha.Init(1, 3);
  const std::vector<std::string> ordered = {"", "0", "9", "A", "ab", "Ac", "M", "Mz", "Z", "ZZ"};
  int last = -1;
  for (const std::string& s : ordered) {
    int p = alpha.GetPercentile(s);
    EXPECT_GE(p, last) << s;
    EXPECT_GE(p, 0);
    EXPECT_LE(p, 100);
    last = p;
  }
  EXPECT_EQ(alpha.GetPercentile(""), 0);
  EXPECT_EQ(alpha.GetPercentile("ZZ"), 100);
  for (int p : {0, 10, 50, 90, 100}) EXPECT_NEAR(alpha.GetPercentile(alpha.GetValue(p)), p, 1) << p;

  StepLongClass numbers;
  numbers.Init(1000, 2000);
  EXPECT_EQ(numbers.GetPercentile(500), 0);
  EXPECT_EQ(numbers.GetPercentile(1500), 50);
  EXPECT_EQ(numbers.GetPercentile(9999), 100);
  EXPECT_EQ(numbers.GetValue(25).toInt(), 1250);
}

}  // namespace
}  // namespace rt::ui
