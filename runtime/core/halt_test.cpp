/*
 * Checks that halt hands an installed hook its message and a corrected exit code, which the hook
 * throws back as HaltRequested, and that the default prints and exits with 1.
 */
#include "runtime/core/halt.h"

#include <gtest/gtest.h>

namespace {

TEST(Halt, HookSeesTheMessageAndACodeReadAsSuccessBecomesOne) {
  rt::setHaltHook(
      [](int code, std::string_view msg) { throw rt::HaltRequested(code, std::string(msg)); });
  // 256 and -256 have low 8 bits 0, so they become 1; 257 keeps its nonzero low bits.
  for (auto [given, expected] : {std::pair{0, 1}, std::pair{3, 3}, std::pair{256, 1},
                                 std::pair{-256, 1}, std::pair{257, 257}}) {
    try {
      rt::halt(given, "Invalid File!");
      FAIL() << "halt returned";
    } catch (const rt::HaltRequested& h) {
      EXPECT_EQ(h.code, expected);
      EXPECT_EQ(h.text, "Invalid File!");
    }
  }
  // An empty hook restores the default for later tests.
  rt::setHaltHook(nullptr);
}

TEST(HaltDeathTest, DefaultHookPrintsAndExitsWithFailure) {
  EXPECT_EXIT(rt::halt(0, "File Creation Error!"), ::testing::ExitedWithCode(1),
              "File Creation Error!");
  EXPECT_EXIT(rt::halt(512, "Invalid File!"), ::testing::ExitedWithCode(1), "Invalid File!");
}

}  // namespace
